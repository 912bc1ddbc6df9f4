/*
 * Runs a map level button from its set-up to the panel a tap opens, and the picture change of the
 * path dots. The layer gives the button its level through SelectLevelIndex, which also sets up the
 * chest, and its stars through SetBtnState; HideStar later replays the stars from that stored
 * count. A level tap passes the static OpenLevel, which leaves the chosen level in LevelManager
 * before it opens a panel. A chest tap leaves its reward in DataManager for LevelRewardUI to read.
 * Callbacks that can outlive a button hold it weakly.
 */
#include "map/LevelBtnScript.h"

#include <string>

#include "core/DataManager.h"
#include "core/EnumUIType.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/BtnManager.h"
#include "map/LevelRewardUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"
#include "presentation/windows/UIManager.h"

namespace {

constexpr const char* kCaptionKey = "MapUnBtnText";
constexpr const char* kChestPictures = "Img/mapicon/";

template <class T>
T* widget(engine::Node& root, const char* path) {
    engine::Node* n = root.find(path);
    return n ? n->getComponent<T>() : nullptr;
}

// A canvas of its own that draws the node over its neighbours.
void drawOnTop(engine::Node& n, int order) {
    auto* canvas = n.getComponent<engine::ui::Canvas>();
    // Only a canvas created here is given the World mode; one already on the node keeps its own
    // mode and gets just the sorting.
    if (!canvas) {
        canvas = n.addComponent<engine::ui::Canvas>();
        canvas->mode = engine::ui::Canvas::Mode::World;
    }
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
}

bool mapBusy() { return DataManager::Instance().bForced_guidance > 0 || DataManager::Instance().bGrilMoveing; }

}  // namespace

void LevelBtnScript::awake() {
    engine::Node& n = node();
    BtnObj = n.findChild("Btn");
    LevelBtnNumber = widget<engine::ui::Text>(n, "Btn/LevelBtnNumber");
    for (std::size_t i = 0; i < StarBg.size(); ++i) StarBg[i] = n.findChild("StarBg" + std::to_string(i + 1));
    LevelRewardObj = n.findChild("LevelRewardObj");
    TipObj = n.findChild("TipObj");
    TipText = widget<engine::ui::Text>(n, "TipObj/TipText");
    MapUnBtnText = widget<engine::ui::Text>(n, "LevelRewardObj/Text");
    // The click handlers hold the button weakly, so a click that comes after the button is gone
    // does nothing.
    const engine::Weak<LevelBtnScript> self = this;
    if (auto* button = widget<engine::ui::Button>(n, "Btn")) button->onClick.add([self] {
            if (LevelBtnScript* b = self.get()) b->OpenPlayUI();
        });
    if (auto* chest = widget<engine::ui::Button>(n, "LevelRewardObj")) chest->onClick.add([self] {
            if (LevelBtnScript* b = self.get()) b->ClickLevelReward();
        });
}

// ------------------------------------------------------------------ number and stars

void LevelBtnScript::SelectLevelIndex(int levelId) {
    // Sets the level a tap opens; SetLevelBtnNumber alone changes only the number, the chest and
    // iLevelIndexID, not the tap.
    iNowBtnSelectLevelIndex = levelId;
    SetLevelBtnNumber(levelId);
}

void LevelBtnScript::SetLevelBtnNumber(int levelId) {
    engine::ui::Text* number = LevelBtnNumber.get();
    if (number && levelId >= 100) number->setFontSize(kLongNumberFontSize);
    iLevelIndexID = levelId;
    // A missing text skips just the label: the level id above and the chest below are set in any
    // case, and ClickLevelReward depends on that id.
    if (number) number->setText(std::to_string(levelId));
    SetRewardState(levelId);
}

// With 2 stars, slots 0 and 1 get the star picture and slot 2 keeps what it had. With 0 or less
// every slot is hidden. Hidden slots are not switched on again here; flyStar does that.
void LevelBtnScript::SetBtnState(int stars) {
    istarNb = stars;
    for (std::size_t i = 0; i < StarBg.size(); ++i) {
        engine::Node* slot = StarBg[i].get();
        if (!slot) continue;
        if (stars <= 0) {
            slot->setActive(false);
            continue;
        }
        if (static_cast<int>(i) < stars) {
            if (auto* image = slot->getComponent<engine::ui::Image>()) image->setSprite(StarSprite);
            drawOnTop(*slot, kStarSorting);
        }
    }
}

