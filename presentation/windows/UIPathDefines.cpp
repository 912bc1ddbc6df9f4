/*
 * Translates between window kinds, their names and their template paths, using two tables fixed at
 * compile time. isKind guards the index into the name table, and a kind without an entry in
 * kOwnPaths gets a path made from its name, so renaming such a kind also moves the place its
 * template is looked for.
 */
#include "presentation/windows/UIPathDefines.h"

#include <array>
#include <utility>

namespace {

// By value: entry i is the kind i.
constexpr std::array<std::string_view, UIPathDefines::kKindCount> kNames = [] {
    std::array<std::string_view, UIPathDefines::kKindCount> names{};
// Each name is stored at its own value, so the order of the list does not matter. A value outside
// the array would stop the build, because the table is computed in a constant expression.
#define BUBBLE_UI_TYPE_NAME(name, value) names[value] = #name;
    BUBBLE_ENUM_UI_TYPES(BUBBLE_UI_TYPE_NAME)
#undef BUBBLE_UI_TYPE_NAME
    return names;
}();

// The kinds whose template has a path of its own.
constexpr std::array<std::pair<EnumUIType, std::string_view>, 17> kOwnPaths = {{
    {EnumUIType::TestOne, "Prefabs/UI/TestUIOne"},
    {EnumUIType::TestTwo, "Prefabs/UI/TestUITwo"},
    {EnumUIType::LoadingbyIn, "Prefabs/UI/LoadingUIByIn"},
    {EnumUIType::LoadingbyOut, "Prefabs/UI/LoadingUIByOut"},
    {EnumUIType::HuaZhanbu, "Prefabs/UI/HuaZhanbuUI"},
    {EnumUIType::GGqiandaoUI, "Prefabs/UI/GGqiandao"},
    {EnumUIType::BuyGoldUIByDiamonds, "Prefabs/UI/BuyGoldSonByDiamonds/BuyGoldUIByDiamonds"},
    {EnumUIType::SigninUI, "Prefabs/UI/Signin/SigninUI"},
    {EnumUIType::ShopUI, "Prefabs/UI/Shop/ShopUI"},
    {EnumUIType::NovicepacksUI, "Prefabs/UI/Novicepacks/NovicepacksUI"},
    {EnumUIType::FirstPacksUI, "Prefabs/UI/FirstPacks/FirstPacks"},
    {EnumUIType::BuyDiamondUI, "Prefabs/UI/BuyDiamondUI/BuyDiamondUI"},
    {EnumUIType::EnSuperSale, "Prefabs/UI/SuperSale/SuperSale"},
    {EnumUIType::EnBuyLives, "Prefabs/UI/BuyLives/BuyLives"},
    {EnumUIType::EnConnectFacebook, "Prefabs/UI/ConnectFacebook/ConnectFacebook"},
    {EnumUIType::EnFirstInvite, "Prefabs/UI/FirstInvite/FirstInvite"},
    {EnumUIType::EnSendLives, "Prefabs/UI/SendLives/SendLives"},
}};

// Accepts 0 to 80; None is -1 and fails.
bool isKind(EnumUIType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < UIPathDefines::kKindCount;
}

}  // namespace

std::string UIPathDefines::GetPrefabPathByType(EnumUIType type) {
    if (!isKind(type)) return {};
    for (const auto& [kind, path] : kOwnPaths)
        if (kind == type) return std::string(path);
    // PlayUI has no entry above and becomes "Prefabs/UI/PlayUI", while ShopUI has already returned
    // "Prefabs/UI/Shop/ShopUI".
    return std::string(UI_PREFAB) + std::string(Name(type));
}

std::string_view UIPathDefines::Name(EnumUIType type) {
    // Answered before the range check, which None would fail.
    if (type == EnumUIType::None) return "None";
    return isKind(type) ? kNames[static_cast<std::size_t>(type)] : std::string_view{};
}

std::optional<EnumUIType> UIPathDefines::FromName(std::string_view name) {
    if (name == "None") return EnumUIType::None;
    // The match is exact, including upper and lower case, and the index found is the kind's value.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<EnumUIType>(i);
    return std::nullopt;
}
