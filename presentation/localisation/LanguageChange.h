#pragma once
// What a language choice asks of the map's screens, which live above the
// presentation: the map fills each when it registers. Until then, or while a
// screen is not up, the calls are skipped.
struct LanguageChange {
    static inline void (*MapUIResLanguage)() = nullptr;       // the map's texts
    static inline void (*Set1PanelResLanguage)() = nullptr;   // the settings panel's texts
    static inline void (*BtnManagerReslanguage)() = nullptr;  // the level buttons' texts
    static inline void (*SetPanelUIResBtn)() = nullptr;       // the settings window's language button
    static inline void (*SettingPanelUIClosed)() = nullptr;   // the settings panel counts as shut
};