void LevelBtnScript::HideStar() {
    for (auto& slot : StarBg)
        if (engine::Node* n = slot.get()) n->setActive(false);
    // Ends a fly-in that is still waiting, so that two of them never launch the same stars. The
    // new one reads istarNb, so SetBtnState has to come first.
    stopRoutine(stars_);
    stars_ = startRoutine(IEStars());
}

// The waits add up: the stars start 0.1, 0.3 and 0.5 seconds after the call. With istarNb at 2 the
// last wait passes without a star.
engine::Routine LevelBtnScript::IEStars() {
    co_await engine::wait(0.1);
    if (istarNb >= 1) flyStar(0);
    co_await engine::wait(0.2);
    if (istarNb >= 2) flyStar(1);
    co_await engine::wait(0.2);
    if (istarNb == 3) flyStar(2);
}

void LevelBtnScript::flyStar(std::size_t slot) {
    engine::Node* star = StarBg[slot].get();
    if (!star) return;
    if (auto* image = star->getComponent<engine::ui::Image>()) image->setSprite(StarSprite);
    // Each flight starts from the button's origin at zero size, whatever an earlier flight left
    // behind.
    star->setLocalPosition({0, 0, 0});
    star->setLocalScale({0, 0, 1});
    star->setActive(true);
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    // Growing takes 0.35 + 0.15 = 0.5 seconds. The move below takes 0.35, so the star arrives at
    // its largest and shrinks to 0.8 in place.
    engine::Sequence& grow = tweens.sequence();
    grow.append(tweens.scale(star, engine::Vec3{1, 1.2f, 1}, 0.35f));
    grow.append(tweens.scale(star, engine::Vec3{0.8f, 0.8f, 1}, 0.15f));
    const engine::Weak<LevelBtnScript> self = this;
    const engine::Weak<engine::Node> weak = star;
    // The button or the star may be destroyed during the flight, so both are looked up again on
    // landing. The landing effect is a child of the star and therefore appears where it stands.
    tweens.localMove(star, kStarTargets[slot], 0.35f).onComplete([self, weak] {
        LevelBtnScript* button = self.get();
        engine::Node* landed = weak.get();
        if (button && landed) button->effect(button->levle_starObj, landed, {1, 1, 1}, 3);
    });
}

// ------------------------------------------------------------------ looks

void LevelBtnScript::setButtonEnabled(bool on) {
    if (engine::Node* body = BtnObj.get())
        if (auto* button = body->getComponent<engine::ui::Button>()) button->interactable = on;
}

void LevelBtnScript::HideNumber() {
    engine::Node* number = LevelBtnNumber ? &LevelBtnNumber->node() : nullptr;
    if (number) number->setActive(false);
    PayManager* wallet = PayManager::action.get();
    // The level is locked when the wallet is missing or its OpenPay is set. Otherwise the number
    // comes back and the button's tappable state is left as it was.
    if (!wallet || wallet->OpenPay) {
        setButtonEnabled(false);
    } else if (number) {
        // Without the wallet's lock every level stays tappable.
        number->setActive(true);
    }
}

void LevelBtnScript::ShowNumber() {
    if (engine::ui::Text* number = LevelBtnNumber.get()) number->node().setActive(true);
    setButtonEnabled(true);
}

// Changes the picture and allows taps but leaves the number alone; after HideNumber it takes
// ShowNumber to bring the number back.
void LevelBtnScript::SetPassLevel() {
    if (engine::Node* body = BtnObj.get())
        if (auto* image = body->getComponent<engine::ui::Image>()) image->setSprite(PassLevelBtn);
    setButtonEnabled(true);
}

engine::Node* LevelBtnScript::effect(const std::string& path, engine::Node* parent, engine::Vec3 scale, float life) {
    engine::Node* fx = engine::TemplateLibrary::of(engine()).instantiate(path, parent);
    if (!fx) {
        engine::Log::error("LevelBtnScript: no effect template \"", path, "\"");
        return nullptr;
    }
    fx->setLocalPosition({0, 0, 0});
    fx->setLocalScale(scale);
    if (life > 0) engine().destroy(fx, life);
    return fx;
}

