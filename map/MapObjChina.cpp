/*
 * Fills and serves one chapter entry. Waking finds the widgets and wires the two buttons; Load
 * then sets the chapter number, compares the stars won with the three thresholds from the reward
 * table, and derives the bar's fill, the count of thresholds reached and the reward picture. The
 * red dot and the texts have refreshes of their own, which work from the chapter number that Load
 * stored. A press on the picture sends the map to the chapter's page, and a press on the reward
 * opens the reward panel.
 */
#include "map/MapObjChina.h"

#include <cstdio>

#include "core/DataManager.h"
#include "core/UserManager.h"
#include "engine/ui/Button.h"
#include "map/MapRewardRule.h"
#include "map/MapUI.h"
#include "map/MapWidgets.h"
#include "map/maplistPanel.h"
#include "map/SettingPanelUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"

using namespace mapwidgets;

void MapObjChina::awake() {
    engine::Node& root = node();
    IconImage = Find<engine::ui::Image>(root, "mapIcon");
    MapNameText = Find<engine::ui::Text>(root, "mapIcon/MapNameText");
    LevelCountText = Find<engine::ui::Text>(root, "LevelRemark");
    RewardBgImage = Find<engine::ui::Image>(root, "RewardBgBtn");
    RewardIconImage = Find<engine::ui::Image>(root, "RewardBgBtn/RewardIcon");
    RenwuHongDian = FindNode(root, "RewardBgBtn/RenwuHongDian");
    Lineobj = Find<engine::ui::Image>(root, "linebg/line");
    NowStarCount = Find<engine::ui::Text>(root, "linebg/Star/StarCount");
    for (int k = 0; k < 3; ++k) StarCount[k] = Find<engine::ui::Text>(root, "linebg/Star" + std::to_string(k + 1));
    Tip = FindNode(root, "Tip");
    TipText = Find<engine::ui::Text>(root, "Tip/TipText");
    DianwoObj = FindNode(root, "Dianwo");
    fingerObj = FindNode(root, "finger");
    // Takes the handler as a member pointer, so both buttons share one lookup by path.
    const auto wire = [this](std::string_view path, void (MapObjChina::*handler)()) {
        if (engine::Node* n = node().find(path))
            if (auto* b = n->getComponent<engine::ui::Button>()) b->onClick.add([this, handler] { (this->*handler)(); });
    };
    wire("mapIcon", &MapObjChina::ClickGoMap);
    wire("RewardBgBtn", &MapObjChina::ClickReward);
}

std::string MapObjChina::RewardPicture(int slot) const {
    // A slot without a usable row falls back to type 0, so the path ends in "signin_icon_0".
    const auto row = MapRewardRule::Find(iMapid, slot);
    return "Img/SigninUI/signin_icon_" + std::to_string(row ? row->type : 0);
}

void MapObjChina::setRewardPicture(int slot) {
    SetPicture(RewardIconImage.get(), RewardPicture(slot), 138, 114);
}

void MapObjChina::HideTip() { Show(Tip.get(), false); }

