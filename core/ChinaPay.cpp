/*
 * Turns a reward type and a count into a change of the wallet, the lives or the flower stock. The
 * fixed bundles go through grantBundle to addRewardAll, which logs, shows and announces each grant
 * and leaves the change itself to apply; apply looks the type up in one rule table. addReward3
 * bypasses that path and credits diamonds directly. Windows are reached only through the static
 * hooks, which are tested before each call, so a grant works without them.
 */
#include "core/ChinaPay.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/FlowerScreen.h"
#include "core/InLevelDisplay.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "core/sound/SoundController.h"
#include "core/platform/aliyunlog.h"

namespace {

// What each reward type grants; the row index is the type.
enum class Grant { Nothing, Lives, Coins, Diamonds, Booster, UnlimitedLives, WheelLeaves, FlowerWater, FlowerFertiliser, FlowerDoubling };
// The two numbers matter only to the grant named beside them; their defaults let the other rows
// name a grant alone.
struct RewardRule {
    Grant grant;
    int booster = 0;            // Booster: its id
    float hoursPerCount = 0;    // UnlimitedLives
};
// A row's position is its reward type, so inserting or reordering rows changes what stored types
// and the bundles below grant. Row 0 doubles as the answer for unknown types.
constexpr std::array<RewardRule, 18> kRewards = {{
    {Grant::Nothing},
    {Grant::Lives},                    // 1
    {Grant::Coins},                    // 2
    {Grant::Diamonds},                 // 3
    {Grant::Booster, 1},               // 4
    {Grant::Booster, 2},               // 5
    {Grant::Booster, 3},               // 6
    {Grant::Booster, 4},               // 7
    {Grant::Booster, 5},               // 8
    {Grant::Booster, 6},               // 9
    {Grant::UnlimitedLives, 0, 1.0f},  // 10
    {Grant::UnlimitedLives, 0, 0.5f},  // 11
    {Grant::UnlimitedLives, 0, 2.0f},  // 12
    {Grant::WheelLeaves},              // 13
    {Grant::FlowerWater},              // 14
    {Grant::FlowerFertiliser},         // 15
    {Grant::FlowerDoubling},           // 16
    {Grant::Booster, 0},               // 17
}};

// Types outside the table, such as -1 or 18, get row 0, so callers can test for Grant::Nothing
// instead of checking the range.
const RewardRule& ruleFor(int type) {
    if (type < 1 || type >= static_cast<int>(kRewards.size())) return kRewards[0];
    return kRewards[static_cast<std::size_t>(type)];
}

// Clamps instead of letting the narrowing change the value: 3000000000 becomes 2147483647.
int saturate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Water or fertiliser given while no flower screen exists goes into the stored
// stock, and its absorption clock starts as the flower screen would start it.
void addFlowerStock(const char* stock, const char* clock, long long amount) {
    DataManager& data = DataManager::Instance();
    // The sum is formed in long long, because amount is one, and is clamped before it is stored.
    const int total = saturate(data.GetUserDataI(stock) + amount);
    data.SaveUserDate(stock, total);
    // The clock starts only when there is stock, it still reads 0 and a flower id is set. A second
    // gift therefore leaves a running clock alone.
    if (total > 0 && data.GetUserDataI(clock) == 0 && data.GetUserDataI("DB_NowHuaID") != 0)
        data.SaveUserDate(clock, saturate(Util::GetNowTime()));
}

// Display only: without the hook the fly-in is dropped and the grant is unaffected.
void showProp(const std::vector<std::pair<int, int>>& rewards, engine::Node* anchor) {
    if (ChinaPay::ShowProp) ChinaPay::ShowProp(rewards, anchor);
}

engine::Node* windowNode(engine::Node* (*node)()) { return node ? node() : nullptr; }

void refreshShopPanel() {
    if (ChinaPay::LoadDataShopUI && InLevelDisplay::Get()) ChinaPay::LoadDataShopUI();
}

}  // namespace