void LevelBtnScript::Unlocked(bool b) {
    effect(level_btnObj, &node(), {1, 1, 1}, 3);
    if (b) Createfx_ui_mapPin();
}

void LevelBtnScript::Createfx_ui_mapPin() {
    // A life of 0 schedules no removal, so the pin stays until it or its button is destroyed.
    // Unlike the other effects it is drawn at 100 times its size.
    if (engine::Node* pin = effect(fx_ui_mapPinObj, &node(), {100, 100, 1}, 0)) pin->setName("fx_ui_mapPin");
}

void LevelBtnScript::UpdateBtnScale(float f) { node().setLocalScale({f, f, 1}); }

// ------------------------------------------------------------------ the chest

void LevelBtnScript::SetRewardState(int levelId) {
    engine::Node* chest = LevelRewardObj.get();
    if (!chest) return;
    // Hidden before the checks, so that each early return leaves the button without a chest.
    chest->setActive(false);
    DataManager& data = DataManager::Instance();
    const std::string key = std::to_string(levelId);
    if (!InitGame::bChinaVersion || !data.LevelRewardDataCache.count(key)) return;

    // A chest counts as reachable once the level before it is passed: with 19 passed, the chest of
    // level 20 gets the "icon" picture and that of level 21 the "unicon" one.
    const bool reachable = data.GetUserDataI("DB_iNowPassLevelID") >= levelId - 1;
    const std::string name = data.dDataMapicon.get(key, reachable ? "icon" : "unicon");
    if (name.empty()) engine::Log::error("Mapicon: level ", levelId, " has no \"", reachable ? "icon" : "unicon", "\" picture");
    engine::Node* caption = chest->findChild("Text");
    if (reachable) {
        // Only the height changes; x and z stay as they were. The caption is for chests out of
        // reach, so it goes.
        const engine::Vec3 p = chest->localPosition();
        chest->setLocalPosition({p.x, kOpenChestY, p.z});
        if (caption) caption->setActive(false);
    }
    const engine::Sprite picture = engine::Sprite::file(kChestPictures + name);
    engine::Node* shown = nullptr;
    if (levelId == kLargeChestLevel) {
        // The chest's own image would show behind the large picture.
        if (auto* own = chest->getComponent<engine::ui::Image>()) own->setEnabled(false);
        shown = chest->findChild("iconmax");
        if (shown) {
            shown->setSize({268, 292});
            // Half of 268 by 292 is 134 by 146, so the large picture takes up the same room as the
            // normal one below.
            shown->setLocalScale({0.5f, 0.5f, 1});
        }
    } else {
        shown = chest->findChild("icon");
        if (shown) shown->setSize({134, 146});
    }
    if (shown) {
        if (auto* image = shown->getComponent<engine::ui::Image>()) image->setSprite(picture);
        // Switching it off and on restarts its animation.
        shown->setActive(false);
        shown->setActive(true);
    }
    // The paths in awake use the name "LevelRewardObj", so awake must have run before this. From
    // here on the chest is reached through the stored pointers.
    chest->setName("RewardObj_" + key);
    Reslanguage();
    chest->setActive(false);
    chest->setActive(true);
    if (shown) {
        // The first switch of the picture happened under a hidden chest; this one happens with the
        // chest visible.
        shown->setActive(false);
        shown->setActive(true);
    }
    drawOnTop(*chest, kChestSorting);
}

void LevelBtnScript::Reslanguage() {
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (service && MapUnBtnText) service->SetLanguageFont(kCaptionKey, MapUnBtnText.get(), "", false);
}

void LevelBtnScript::ClearRemark() {
    if (engine::Node* tip = TipObj.get()) tip->setActive(false);
}

