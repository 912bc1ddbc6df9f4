// The language at start: the stored choice, the first-run detection from the
// system language, and the font of each language.
#include <gtest/gtest.h>

#include "core/InitGame.h"
#include "core/LanguageDetection.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// The fixture replays the whole language start-up on WindowTest's set-up, so each test only
// arranges the stored data and the system language beforehand.
class LanguageDetectionTest : public WindowTest {
protected:
    // The start-up's language steps in their order, the title scene's in between.
    void startUp() {
        // The order matters: the stored choice comes first, the title scene then overwrites
        // Language, and the later steps have to work from what it left behind.
        LanguageDetection::ApplyStoredLanguage();
        BaseUIAnimation::Language = "Simplified_Chinese";
        LanguageDetection::CheckLanguage(LanguageDetection::kFirstLanguageInitGame);
        // Taken here because the two steps below can still replace Language. For "Spanish" it is
        // "Simplified_Chinese" at this point and "English" once they have run.
        afterDetection = BaseUIAnimation::Language;
        LanguageDetection::CheckLanguageForLogin();
        LanguageDetection::FinishStartLanguage();
    }
    std::string afterDetection;
};

TEST_F(LanguageDetectionTest, FirstRunTakesTheSystemLanguageWhereTheGameOffersIt) {
    const struct {
        const char* system;
        LanguageType type;
        const char* detected;  // Language right after the start-up object's detection
        const char* stored;
        const char* font;
    } cases[] = {
        {"German", LanguageType::Simplified_German, "German", "German", "European SDF"},
        {"ChineseSimplified", LanguageType::Simplified_Chinese, "Simplified_Chinese", "Simplified_Chinese",
         "Rounded_Bold_SDF"},
        {"ChineseTraditional", LanguageType::Traditional_Chinese, "Traditional_Chinese", "Traditional_Chinese",
         "European SDF"},
        {"Japanese", LanguageType::Simplified_Japanese, "Japanese", "Japanese", "hanyu SDF"},
        {"Korean", LanguageType::Simplified_Korean, "Korean", "Korean", "Rounded_Regular SDF"},
        {"Unknown", LanguageType::English, "English", "English", "Rounded_Regular SDF"},
        // Not detected: the start-up's Simplified Chinese column stays until English is stored at the end.
        {"Spanish", LanguageType::English, "Simplified_Chinese", "English", "Rounded_Regular SDF"},
        {"Thai", LanguageType::English, "Simplified_Chinese", "English", "Rounded_Regular SDF"},
        {"Klingon", LanguageType::English, "Simplified_Chinese", "English", "Rounded_Regular SDF"},
        // A language the game does not offer keeps its code name until the end.
        {"Italian", LanguageType::English, "it", "English", "Rounded_Regular SDF"},
    };
    // TearDown and SetUp are called by hand to make each row a first run. Without them the first
    // row's DB_FirstLanguage flags would still be 1 and the later rows would skip detection.
    // Tearing down first keeps the calls paired with those gtest makes around the test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        TearDown();
        SetUp();
        // Set after SetUp and before startUp, since detection reads it during the start.
        eng().platform().systemLanguage = c.system;

        startUp();

        EXPECT_EQ(BaseUIAnimation::LanguageTp, c.type);
        EXPECT_EQ(afterDetection, c.detected);
        EXPECT_EQ(BaseUIAnimation::Language, c.stored);
        EXPECT_EQ(data().GetUserDataS("DB_Language"), c.stored);
        // The assertion stops the test before the next line dereferences an empty optional.
        ASSERT_TRUE(service().MyFontAsset.has_value());
        EXPECT_EQ(service().MyFontAsset->name, c.font);
        // The two detection places each keep their own flag, and after one start both are marked
        // as done.
        EXPECT_EQ(data().GetUserDataI("DB_FirstLanguage"), 1);
        EXPECT_EQ(data().GetUserDataI("DB_FirstLanguage2"), 1);
    }
}

