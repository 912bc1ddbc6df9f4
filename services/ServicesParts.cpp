#include "services/ServicesParts.h"

#include "core/OpenWindows.h"
#include "services/EnConnectFacebook.h"
#include "services/EnFirstInvite.h"
#include "services/EnSendLives.h"
#include "core/platform/GamePush.h"
#include "services/AdAwardUI.h"
#include "services/GooglePlay3Panel.h"
#include "services/OstrelAdShowPanel.h"
#include "services/VideoRewardPanel.h"
#include "core/InLevelDisplay.h"
#include "core/platform/InitAndroid.h"
#include "economy/ChinaShopPanel.h"
#include "engine/template/ComponentRegistry.h"
#include "map/MapUI.h"
#include "presentation/panels/PanelCatalog.h"
#include "presentation/panels/UI.h"

void RegisterServicesParts() {
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(EnConnectFacebook::action); });
    OpenWindows::Join([] { return bool(EnFirstInvite::action); });
    OpenWindows::Join([] { return bool(EnSendLives::action); });
    // Coming back to the game resumes the offer panel's routine.
    GamePush::ResumeOffer = [] {
        if (GooglePlay3Panel* offer = GooglePlay3Panel::panel.get()) offer->startRoutine(offer->resggg());
    };
    // ---- the partner video offer
    JoinPanelClass(PanelClassOf<OstrelAdShowPanel>("OstrelAdShowPanel", UIPanelType::OstrelAdShowPanel));
    InitAndroid::OpenOstrelAdOffer = [] { UI::Instance().OpenPanel(UIPanelType::OstrelAdShowPanel); };
    // ---- the advert award window
    engine::ComponentRegistry::global().add<AdAwardUI>("AdAwardUI");
    // ---- the video reward ladder
    JoinPanelClass(PanelClassOf<VideoRewardPanel>("VideoRewardPanel", UIPanelType::VideoRewardPanel));
    engine::ComponentRegistry::global().add<VideoSon>("VideoSon");
    using Ladder = InitAndroid::LadderWindows;
    Ladder::MapAnchor = [] { return MapUI::action ? &MapUI::action->node() : nullptr; };
    Ladder::LevelAnchor = [] {
        InLevelDisplay* display = InLevelDisplay::Get();
        return display ? &display->node() : nullptr;
    };
    Ladder::CloseLadder = [] {
        VideoRewardPanel* ladder = VideoRewardPanel::panel.get();
        if (!ladder) return;
        // Only the front panel closes; under another one (the shop) the ladder shows its new rung instead.
        if (UI::Instance().GetTopPanelType() == UIPanelType::VideoRewardPanel) ladder->OnCloseButton();
        else ladder->Refresh();
    };
    Ladder::RefreshShopCell = [] {
        if (ChinaShopPanel* shop = ChinaShopPanel::panel.get()) shop->ResAdReward();
    };
}