// Makes the bare change, with no log entry, fly-in, sound or event; those belong to addRewardAll.
void ChinaPay::apply(int index, int num) {
    const RewardRule& rule = ruleFor(index);
    PayManager* wallet = PayManager::action.get();
    // The switch below uses wallet without testing it, so a new grant that needs the wallet must
    // be added to this condition as well.
    const bool needsWallet = rule.grant == Grant::Coins || rule.grant == Grant::Diamonds ||
                             rule.grant == Grant::Booster || rule.grant == Grant::WheelLeaves;
    if (needsWallet && !wallet) {
        engine::Log::error("ChinaPay.addRewardAll: no wallet to grant reward type ", index, " x ", num);
        return;
    }
    const DataManager& data = DataManager::Instance();
    switch (rule.grant) {
        case Grant::Nothing: break;
        case Grant::Lives: LevelManager::Instance().AddLove(num); break;
        case Grant::Coins: wallet->AddGB(0, num); break;
        case Grant::Diamonds: wallet->AwardAddGold(num, "QIANDAO"); break;
        case Grant::Booster: wallet->AddSkill(rule.booster, num, "QIANDAO"); break;
        case Grant::UnlimitedLives:
            // Three of type 11 give 3 x 0.5 = 1.5 hours.
            UserManager::Instance().AddLoveInfinite(static_cast<float>(num) * rule.hoursPerCount);
            break;
        case Grant::WheelLeaves: wallet->Addlvye(num); break;
        case Grant::FlowerWater: {
            // The count is multiplied by the configured amount per unit, and widened first so the
            // product cannot overflow int before saturate clamps it.
            const long long amount = static_cast<long long>(num) * data.dDataHua4.getInt("2", "iConfigData", 0);
            // While the flower screen is up it takes the water itself; otherwise the amount goes
            // to the saved stock.
            if (FlowerScreen::IsUp()) FlowerScreen::AddShui(saturate(amount));
            else addFlowerStock("DB_HuaShuiCount", "DB_HuaShuiStarTime", amount);
            break;
        }
        case Grant::FlowerFertiliser: {
            const long long amount = static_cast<long long>(num) * data.dDataHua4.getInt("3", "iConfigData", 0);
            if (FlowerScreen::IsUp()) FlowerScreen::AddFei(saturate(amount));
            else addFlowerStock("DB_HuaFeiCount", "DB_HuaFeiStarTime", amount);
            break;
        }
        case Grant::FlowerDoubling:
            UserManager::Instance().AddFeiliaoDouble(num);
            // The doubling is added before the screen is initialised again.
            if (FlowerScreen::IsUp()) FlowerScreen::InitHua(false);
            break;
    }
}

// The log entry comes first and the event last, so listeners run after the grant has been applied.
// An unknown type still passes through both, but without fly-in or sound.
void ChinaPay::addRewardAll(int index, int num, engine::Node* obj, bool isShow, std::string_view sendtype,
                            std::string_view localid, int /*levelremark*/) {
    aliyunlog::rewardSkill(sendtype, localid, index, num);
    const bool known = ruleFor(index).grant != Grant::Nothing;
    if (!known) engine::Log::warning("ChinaPay.addRewardAll: reward type ", index, " grants nothing");

    // Diamonds are added before their fly-in, everything else after it; what
    // grants nothing shows nothing.
    const bool fly = isShow && known;
    if (index == 3) {
        apply(index, num);
        if (fly) showProp({{index, num}}, obj);
    } else {
        if (fly) showProp({{index, num}}, obj);
        apply(index, num);
    }
    if (known && SoundController::action) SoundController::action->playNow("ui_reward", true, 300);
    // Coins and diamonds are the types that refresh the shop panel, and this waits until apply has
    // run so the panel loads after the change.
    if (index == 2 || index == 3) refreshShopPanel();

    engine().events().emit("addRewardAll");
}

// The two switches are independent: with bAdd false the wallet stays as it is, while the sound and
// the panel refresh still run.
void ChinaPay::addReward3(int iGold, engine::Node* obj, bool bShow, bool bAdd) {
    if (bAdd) {
        if (PayManager::action) PayManager::action->AwardAddGold(iGold, "QIANDAO");
        else engine::Log::error("ChinaPay.addReward3: no wallet to add ", iGold, " diamonds");
    }
    if (bShow) showProp({{3, iGold}}, obj);
    if (SoundController::action) SoundController::action->playNow("ui_reward", true, 300);
    refreshShopPanel();
}

std::vector<std::pair<int, int>> ChinaPay::ParseRewardCell(std::string_view cell) {
    std::vector<std::pair<int, int>> out;
    std::size_t from = 0;
    // For "2|100F3|5" the first pass takes "2|100" and moves from to 6; the second finds no F,
    // takes "3|5" and sets from to 10, past the size of 9, which ends the loop. The bound includes
    // size() itself, where substr is still valid and yields an empty part, so an empty cell or a
    // trailing F adds nothing.
    while (from <= cell.size()) {
        const std::size_t f = cell.find('F', from);
        const std::string_view part = cell.substr(from, f == std::string_view::npos ? std::string_view::npos : f - from);
        from = f == std::string_view::npos ? cell.size() + 1 : f + 1;
        if (part.empty()) continue;
        const std::size_t bar = part.find('|');
        // Without a bar both values stay empty, so a missing bar and a bad number end in the same
        // error branch.
        const auto type = bar == std::string_view::npos ? std::nullopt : ConfigTable::ToInt(part.substr(0, bar));
        const auto count = bar == std::string_view::npos ? std::nullopt : ConfigTable::ToInt(part.substr(bar + 1));
        if (!type || !count) {
            engine::Log::error("ChinaPay: reward \"", part, "\" is not type|count; skipped");
            continue;
        }
        out.emplace_back(*type, *count);
    }
    return out;
}