void LevelBtnScript::ClickLevelReward() {
    DataManager& data = DataManager::Instance();
    const std::string key = std::to_string(iLevelIndexID);
    // The level before decides: the chest of level 20 asks for "DB_LevelScore_19". A score of 0
    // shows the tip instead of the reward.
    if (data.GetUserDataI("DB_LevelScore_" + std::to_string(iLevelIndexID - 1)) == 0) {
        startRoutine(IEShowTip(LevelRewardUI::ChestTip(data.dDataLevelReward.get(key, "Remark"), iLevelIndexID)));
        return;
    }
    // An already claimed chest ignores the tap without a message.
    if (data.GetUserDataI("DB_LevelReward_" + key) != 0) return;
    if (!data.dDataLevelReward.contains(key)) {
        engine::Log::error("LevelReward: chest level ", iLevelIndexID, " has no row; nothing to grant");
        return;
    }
    // LevelRewardUI reads these three values when it starts and when it grants, so they must be
    // set before it opens. They stay untouched when a check above returns.
    data.iLevelRewardLevelID = iLevelIndexID;
    data.iLevelRewardID = data.dDataLevelReward.getInt(key, "RewardID");
    data.iLevelRewardCount = data.dDataLevelReward.getInt(key, "RewardCount");
    UIManager::Instance().OpenUI(EnumUIType::LevelRewardUI);
}

// The text is taken by value because it has to live through the wait; a reference to the caller's
// temporary would be dead by then.
engine::Routine LevelBtnScript::IEShowTip(std::string remark) {
    co_await engine::wait(0.2);
    if (engine::ui::Text* text = TipText.get()) text->setText(remark);
    if (engine::Node* tip = TipObj.get()) tip->setActive(true);
}

// ------------------------------------------------------------------ the level tap

void LevelBtnScript::OpenPlayUI() {
    // The sound plays even when the tap is refused below.
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    if (mapBusy() || !BtnManager::bClickBtn) return;
    OpenLevel(iNowBtnSelectLevelIndex);
}

void LevelBtnScript::OpenLevel(int levelId) {
    // Repeated from OpenPlayUI because FastStartBtn calls straight in here.
    if (mapBusy() || !BtnManager::bClickBtn) return;
    DataManager& data = DataManager::Instance();
    // Stored before the lock checks, so a tap on a locked level changes the selection too.
    LevelManager::Instance().iNowSelectLevelIndex = levelId;
    // With 12 passed, 13 opens and 14 does not. Level 1 passes this check even without any
    // progress.
    if (levelId > 1 && levelId > data.GetUserDataI("DB_iNowPassLevelID") + 1) return;
    // After the last level the quick-start button asks for one level too many, and that request
    // ends here.
    if (levelId > LevelManager::iMaxLevelID) return;
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (service && service->BuyLiveSale(false)) {
        // The level start follows the sale.
        data.EBuyLiveSale = EnumUIType::PlayUI;
        UI::Instance().OpenPanel(UIPanelType::BuyLivesChinaUI);
        return;
    }
    // A panel already open keeps the start panel from stacking on top of it. The sale above comes
    // before this check and is not held back by it.
    if (UI::Instance().GetPanelCount() > 0) return;
    UI::Instance().OpenPanel(UIPanelType::Play);
}

// ------------------------------------------------------------------ path dots

void LevelBtnScriptMin::awake() {
    ObjImage = node().getComponent<engine::ui::Image>();
    // The image may be on the dot's own node or on its child "ObjImage"; the own node wins.
    if (!ObjImage)
        if (engine::Node* n = node().findChild("ObjImage")) ObjImage = n->getComponent<engine::ui::Image>();
}

void LevelBtnScriptMin::SetPassLevel() {
    if (ObjImage) ObjImage->setSprite(PassLevelBtn);
}

void LevelBtnScriptMin::SetNoPassLevel() {
    if (ObjImage) ObjImage->setSprite(NoPassLevelBtn);
}

void LevelBtnScriptMin::WaitPass(float seconds) {
    const engine::Weak<LevelBtnScriptMin> self = this;
    // The values are parameters, not captures: a coroutine keeps its parameters, while captures
    // would vanish with the temporary lambda at the end of this statement. The routine's handle is
    // not kept, so a SetNoPassLevel during the wait does not cancel the change.
    startRoutine([](engine::Weak<LevelBtnScriptMin> dot, float delay) -> engine::Routine {
        co_await engine::wait(delay);
        if (LevelBtnScriptMin* d = dot.get()) d->SetPassLevel();
    }(self, seconds));
}

void LevelBtnScriptMin::UpdateBtnScale(float f) { node().setLocalScale({f, f, 1}); }
