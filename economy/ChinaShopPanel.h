#pragma once
// The shop panel (kind ChinaShop): the game's one general store, with three
// tabs: three real-money gift packs, the rotating item list (economy/ItemOffers)
// sold once each for coins or diamonds, and five real-money diamond packs.
// Beside them the balances, a cell that pays the video ladder's next rung for
// a rewarded advert, and an advert-free cell that stays hidden.
//
// A caller chooses the first tab with DataManager's ChinaShopOpendaoju (items)
// or ChinaShopOpenZuanshi (diamonds); the panel reads both once and clears
// them. Real-money buttons only ask the purchase front; fulfilment grants and
// calls back through `panel` to refresh what is open.
#include <array>
#include <string>
#include <vector>

#include "engine/EventBus.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "presentation/RewardedPlacement.h"
#include "presentation/panels/BoundPanel.h"

class ShopDaoju;
class ShopLibao;
class ChinaPaySon;

struct ChinaShopPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Button> CloseButton_Button;
    W<engine::ui::Text> UITitle_Text;
    W<engine::ui::GridLayoutGroup> GameObjectFather_GridLayoutGroup;  // gift-pack rows
    W<engine::ui::Image> zuanshiobj_Image;                            // diamond page
    W<engine::ui::Text> daojishitime_Text;                            // countdown caption
    W<engine::ui::Text> daojusTime_Text;                              // countdown
    W<engine::ui::Button> daojuResBtn_Button;                         // paid refresh
    W<engine::ui::Image> daojuImage_Image;
    W<engine::ui::Text> daojishitext1_Text;
    W<engine::ui::Text> daojishitext2_Text;
    W<engine::ui::GridLayoutGroup> father_GridLayoutGroup;  // item rows
    W<engine::ui::Button> S_libaobtn_Button;
    W<engine::ui::Text> liebiaoTitle_Text;
    W<engine::ui::Button> S_daojubtn_Button;
    W<engine::ui::Text> daojuTitle_Text;
    W<engine::ui::Button> S_zuanshibtn_Button;
    W<engine::ui::Text> zuanshiTitle_Text;
    W<engine::ui::Text> Imagegoldgbtext_Text;
    W<engine::ui::Text> Imagegemzstext_Text;
    W<engine::ui::Image> IosRestoreBtn_Image;  // no control shows it
};

class ChinaShopPanelBase : public BoundPanel<ChinaShopPanelBase, ChinaShopPanelDetail> {
public:
    static const Table& Binding();

    virtual void OnCloseButton() {}
    virtual void OndaojuResBtn() {}
    virtual void OnS_libaobtn() {}
    virtual void OnS_daojubtn() {}
    virtual void OnS_zuanshibtn() {}

    void onEnable() override;
    void onDisable() override;

private:
    engine::EventBus::ListenerId rewardListener_ = 0;
};

class ChinaShopPanel : public ChinaShopPanelBase {
public:
    // Set while the panel is open.
    static inline engine::Weak<ChinaShopPanel> panel;
    // The template of each row kind.
    static constexpr const char* kLibaoRow = "Prefabs/Shop/ShopLibao";
    static constexpr const char* kDaojuRow = "Prefabs/Shop/ShopDaoju";
    static constexpr const char* kZuanshiRow = "Prefabs/Shop/ChinaPaySon";

    // ---- what other windows call through `panel`
    // Shows "DB_GB" and "DB_GOLD".
    virtual void LoadDataShopUI();
    // Redraws the advert cell from the ladder's rung and its wait.
    virtual void ResAdReward();
    // What a completed purchase refreshes: the gift tab (stays as it is), the
    // diamond tab and the advert-free cell (stays hidden).
    virtual void ResLibao();
    virtual void ResZs();
    virtual void UpdateClearAdBtn();
    // After an item purchase: a new list past ten bought, else the rows redrawn.
    virtual void buyResUI();
    virtual void Create9Shop(bool forced, bool first);
    virtual void LoadDaoju_1(bool first);
    virtual void Clicklibaoobj();
    virtual void Clicklidaojuobj();
    virtual void Clickzuanshiobj();

    // ---- the panel
    UIType GetUIType() const override { return UIType::STATIC; }
    void OnEnterBase(UIPanelType type) override;
    // Under a confirmation it stays where it is and keeps taking touches.
    void OnPauseBase() override {}
    void OnResume() override;
    void InitUI() override;
    void OnCloseButton() override;
    void OndaojuResBtn() override;
    void OnS_libaobtn() override { Clicklibaoobj(); }
    void OnS_daojubtn() override { Clicklidaojuobj(); }
    void OnS_zuanshibtn() override { Clickzuanshiobj(); }
    void onEnable() override;
    void onDisable() override;

    // What pays the ladder's next rung when this panel's own advert completes;
    // unset, the ladder itself (`InitAndroid::PlayVideoVk`), whose grant then
    // calls ResAdReward. Tests put a counter here.
    static inline void (*PayVideoRung)() = nullptr;

    // The advert cell.
    void ClickAdReward();
    void RewardedAdCompletedHandler();
    // The advert-free cell and the restore of owned products.
    void OnBtn_ClearAd();
    void RestoreIos();

    int clickIndex = 0;  // 1 gift packs, 2 items, 3 diamonds
    engine::Weak<engine::Node> libaoobj, daojuobj, zuanshiobj;
    // Tab button pictures: [0] chosen, [1] not.
    std::array<engine::Sprite, 2> propshop_btn{engine::Sprite::file("Img/kit/btn_orange"),
                                               engine::Sprite::file("Img/kit/btn_blue")};
    bool bInitLB = false;
    bool bLoadDaojuIcon = true;  // the items tab not shown yet
    bool bInitZs = false;
    std::vector<engine::Weak<ShopDaoju>> L_DaojuObjIcon;
    std::vector<engine::Weak<ShopLibao>> libaoRows_;
    std::vector<engine::Weak<ChinaPaySon>> _zuanshiSon;
    engine::Weak<ChinaPaySon> defaultChinaPaySonLeft, defaultChinaPaySonRight;

    // Advert cell.
    engine::Weak<engine::ui::Image> adicon, AdButton;
    engine::Weak<engine::ui::Text> adrewardcounttext, adtimes, AdRewardText1, AdRewardText2;
    std::array<engine::Sprite, 2> AdButtonsp{engine::Sprite::file("Img/kit/btn_green"),
                                             engine::Sprite::file("Img/kit/btn_green_disabled")};
    bool bfree = true;
    // The cell's rewarded advert: pays only an advert this panel asked for;
    // none ready: the notice of kind 3.
    RewardedPlacement advert{RewardedPlacement::NotReady::Notice};
    long long adWait = 0;  // seconds left on the advert cell's countdown
    // Advert-free cell.
    engine::Weak<engine::Node> N_ClearAd;
    engine::Weak<engine::ui::Text> freeAds_adtimes, freeAds_AdRewardText2;

private:
    void findFields();
    void showTab(int index);
    engine::Routine IEUpdateTime();
    engine::Routine IEAdTime();
    bool closing_ = false;
    bool timeStarted_ = false;
    std::int64_t shownSeconds_ = 0;
    engine::RoutineHandle adTime_;
};