// ---- the fixed bundles

engine::Node* ChinaPay::anchorNode(Anchor anchor) {
    // A null result is normal here: no anchor was asked for, the window's hook is unset, or its
    // getter answered null.
    switch (anchor) {
        case Anchor::None: return nullptr;
        case Anchor::MapTopBar: return windowNode(MapUINode);
        case Anchor::FirstPacks: return windowNode(FirstPacksUINode);
        case Anchor::Shop: return windowNode(ShopUINode);
        case Anchor::Cdkey: return windowNode(cdkeyUINode);
    }
    return nullptr;
}

// Own lets each grant fly in by itself, Combined shows the whole list once after all grants are
// made, and SoundOnly shows nothing. In all three addRewardAll still runs per entry, so a bundle
// of four emits four events.
void ChinaPay::grantBundle(const Bundle& bundle) {
    engine::Node* anchor = anchorNode(bundle.anchor);
    const bool own = bundle.display == Display::Own;
    for (const auto& [type, count] : bundle.grants) addRewardAll(type, count, anchor, own, "def", "def", 0);
    if (bundle.display == Display::Combined) showProp(bundle.grants, anchor);
}

// Pairs are type, then count: three of booster 2, 100 diamonds and 1000 coins. The button hook is
// called after the grants.
void ChinaPay::CallReward24() {
    grantBundle({{{5, 3}, {3, 100}, {2, 1000}}, Anchor::MapTopBar, Display::Combined});
    if (xinshouResUIBtn) xinshouResUIBtn();
}

void ChinaPay::CallNovicepacks() {
    if (MapUINoXinshoulibao) MapUINoXinshoulibao();
    // The flag is saved before the rewards are granted, so code reacting to their events already
    // finds the pack marked.
    DataManager::Instance().SaveUserDate("DB_XINSHOULIBAO", 1);
    grantBundle({{{2, 1000}, {4, 1}, {6, 1}, {5, 1}}, Anchor::MapTopBar, Display::Combined});
    if (yiyuanlibaoResUIBtn) yiyuanlibaoResUIBtn();
}

void ChinaPay::shouchonglibao() {
    grantBundle({{{3, 150}, {2, 5000}, {6, 2}, {5, 2}}, Anchor::FirstPacks, Display::Combined});
}

// The first three items sell boosters 2, 3 and 1, so the reward types 5, 6, 4 do not follow the
// item numbers.
void ChinaPay::CallShopUIdaoju1() { grantBundle({{{5, 5}}, Anchor::Shop, Display::Own}); }
void ChinaPay::CallShopUIdaoju2() { grantBundle({{{6, 3}}, Anchor::Shop, Display::Own}); }
void ChinaPay::CallShopUIdaoju3() { grantBundle({{{4, 3}}, Anchor::Shop, Display::Own}); }
// Items 4 to 6 grant 1, 3 and 5 lives.
void ChinaPay::CallShopUIdaoju4() { grantBundle({{{1, 1}}, Anchor::Shop, Display::Own}); }
void ChinaPay::CallShopUIdaoju5() { grantBundle({{{1, 3}}, Anchor::Shop, Display::Own}); }
void ChinaPay::CallShopUIdaoju6() { grantBundle({{{1, 5}}, Anchor::Shop, Display::Own}); }

// The first three codes mix diamonds, boosters 1 and 3 and coins, shown as one combined pop-out.
void ChinaPay::cdkey1() { grantBundle({{{3, 188}, {4, 1}, {6, 1}, {2, 1888}}, Anchor::Cdkey, Display::Combined}); }
void ChinaPay::cdkey2() { grantBundle({{{3, 88}, {4, 1}, {6, 1}, {2, 888}}, Anchor::Cdkey, Display::Combined}); }
void ChinaPay::cdkey3() { grantBundle({{{3, 38}, {4, 1}, {6, 1}, {2, 688}}, Anchor::Cdkey, Display::Combined}); }
// From here on the codes grant diamonds alone and nothing flies in; the sound and the shop panel
// refresh still come from addRewardAll.
void ChinaPay::cdkey4() { grantBundle({{{3, 156}}, Anchor::Cdkey, Display::SoundOnly}); }
void ChinaPay::cdkey5() { grantBundle({{{3, 318}}, Anchor::Cdkey, Display::SoundOnly}); }
void ChinaPay::cdkey6() { grantBundle({{{3, 858}}, Anchor::Cdkey, Display::SoundOnly}); }
void ChinaPay::cdkey7() { grantBundle({{{3, 2088}}, Anchor::Cdkey, Display::SoundOnly}); }
void ChinaPay::cdkey8() { grantBundle({{{3, 3988}}, Anchor::Cdkey, Display::SoundOnly}); }
