#pragma once
// A feature entry button of the map (luxury pack, novice tasks, the two
// sign-ins, bag, first-purchase shop, wheel, redeem code, shop), and the
// in-level button that plays a rewarded advert for five more bubbles.
//
// The template gives a button its role flags and the press handler it runs
// ("onClick": a handler's name below); the button's own Button calls it. The
// in-level button has no Button of its own: the level's buy-shots button
// forwards its press here.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "presentation/RewardedPlacement.h"

class OpenScript : public engine::Component {
public:
    // The luxury-pack entry, the novice-task entry, the seven-day entry and the
    // windmill-menu closer, published when they start; they keep pointing at
    // destroyed buttons after a scene change, so callers test them.
    static inline engine::Weak<OpenScript> action1;
    static inline engine::Weak<OpenScript> actionrenwu1;
    static inline engine::Weak<OpenScript> actionSevLogin1;
    static inline engine::Weak<OpenScript> otheraction;
    // The novice tasks' milestone refresh goes here; no button fills it.
    static inline engine::Weak<OpenScript> action;

    // ---- roles given by the template
    int isHaohua = 0;
    int isrenwu = 0;
    int SevLogin1 = 0;
    int cdkey = 0;
    int zhuanpan = 0;
    std::vector<engine::Sprite> LIcon;
    bool bother = false;
    // The handler the button's press runs, by name; empty: none.
    std::string onClick;

    bool botheropen = true;
    // The +5 button's own rewarded advert; no ready advert: nothing.
    RewardedPlacement advert;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onEnable() override;
    void onDisable() override;

    // ---- press handlers
    void BuyHaohuaLIbao();
    void ClickXinshourenwu();
    void ClickBeibaoBackPack();
    void ClickSign31();
    void ClickSign7();
    void ClickShouchonglibao();
    void ClickShopUI();
    void ClickZhuanpan();
    void Clickkey();
    void ClickBuyBubble10();
    // Runs the handler of that name; false for a name that is none.
    bool Press(std::string_view handler);

    // ---- refreshes other screens call
    // Hides the luxury entry once its pack is bought.
    virtual void ResHaohuaBtnUI();
    virtual void ResSev7Login() {}
    virtual void Reshongdian() {}
    // Recomputes the novice-task day and its red dot.
    virtual void Resrenwuhongdian() {}

private:
    void setImage();
    void PayAdvertBubbles();
};
