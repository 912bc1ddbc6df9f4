// The meta-SDK bridge: its command codes and the parsing of an answer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/platform/MetaUnity.h"
#include "engine/Log.h"

namespace {

// Collects the parsed answers. The using declaration keeps the one-argument overload, which does
// the parsing, visible; overriding the two-argument one would otherwise hide it.
struct RecordingMeta final : MetaUnity {
    using MetaUnity::invokeMetaCallback;
    std::vector<std::pair<int, std::string>> answers;
    void invokeMetaCallback(int code, std::string_view text) override { answers.emplace_back(code, text); }
};

TEST(MetaUnity, CommandCodesAreGroupTimesTwoToTheTwentyPlusIndex) {
    // Banner is group 0, so its codes are the bare index. KD_INIT_PLUGIN is 1048576 + 69905, which
    // puts it in group 1 with an index far above the others, yet it must still count as a known
    // command.
    EXPECT_EQ(MetaUnity::KD_SHOW_BANNER, 1);
    EXPECT_EQ(MetaUnity::KD_HAS_BANNER, 5);
    EXPECT_EQ(MetaUnity::KD_INIT_PLUGIN, 1118481);
    EXPECT_EQ(MetaUnity::Command(meta_command::Interstitial, 1), 1048577);
    EXPECT_EQ(MetaUnity::Command(meta_command::Sharing, 5), 13 * 1048576 + 5);
    const std::pair<int, bool> cases[] = {
        {MetaUnity::KD_HAS_BANNER, true},  {MetaUnity::Command(meta_command::Banner, 6), false},
        {MetaUnity::Command(meta_command::NativeAd, 9), true}, {MetaUnity::Command(meta_command::SocialTracking, 2), false},
        {MetaUnity::Command(meta_command::Sharing, 5), true}, {MetaUnity::Command(14, 1), false},
        {MetaUnity::KD_INIT_PLUGIN, true}, {0, false}, {-5, false},
    };
    for (const auto& [code, known] : cases) EXPECT_EQ(MetaUnity::IsCommand(code), known) << code;
}

TEST(MetaUnity, AnAnswerSplitsAtItsFirstCommaAndNeedsAWholeNumber) {
    RecordingMeta meta;
    EXPECT_EQ(meta.invokeMeta(MetaUnity::KD_SHOW_BANNER, "x"), "");
    engine::LogRecorder log;
    // Three messages parse: everything after the first comma is kept, and the text may be empty or
    // absent. The other four have no leading whole number; even a space before the digit is
    // refused, and each one logs an error.
    for (const char* message : {"7,hello,world", "12", "3,", "x,1", "", "1.5,a", " 2,b"}) meta.invokeMetaCallback(message);
    EXPECT_EQ(meta.answers, (std::vector<std::pair<int, std::string>>{{7, "hello,world"}, {12, ""}, {3, ""}}));
    int errors = 0;
    for (const auto& line : log.lines()) errors += line.kind == engine::LogKind::Error;
    EXPECT_EQ(errors, 4);
}

}  // namespace