TEST_F(LanguageDetectionTest, DetectionRunsOncePerPlaceAndAStoredChoiceStays) {
    eng().platform().systemLanguage = "German";
    startUp();
    ASSERT_EQ(data().GetUserDataS("DB_Language"), "German");

    // The player picks Korean; the device still says German.
    BaseUIAnimation::LanguageTp = LanguageType::Simplified_Korean;
    // getLanguage turns the type into its column name, "Korean", and LoadLanguage makes that the
    // choice the second start finds. ResetStatics then plays the restart: the statics go, the
    // stored data stays, and action is pointed at the fixture's service again.
    service().LoadLanguage(LanguageDetection::getLanguage(BaseUIAnimation::LanguageTp));
    BaseUIAnimation::ResetStatics();
    BaseUIAnimation::action = service_;

    startUp();
    // Had detection run again, the system language would have brought back German here.
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_Korean);
    EXPECT_EQ(BaseUIAnimation::Language, "Korean");
    EXPECT_EQ(service().MyFontAsset->name, "Rounded_Regular SDF");
}

TEST_F(LanguageDetectionTest, AStoredThaiFindsItsTextsInTheThaiColumn) {
    // With both flags at 1 the first run counts as over, so the start goes by the stored name and
    // not by the system language.
    data().SaveUserDate("DB_FirstLanguage", 1);
    data().SaveUserDate("DB_FirstLanguage2", 1);
    data().SaveUserDate("DB_Language", "Thai");

    startUp();

    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_Thai);
    EXPECT_EQ(BaseUIAnimation::Language, "Thai");
    EXPECT_EQ(data().GetUserDataS("DB_Language"), "Thai");
    EXPECT_EQ(service().MyFontAsset->name, "taiyu SDF");
    // Looks a text up by its key, which shows that the name "Thai" really selects a column of the
    // text table.
    EXPECT_EQ(service().GetLanguage("SettingsBtn5"), "ภาษา");
}

TEST_F(LanguageDetectionTest, AStoredNameTheGameDoesNotKnowEndsAsTheColumnOfTheCurrentLanguage) {
    data().SaveUserDate("DB_FirstLanguage", 1);
    data().SaveUserDate("DB_FirstLanguage2", 1);
    data().SaveUserDate("DB_Language", "Elvish");
    // French is set beforehand because an unknown name leaves the type as it was. "Elvish" matches
    // nothing, the type stays French, and the end of the start stores "French" over it. A fallback
    // to English would fail here.
    BaseUIAnimation::LanguageTp = LanguageType::Simplified_French;

    startUp();

    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_French);
    EXPECT_EQ(data().GetUserDataS("DB_Language"), "French");
}

TEST_F(LanguageDetectionTest, SetLangTakesAnyNameAndTheTypeOfTheKnownOnes) {
    InitGame* game = eng().createNode("InitGame")->addComponent<InitGame>();
    game->SetLang("Russian");
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_Russian);
    EXPECT_EQ(BaseUIAnimation::Language, "Russian");
    // "pl" is no known name, so the type falls back to English while Language still takes the text
    // unchanged.
    game->SetLang("pl");
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::English);
    EXPECT_EQ(BaseUIAnimation::Language, "pl");

    data().SaveUserDate("DB_Language", "Japanese");
    // LoadLanguage sets only the type from the stored name. Language keeps the "pl" of the SetLang
    // call before it.
    game->LoadLanguage();
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_Japanese);
    EXPECT_EQ(BaseUIAnimation::Language, "pl");
}

TEST_F(LanguageDetectionTest, EveryLanguageHasAFontAssetThatLoads) {
    const struct {
        LanguageType type;
        const char* font;
    } cases[] = {
        {LanguageType::English, "Rounded_Regular SDF"},
        {LanguageType::Simplified_Chinese, "Rounded_Bold_SDF"},
        {LanguageType::Simplified_French, "European SDF"},
        {LanguageType::Simplified_German, "European SDF"},
        {LanguageType::Simplified_Japanese, "hanyu SDF"},
        {LanguageType::Simplified_Korean, "Rounded_Regular SDF"},
        {LanguageType::Simplified_Spanish, "European SDF"},
        {LanguageType::Simplified_Portuguese, "European SDF"},
        {LanguageType::Simplified_Russian, "European SDF"},
        {LanguageType::Simplified_Thai, "taiyu SDF"},
        {LanguageType::Traditional_Chinese, "European SDF"},
        {static_cast<LanguageType>(11), "Rounded_Regular SDF"},
    };
    // The last row casts a raw number to the enum and expects the same font as English, so the
    // lookup has an answer for a value without a font of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        const auto font = InitGame::getLanguage(c.type);
        ASSERT_TRUE(font.has_value());
        EXPECT_EQ(font->name, c.font);
    }
    // A name that is no font asset gives nothing.
    EXPECT_EQ(FontAsset::Load(eng().resources(), "No Such SDF"), std::nullopt);
}

}  // namespace
