#pragma once
// The one reward granter. Every reward of the game, whatever its source, is
// granted here by a reward type and a count: the grant goes to the remote log,
// is applied through the wallet, the lives or the player's progress, may fly
// in on screen, sounds "ui_reward" and is announced as the event "addRewardAll".
//
// Reward types: 1 lives, 2 coins, 3 diamonds, 4 to 9 boosters 1 to 6, 10 to 12
// unlimited lives for count x 1, 0.5 or 2 hours, 13 prize-wheel leaves, 14
// flower water, 15 flower fertiliser, 16 flower growth doubling, 17 booster 0.
// Any other type is logged and announced and grants nothing.
// In the configuration tables a reward cell is type "|" count, several cells
// joined by "F"; readers split them and grant each one.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"

class ChinaPay : public engine::Component {
public:
    static inline engine::Weak<ChinaPay> action;

    // What a grant asks of the shop, offer and map windows above the game
    // core; each is filled when its feature registers. Until then, or while a
    // window is not up, a getter answers null and a call is skipped.
    // Where the pop-out of a bundle shows: the window's node, or null.
    static inline engine::Node* (*MapUINode)() = nullptr;
    static inline engine::Node* (*FirstPacksUINode)() = nullptr;
    static inline engine::Node* (*ShopUINode)() = nullptr;
    static inline engine::Node* (*cdkeyUINode)() = nullptr;
    static inline void (*LoadDataShopUI)() = nullptr;       // the open shop panel's balances
    static inline void (*xinshouResUIBtn)() = nullptr;      // the novice pack's button
    static inline void (*yiyuanlibaoResUIBtn)() = nullptr;  // the one-yuan pack's button
    static inline void (*MapUINoXinshoulibao)() = nullptr;  // the map drops its novice-pack entry
    // The shared animation service shows rewards flying in over an anchor.
    static inline void (*ShowProp)(const std::vector<std::pair<int, int>>& rewards, engine::Node* anchor) = nullptr;

    void awake() override { action = this; }
    void start() override { action = this; }

    void addRewardAll(int index, int num, engine::Node* obj = nullptr, bool isShow = false,
                      std::string_view sendtype = "def", std::string_view localid = "def", int levelremark = 0);
    // Diamonds without the log and the event: added only with `bAdd`, shown with `bShow`.
    void addReward3(int iGold, engine::Node* obj, bool bShow, bool bAdd);

    // Splits a reward cell ("2|100F3|5") into its (type, count) pairs; parts
    // that are not two whole numbers are logged and skipped.
    static std::vector<std::pair<int, int>> ParseRewardCell(std::string_view cell);

    // ---- the fixed bundles
    void CallReward24();
    void CallNovicepacks();
    void shouchonglibao();
    void ShopUIdaoju1() { CallShopUIdaoju1(); }
    void ShopUIdaoju2() { CallShopUIdaoju2(); }
    void ShopUIdaoju3() { CallShopUIdaoju3(); }
    void ShopUIdaoju4() { CallShopUIdaoju4(); }
    void ShopUIdaoju5() { CallShopUIdaoju5(); }
    void ShopUIdaoju6() { CallShopUIdaoju6(); }
    void CallShopUIdaoju1();
    void CallShopUIdaoju2();
    void CallShopUIdaoju3();
    void CallShopUIdaoju4();
    void CallShopUIdaoju5();
    void CallShopUIdaoju6();
    void cdkey1();
    void cdkey2();
    void cdkey3();
    void cdkey4();
    void cdkey5();
    void cdkey6();
    void cdkey7();
    void cdkey8();

private:
    enum class Anchor { None, MapTopBar, FirstPacks, Shop, Cdkey };
    enum class Display { Combined, Own, SoundOnly };
    struct Bundle {
        std::vector<std::pair<int, int>> grants;
        Anchor anchor;
        Display display;
    };
    void grantBundle(const Bundle& bundle);
    static engine::Node* anchorNode(Anchor anchor);
    void apply(int index, int num);
};
