#pragma once
// The bridge to a native meta-SDK by integer command codes. A code is its
// group times 1,048,576 plus its index within the group (from 1); the plug-in's
// start-up has a code of its own. The native side of this bridge does not exist
// in this edition: a command answers the empty text, and only the parsing of an
// answer ("code,text") is live, for a handler to build on.
#include <array>
#include <string>
#include <string_view>

namespace meta_command {
inline constexpr int kGroupSize = 1 << 20;
// The command groups, in code order.
enum Group {
    Banner = 0, Interstitial, Video, NativeAd, IconAd, MoreGames, Tasks, FollowTasks, Analytics,
    SocialTracking, Attribution, PushAndSettings, TestSettings, Sharing,
};
inline constexpr int Code(int group, int index) { return group * kGroupSize + index; }
}  // namespace meta_command

class MetaUnity {
public:
    static constexpr int kGroupSize = meta_command::kGroupSize;
    static constexpr int Command(int group, int index) { return meta_command::Code(group, index); }
    // The number of commands of each group.
    static constexpr std::array<int, 14> kGroupCommands = {5, 7, 5, 9, 6, 2, 6, 3, 6, 1, 1, 8, 5, 5};

    static constexpr int KD_INIT_PLUGIN = 0x111111;
    static constexpr int KD_SHOW_BANNER = meta_command::Code(meta_command::Banner, 1);
    static constexpr int KD_HIDE_BANNER = meta_command::Code(meta_command::Banner, 2);
    static constexpr int KD_LOAD_BANNER = meta_command::Code(meta_command::Banner, 3);
    static constexpr int KD_REMOVE_BANNER = meta_command::Code(meta_command::Banner, 4);
    static constexpr int KD_HAS_BANNER = meta_command::Code(meta_command::Banner, 5);
    // Whether a code names a command of a group (or is the start-up).
    static constexpr bool IsCommand(int code) {
        if (code == KD_INIT_PLUGIN) return true;
        if (code <= 0) return false;
        const int group = code / kGroupSize;
        const int index = code % kGroupSize;
        return group < static_cast<int>(kGroupCommands.size()) && index >= 1 &&
               index <= kGroupCommands[static_cast<std::size_t>(group)];
    }

    virtual ~MetaUnity() = default;

    // Sends a command; the empty text, as no native side answers.
    std::string invokeMeta(int code, std::string_view text);
    // An answer from the native side: "code,text". A code that is not a whole
    // number is logged and the answer dropped.
    void invokeMetaCallback(std::string_view message);

protected:
    virtual void invokeMetaCallback(int code, std::string_view text) = 0;
};
