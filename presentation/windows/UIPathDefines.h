#pragma once
// Where each older window's template lives, and the window kinds by name.
#include <optional>
#include <string>
#include <string_view>

#include "core/EnumUIType.h"

class UIPathDefines {
public:
    static constexpr std::string_view UI_PREFAB = "Prefabs/UI/";
    static constexpr int kKindCount = 81;  // TestOne 0 to EnSendLives 80

    // "Prefabs/UI/" + the kind's name, but for the kinds kept in folders of
    // their own or under another name; "" for None and for any other value.
    static std::string GetPrefabPathByType(EnumUIType type);
    // The behaviour class to add to a template that has none: no window has one.
    static std::string GetUIScriptByType(EnumUIType /*type*/) { return {}; }

    // The member name ("PlayUI"); "None" for None, "" for a value outside the kinds.
    static std::string_view Name(EnumUIType type);
    // The kind of a member name; nothing for a name that is no kind.
    static std::optional<EnumUIType> FromName(std::string_view name);
};
