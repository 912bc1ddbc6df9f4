/*
 * Turns the device's language or a stored name into the language the text service shows, and picks
 * the font for it. Names pass through two tables: system language to detected name, then detected
 * name to LanguageType. The results are written through the Language and LanguageTp pointers,
 * which are null until the presentation sets them, so each step checks the ones it writes.
 * FinishStartLanguage belongs last, since it hands on whatever LanguageTp holds by then.
 */
#include "core/LanguageDetection.h"

#include <array>
#include <utility>

#include "core/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// The array size must equal the number of rows. A spare entry would be zero-filled, with an empty
// name and the value of English, and TypeOfName would then find a language for an empty name.
constexpr std::array<std::pair<std::string_view, LanguageType>, 11> kNames = {{
    {"English", LanguageType::English},
    {"Simplified_Chinese", LanguageType::Simplified_Chinese},
    {"French", LanguageType::Simplified_French},
    {"German", LanguageType::Simplified_German},
    {"Japanese", LanguageType::Simplified_Japanese},
    {"Korean", LanguageType::Simplified_Korean},
    {"Spanish", LanguageType::Simplified_Spanish},
    {"Portuguese", LanguageType::Simplified_Portuguese},
    {"Russian", LanguageType::Simplified_Russian},
    {"Thai", LanguageType::Simplified_Thai},
    {"Traditional_Chinese", LanguageType::Traditional_Chinese},
}};

// System languages as the phone reports them, and the name each is detected as.
// The two-letter names are no language of the game: they end as English.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> kSystemLanguages = {{
    {"Chinese", "Simplified_Chinese"},  {"ChineseSimplified", "Simplified_Chinese"},
    {"ChineseTraditional", "Traditional_Chinese"},
    {"English", "English"},             {"Unknown", "English"},
    {"French", "French"},               {"German", "German"},
    {"Japanese", "Japanese"},           {"Korean", "Korean"},
    {"Afrikaans", "af"},                {"Arabic", "ar"},
    {"Basque", "eu"},                   {"Belarusian", "be"},
    {"Bulgarian", "bg"},                {"Catalan", "ca"},
    {"Czech", "cs"},                    {"Danish", "da"},
    {"Dutch", "nl"},                    {"Estonian", "et"},
    {"Faroese", "fo"},                  {"Finnish", "fi"},
    {"Greek", "el"},                    {"Hebrew", "he"},
    {"Hungarian", "hu"},                {"Hugarian", "hu"},  // the phone engine's old spelling
    {"Icelandic", "is"},                {"Indonesian", "id"},
    {"Italian", "it"},                  {"Latvian", "lv"},
    {"Lithuanian", "lt"},               {"Norwegian", "nn"},
    {"Polish", "pl"},                   {"Romanian", "ro"},
    {"SerboCroatian", "sr"},            {"Slovak", "sk"},
    {"Slovenian", "sl"},                {"Swedish", "sv"},
    {"Turkish", "tr"},                  {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
}};

}  // namespace

// Exact, case-sensitive match. Callers treat a miss differently: SetLang falls back to English,
// LoadLanguage keeps the current language.
std::optional<LanguageType> LanguageDetection::TypeOfName(std::string_view name) {
    for (const auto& [n, type] : kNames)
        if (n == name) return type;
    return std::nullopt;
}

// The view returned points at a string literal in the table, so it stays valid after the argument
// is gone.
std::optional<std::string_view> LanguageDetection::NameOfSystemLanguage(std::string_view systemLanguage) {
    for (const auto& [system, name] : kSystemLanguages)
        if (system == systemLanguage) return name;
    return std::nullopt;
}

// The two values can differ on purpose: for "it", LanguageTp becomes English while Language keeps
// "it".
void LanguageDetection::SetLang(std::string_view name) {
    if (!LanguageTp || !Language) return;
    *LanguageTp = TypeOfName(name).value_or(LanguageType::English);
    *Language = std::string(name);
}

void LanguageDetection::LoadLanguage() {
    if (!LanguageTp) return;
    // A missing or unknown stored name leaves LanguageTp as it was instead of forcing English.
    if (auto type = TypeOfName(DataManager::Instance().GetUserDataS("DB_Language"))) *LanguageTp = *type;
}

void LanguageDetection::ApplyStoredLanguage() {
    const std::string stored = DataManager::Instance().GetUserDataS("DB_Language");
    // Without a stored choice nothing is written, so a language set earlier survives.
    if (stored.empty() || !Language) return;
    *Language = stored;
    LoadLanguage();
}

void LanguageDetection::CheckLanguage(std::string_view firstRunFlag) {
    DataManager& data = DataManager::Instance();
    if (data.GetUserDataI(firstRunFlag) == 1) return;
    // The flag is saved before the lookup, so a system language missing from the table, such as
    // Portuguese, uses up the detection too and is not tried again at the next start.
    data.SaveUserDate(firstRunFlag, 1);
    const auto name = NameOfSystemLanguage(engine::Engine::get().platform().systemLanguage);
    if (!name) return;
    // Changes only the language in memory; "DB_Language" is not written here.
    SetLang(*name);
}

void LanguageDetection::CheckLanguageForLogin() {
    ApplyStoredLanguage();
    CheckLanguage(kFirstLanguageLogin);
}

void LanguageDetection::FinishStartLanguage() {
    // The null checks must stand before the call. The same message covers a missing language, a
    // missing hook and a service that answered false.
    if (!LanguageTp || !ServiceLoadLanguage || !ServiceLoadLanguage(*LanguageTp))
        engine::Log::error("Language: the text service is not there to take the start-up language");
}

// The switch has no default, so a compiler can warn when a new language is not placed. English,
// Korean and a value outside the enum reach the last return.
std::string_view LanguageDetection::FontName(LanguageType type) {
    switch (type) {
        case LanguageType::Simplified_Chinese: return "Rounded_Bold_SDF";
        case LanguageType::Simplified_Japanese: return "hanyu SDF";
        case LanguageType::Simplified_Thai: return "taiyu SDF";
        case LanguageType::Simplified_French:
        case LanguageType::Simplified_German:
        case LanguageType::Simplified_Spanish:
        case LanguageType::Simplified_Portuguese:
        case LanguageType::Simplified_Russian:
        case LanguageType::Traditional_Chinese: return "European SDF";
        case LanguageType::English:
        case LanguageType::Simplified_Korean: break;
    }
    return "Rounded_Regular SDF";
}

std::optional<FontAsset> LanguageDetection::getLanguage(LanguageType type) {
    const std::string_view name = FontName(type);
    auto font = FontAsset::Load(engine::Engine::get().resources(), name);
    // The failure is logged here, and the empty result passes to the caller, who must be ready for
    // no font.
    if (!font) engine::Log::error("Language: the font asset \"Font/", name, "\" is missing or no font asset");
    return font;
}
