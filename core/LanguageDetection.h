#pragma once
// Which language the game shows at start, and the font that goes with it.
//
// The start-up object and the title scene each run the same steps (their
// SetLang, LoadLanguage and CheckLanguage call these): a stored choice
// ("DB_Language") stays; on the very first run the device's system language
// decides, once per place (the flag "DB_FirstLanguage" for the start-up
// object, "DB_FirstLanguage2" for the title); a language the game does not
// offer ends as English when the start-up finally stores its choice
// (FinishStartLanguage).
#include <optional>
#include <string>
#include <string_view>

#include "core/FontAsset.h"
#include "core/LanguageType.h"

class LanguageDetection {
public:
    static constexpr std::string_view kFirstLanguageInitGame = "DB_FirstLanguage";
    static constexpr std::string_view kFirstLanguageLogin = "DB_FirstLanguage2";

    // The text service's current language (BaseUIAnimation's Language and
    // LanguageTp) and its LoadLanguage, which live above the game core: the
    // presentation points these at them when it registers. Until then the
    // steps below leave the language alone.
    static inline std::string* Language = nullptr;
    static inline LanguageType* LanguageTp = nullptr;
    // Hands the font of the language to the text service; false when no service is there.
    static inline bool (*ServiceLoadLanguage)(LanguageType type) = nullptr;

    // The language of one of the eleven stored names ("English", "French", "Thai", ...).
    static std::optional<LanguageType> TypeOfName(std::string_view name);
    // The name a system language ("German", "ChineseSimplified", "Italian", ...)
    // is detected as ("German", "Simplified_Chinese", "it"); nothing for the
    // languages the detection leaves alone (Portuguese, Russian, Spanish, Thai
    // and any it does not know).
    static std::optional<std::string_view> NameOfSystemLanguage(std::string_view systemLanguage);

    // LanguageTp = the language of the name (English for any other name); Language = the name as given.
    static void SetLang(std::string_view name);
    // LanguageTp = the stored language, when "DB_Language" holds one of the names; Language untouched.
    static void LoadLanguage();
    // When "DB_Language" is set: Language = it, then LoadLanguage. The start-up
    // object's start step, and the first part of the title's CheckLanguage.
    static void ApplyStoredLanguage();
    // The first-run detection under the given flag (once per installation).
    static void CheckLanguage(std::string_view firstRunFlag);
    // The title scene's version: the stored language first, then its own detection.
    static void CheckLanguageForLogin();
    // The last start-up step: hands the font of LanguageTp to the text service,
    // which takes its column and stores it.
    static void FinishStartLanguage();

    // The font asset name of each language.
    static std::string_view FontName(LanguageType type);
    // The font asset "Font/" + FontName(type); nothing (logged) when it is
    // missing or no font asset.
    static std::optional<FontAsset> getLanguage(LanguageType type);
};