void MapObjChina::Load(int index) {
    DataManager& data = DataManager::Instance();
    const int chapter = index + 1;
    // Must be set before the calls below: the red dot, the reward picture and the texts all read
    // the chapter from this field.
    iMapid = chapter;
    UpdateHongDian();
    HideTip();
    setRewardPicture(1);
    if (engine::ui::Image* line = Lineobj.get()) line->setFillAmount(0);
    // The finger needs all three: the first chapter, a saved guidance value of 0, and guidance
    // switched on for this run.
    Show(fingerObj.get(),
         index == 0 && data.GetUserDataI("DB_bForced_guidance1") == 0 && data.bForced_guidance == 1);
    indexmap = chapter;
    SetPicture(IconImage.get(), "Img/mapChina/" + std::to_string(chapter), kPictureWidth, kPictureHeight);
    ResLanguage();

    const int stars = UserManager::Instance().GetMapStar(index);
    SetText(NowStarCount.get(), std::to_string(stars));
    // The thresholds of the chapter's slots; a slot without a readable row reads 0.
    std::array<int, 3> t{};
    for (int s = 1; s <= 3; ++s) {
        const auto row = MapRewardRule::Find(chapter, s);
        if (!row) continue;
        t[s - 1] = row->need;
        SetText(StarCount[s - 1].get(), std::to_string(row->need));
    }
    // Within a segment the fill runs from its start to its end; a segment of no
    // width (equal or unordered thresholds) counts as filled once reached.
    const auto part = [](int s, int from, int to) {
        // The first test also keeps the division away from a zero width.
        return to > from ? static_cast<float>(s - from) / static_cast<float>(to - from) : 1.0f;
    };
    float fill = 0;
    // The thresholds are tested from the highest down, and the bar gives them fixed marks at 0.4,
    // 0.7 and 1 whatever their values. With thresholds 10, 20 and 30, 25 stars reach two of them:
    // the fill is 0.7 + 0.3 * 5 / 10 = 0.85 and 5 stars are missing.
    if (stars >= t[2]) {
        ioverIndex = 3;
        fill = 1;
    } else if (stars >= t[1]) {
        ioverIndex = 2;
        fill = 0.7f + 0.3f * part(stars, t[1], t[2]);
        iStarCountTip = static_cast<float>(t[2] - stars);
    } else if (stars >= t[0]) {
        ioverIndex = 1;
        fill = 0.4f + 0.3f * part(stars, t[0], t[1]);
        iStarCountTip = static_cast<float>(t[1] - stars);
    } else {
        ioverIndex = 0;
        fill = t[0] > 0 ? 0.4f * static_cast<float>(stars) / static_cast<float>(t[0]) : 0;
        // With no stars at all the missing count stays 0, which keeps IEShowTip from showing the
        // tip.
        iStarCountTip = stars == 0 ? 0 : static_cast<float>(t[0] - stars);
    }
    if (engine::ui::Image* line = Lineobj.get()) line->setFillAmount(fill);

    Show(DianwoObj.get(), false);
    if (ioverIndex == 0) return;
    // Walks up through the reached slots and stops at the first unclaimed one, so the lowest open
    // reward shows. With two reached and the first claimed, the second slot's picture stays.
    for (int s = 1; s <= ioverIndex; ++s) {
        setRewardPicture(s);
        if (!MapRewardRule::Claimed(chapter, s)) {
            iNowRewardIndex = s;
            return;
        }
    }
    // Reached only when no slot in the loop was open; with three thresholds reached this means
    // that every reward is claimed, so the icon goes and the finished background takes its place.
    if (ioverIndex == 3) {
        iNowRewardIndex = 4;
        Show(RewardIconImage ? &RewardIconImage->node() : nullptr, false);
        SetPicture(RewardBgImage.get(), OverSprite, 0, 0);
    }
}

void MapObjChina::UpdateHongDian() {
    // Hidden first and shown again only on a hit, so a dot left from before a claim disappears.
    // The rule takes a chapter index from 0, hence the minus one.
    Show(RenwuHongDian.get(), false);
    if (MapRewardRule::MapRewardHondianRes(iMapid - 1)) Show(RenwuHongDian.get(), true);
}

void MapObjChina::ClickGoMap() {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
    MapUI* map = MapUI::action.get();
    // The chapter already on the map, or a moment when buttons are held back, ends the press here;
    // the click sound has played by then.
    if ((map && indexmap - 1 == map->iMapIndex) || !BaseUIAnimation::bClickButton) return;
    // The page is copied into the callback, which therefore reads no field of this entry when it
    // runs later, and looks the map up afresh.
    const int page = indexmap - 1;
    // The list slides out meanwhile; the page changes after the press animation.
    BaseUIAnimation::ClickThen(*this, IconImage ? &IconImage->node() : nullptr, [page] {
        if (MapUI* live = MapUI::action.get()) live->GoMap(page);
    });
    if (maplistPanel* list = maplistPanel::panel.get()) list->OnCloseButton();
    // Chosen on the drawer's map page: the drawer closes at once.
    if (SettingPanelUI* drawer = SettingPanelUI::action.get()) drawer->ChangeMapCloseSetting();
}

void MapObjChina::ClickReward() {
    // Stored as a chapter number from 1, and before the panel opens, so that the choice is in
    // place for whatever the opening builds.
    DataManager::Instance().iSelectMapRewardID = iMapid;
    UI::Instance().OpenPanel(UIPanelType::MapRewardUI);
}

engine::Routine MapObjChina::IEShowTip() {
    co_await engine::wait(0.2);
    // Checked after the wait, so the count in force at that moment decides.
    if (iStarCountTip <= 0) co_return;
    Show(Tip.get(), true);
    char count[16];
    // "%g" prints a whole float without decimals: 5 rather than 5.000000.
    std::snprintf(count, sizeof count, "%g", static_cast<double>(iStarCountTip));
    SetText(TipText.get(), FillA1A2(Language("MapObjChinaTip"), count, ""));
}

void MapObjChina::ResLanguage() {
    if (iMapid < 1) return;  // not loaded yet
    const int index = iMapid - 1;
    SetLanguage("MapIconUIMapName" + std::to_string(iMapid), MapNameText.get());
    const int first = MapRewardRule::FirstLevel(index);
    // The last level is counted from the first: a chapter that starts at level 21 and has 30
    // levels ends at 21 - 1 + 30 = 50.
    const int last = first - 1 + MapRewardRule::LevelCount(index);
    SetText(LevelCountText.get(), FillA1A2(Language("MapIcounUI1"), std::to_string(first), std::to_string(last)));
}
