// The reward pop-out and the hearts of the lives window.
#include "presentation/RewardPopOut.h"

#include <array>

#include "core/DataManager.h"
#include "core/FlowerScreen.h"
#include "core/InLevelDisplay.h"
#include "core/PayManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/SoundController.h"
#include "presentation/panels/UI.h"

namespace {

// One reward's place in a pop-out: where its icon stands, how many seconds after the call it
// appears, whether it creates the shared backdrop (mask) and whether its removal finishes the
// pop-out (end). In every table below the first item alone has mask set and also has the shortest
// delay, because later items need the backdrop as their parent.
struct Item {
    float x, y, delay;
    bool mask, end;
};
using Layout = std::vector<Item>;

// World units, by count 1 to 4.
const std::array<Layout, 4> kPairLayouts{{
    {{0, 2.5f, 0.1f, true, true}},
    {{-0.8f, 2.5f, 0.1f, true, false}, {0.8f, 2.5f, 0.5f, false, true}},
    {{-2, 2.5f, 0.1f, true, false}, {0, 2.5f, 0.5f, false, false}, {2, 2.5f, 1, false, true}},
    {{-2.1f, 2.5f, 0.1f, true, false},
     {-0.7f, 2.5f, 0.5f, false, false},
     {0.7f, 2.5f, 1, false, false},
     {2.1f, 2.5f, 1.5f, false, true}},
}};

// Pixel offsets on the level's or a window's canvas, by count 1 to 6. One
// reward alone never ends its pop-out here: the send-off in play clears the flag.
const std::array<Layout, 6> kScreenLayouts{{
    {{0, 150, 0.1f, true, false}},
    {{-100, 150, 0.1f, true, false}, {100, 150, 0.5f, false, true}},
    {{-200, 150, 0.1f, true, false}, {0, 150, 0.5f, false, false}, {200, 150.5f, 1, false, true}},
    {{-100, 200, 0.1f, true, false}, {100, 200, 0.5f, false, false}, {-100, 0, 1, false, false},
     {100, 0, 1.5f, false, true}},
    {{-200, 200, 0.1f, true, false}, {0, 200, 0.5f, false, false}, {200, 200, 1, false, false},
     {-100, 0, 1.5f, false, false}, {100, 0, 2, false, true}},
    {{-200, 200, 0.1f, true, false}, {0, 200, 0.5f, false, false}, {200, 200, 1, false, false},
     {-200, 0, 1.5f, false, false}, {0, 0, 2, false, false}, {200, 0, 2.5f, false, true}},
}};

// World units on the map, by count 1 to 5; six or more show nothing.
const std::array<Layout, 5> kWorldLayouts{{
    kPairLayouts[0],
    kPairLayouts[1],
    kPairLayouts[2],
    kPairLayouts[3],
    {{-2, 2.5f, 0.1f, true, false}, {0, 2.5f, 0.5f, false, false}, {2, 2.5f, 1, false, false},
     {-0.8f, 1, 1.5f, false, false}, {0.8f, 1, 2, false, true}},
}};

bool inLevel() { return InLevelDisplay::Get() != nullptr; }
// Wider than inLevel(): the flower screen counts as play too. Layout, scale and send-off go by
// this one, while the skip in CreatAward goes by inLevel() alone.
bool inPlay() { return FlowerScreen::IsUp() || inLevel(); }
engine::Node* dareWinNode() { return RewardPopOut::DareWinUINode ? RewardPopOut::DareWinUINode() : nullptr; }

const char* trueFalse(bool b) { return b ? "True" : "False"; }

engine::Node* numText(engine::Node* icon) { return icon ? icon->findChild("num") : nullptr; }

// Units of one screen pixel on the canvas: 1 on a screen canvas, a hundredth
// of a unit on the map's canvas in world units, where the pixel-sized glow and
// backdrop would otherwise cover the whole screen a hundred times over.
float pixelUnit(engine::Node& canvas) {
    auto* c = canvas.getComponent<engine::ui::Canvas>();
    if (!c || c->mode != engine::ui::Canvas::Mode::World) return 1;
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera there is no scale to derive, so sizes stay as they are. At 100 pixels
    // per unit the result is 0.01.
    return camera ? 1.0f / camera->pixelsPerUnit(engine::ui::UiSystem::of(canvas.engine()).screenSize()) : 1;
}

// Shrinks a pixel-sized node to canvas units: at a unit of 0.01 a width of 720 becomes 7.2. A unit
// of 1 leaves the node untouched.
void fitPixels(engine::Node* node, float unit) {
    if (node && unit != 1) node->setSize(node->size() * unit);
}

// Gives the node a sorting order of its own, independent of its parent's, reusing a canvas it
// already has. The orders in use are 1000 for the backdrop in play, 9001 for the map's corners and
// 9002 for the icons, so a flying icon passes over the corner it lands on.
void giveCanvas(engine::Node* node, int order) {
    auto* canvas = node->getComponent<engine::ui::Canvas>();
    if (!canvas) canvas = node->addComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
}

}  // namespace

// Types 4 to 9 show an amount of 100 or 200 as 1; every other amount is shown as given. So (5,
// 100) reads 1, (5, 50) reads 50 and (3, 100) reads 100. Applying it twice changes nothing, which
// matters because a single reward passes through it here and again in CreatAward.
int RewardPopOut::DisplayCount(int type, int num) {
    return type >= 4 && type <= 9 && (num == 100 || num == 200) ? 1 : num;
}

ResourceSprite RewardPopOut::GetAwardImgIcon(int index) {
    return Util::GetResourcesSprite("Img/SigninUI/signin_icon_" + std::to_string(index), 138, 114);
}

// ------------------------------------------------------------------ staging

void RewardPopOut::ShowProp(const std::vector<std::pair<int, int>>& rewards, engine::Node* anchor) {
    // One to four rewards take the fixed layouts, whatever screen is up. Five or more, and also an
    // empty list, go to the list overload, which picks its layout by screen and shows nothing for
    // none.
    if (rewards.size() == 1) return ShowProp(rewards[0].first, rewards[0].second, anchor);
    if (rewards.size() >= 2 && rewards.size() <= 4) {
        int types[4]{}, nums[4]{};
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            types[i] = rewards[i].first;
            nums[i] = rewards[i].second;
        }
        return ShowProp(types[0], nums[0], types[1], nums[1], types[2], nums[2], types[3], nums[3], anchor);
    }
    std::vector<int> types, nums;
    for (const auto& [type, num] : rewards) {
        types.push_back(type);
        nums.push_back(num);
    }
    ShowProp(types, nums, anchor);
}

void RewardPopOut::ShowProp(int type, int num, engine::Node* obj) {
    const int types[4]{type, 0, 0, 0}, nums[4]{DisplayCount(type, num), 0, 0, 0};
    showPairs(types, nums, 1, obj);
}

void RewardPopOut::ShowProp(int type1, int num1, int type2, int num2, engine::Node* obj) {
    ShowProp(type1, num1, type2, num2, 0, 0, 0, 0, obj);
}

void RewardPopOut::ShowProp(int type1, int num1, int type2, int num2, int type3, int num3, engine::Node* obj) {
    ShowProp(type1, num1, type2, num2, type3, num3, 0, 0, obj);
}

void RewardPopOut::ShowProp(int type1, int num1, int type2, int num2, int type3, int num3, int type4, int num4,
                               engine::Node* obj) {
    // The last slot with a positive type decides the count, so unused slots must hold type 0:
    // types 2, 5, 0, 0 give a count of 2.
    const int count = type4 > 0 ? 4 : type3 > 0 ? 3 : type2 > 0 ? 2 : 1;
    const int types[4]{type1, type2, type3, type4}, nums[4]{num1, num2, num3, num4};
    showPairs(types, nums, count, obj);
}

void RewardPopOut::showPairs(const int (&types)[4], const int (&nums)[4], int count, engine::Node* obj) {
    auto popOut = std::make_shared<PopOut>();
    // The count is kept per pop-out as well as in the service, since the backdrop's fade and
    // removal times are worked out from it later, when another call may have changed propNum.
    popOut->count = service_.propNum = count;
    // count must be 1 to 4 here; both callers see to that.
    const Layout& layout = kPairLayouts[static_cast<std::size_t>(count - 1)];
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Item& it = layout[i];
        CreatAward(obj, types[i], nums[i], {it.x, it.y, 0}, it.delay, it.mask, it.end, popOut);
    }
    // This runs before any icon shows, since even the first one waits 0.1 seconds.
    refreshWalletOutsideChina();
}

void RewardPopOut::ShowProp(const std::vector<int>& Ltype, const std::vector<int>& Lnum, engine::Node* obj) {
    // With lists of unequal length only the complete pairs are shown, so neither list is read past
    // its end.
    const std::size_t count = std::min(Ltype.size(), Lnum.size());
    if (Ltype.size() != Lnum.size())
        engine::Log::error("BaseUIAnimation.ShowProp: ", Ltype.size(), " types but ", Lnum.size(), " counts");
    auto popOut = std::make_shared<PopOut>();
    popOut->count = service_.propNum = static_cast<int>(count);
    engine::Node* dare = dareWinNode();
    // Chooses between pixel offsets and world units. The challenge win window counts as a screen
    // only when it is itself the anchor.
    const bool screen = (dare && obj == dare) || inPlay();
    const Layout* layout = nullptr;
    // The lower bound keeps count - 1 from wrapping around on an empty list. A count outside the
    // table leaves layout null: no icons are started, but the wallet is still refreshed below.
    if (screen && count >= 1 && count <= kScreenLayouts.size()) layout = &kScreenLayouts[count - 1];
    if (!screen && count >= 1 && count <= kWorldLayouts.size()) layout = &kWorldLayouts[count - 1];
    if (layout)
        for (std::size_t i = 0; i < layout->size(); ++i) {
            const Item& it = (*layout)[i];
            CreatAward(obj, Ltype[i], Lnum[i], {it.x, it.y, 0}, it.delay, it.mask, it.end, popOut);
        }
    refreshWalletOutsideChina();
}

void RewardPopOut::refreshWalletOutsideChina() {
    // In the China version the wallet is reloaded only when the closing item is removed, in
    // DesyOnComplete.
    if (service_.bChinaVersion) return;
    if (PayManager* wallet = PayManager::action.get()) wallet->LoadGold(1);
}

// Decides at call time whether an item is shown and, if so, starts its delayed routine. The anchor
// serves this decision only; the routine places the icon under the backdrop and ignores it.
void RewardPopOut::CreatAward(engine::Node* obj, int type, int num, engine::Vec3 pos, float fTime, bool bAddMask,
                                 bool bclose, PopOutRef popOut) {
    engine::Node* dare = dareWinNode();
    const bool foreignAnchor = dare && obj != dare;
    // Inside a level nothing pops out while a booster shop is open, or while the challenge win
    // window exists and the rewards were meant for another anchor. With no win window the anchor
    // does not matter.
    if (inLevel() && (foreignAnchor || (BuySkillUIOpen && BuySkillUIOpen()))) return;
    service_.startRoutine(
        IECreatAward(obj, type, DisplayCount(type, num), pos, fTime, bAddMask, bclose, std::move(popOut)));
}

// ------------------------------------------------------------------ one icon

engine::Routine RewardPopOut::IECreatAward(engine::Weak<engine::Node> /*obj*/, int type, int num, engine::Vec3 pos,
                                              float fTime, bool bAddMask, bool bclose, PopOutRef popOut) {
    co_await engine::wait(fTime);
    engine::Engine& eng = service_.node().engine();
    // Looked up after the wait rather than before it, because the scene and its canvas may have
    // changed in the meantime.
    engine::Node* canvas = UI::Instance().CanvasTransform();
    if (!canvas) {
        engine::Log::error("BaseUIAnimation.ShowProp: no Canvas for reward type ", type);
        co_return;
    }
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(eng);
    engine::TweenSystem& tweens = engine::TweenSystem::of(eng);
    const bool play = inPlay();

    if (bAddMask) {
        engine::Node* backdrop = templates.instantiate(service_.bgmask, canvas);
        if (!backdrop) {
            engine::Log::error("BaseUIAnimation.ShowProp: no backdrop template \"", service_.bgmask, "\"");
            co_return;
        }
        fitPixels(backdrop, pixelUnit(*canvas));
        // Later items of the same call find their parent through popOut. bgmaskObj holds just the
        // latest backdrop, which may belong to another call.
        popOut->backdrop = service_.bgmaskObj = backdrop;
        float factor = 0.5f;
        if (play) {
            backdrop->setLocalPosition({0, 0, 0});
            giveCanvas(backdrop, 1000);
            factor = 0.3f;
        }
        // Seconds from the backdrop's creation until it starts to fade, growing with the number of
        // rewards that still have to appear. Four rewards give 0.5 * 4 + 1 = 3 on the map and 0.3
        // * 4 + 1 = 2.2 in play.
        const float fadeFrom = factor * static_cast<float>(popOut->count) + 1;
        if (auto* image = backdrop->getComponent<engine::ui::Image>())
            tweens.fade(image, 0, 1.5f).setEase(engine::Ease::OutSine).setDelay(fadeFrom);
        // Once it fades, the rewards have been shown: the next tap is the
        // player's again, not the fading backdrop's.
        engine::Weak<engine::Node> fading = backdrop;
        // A sequence holding nothing but an interval serves as a timer that ends just as the fade
        // begins.
        engine::Sequence& release = tweens.sequence();
        release.appendInterval(fadeFrom);
        release.setTarget(backdrop);
        release.onComplete([fading] {
            engine::Node* n = fading.get();
            if (!n) return;
            auto* group = n->getComponent<engine::ui::CanvasGroup>();
            if (!group) group = n->addComponent<engine::ui::CanvasGroup>();
            group->blocksRaycasts = false;
        });
    }
    engine::Node* parent = popOut->backdrop.get();
    if (!parent) {
        // The first item was skipped or its backdrop is gone with its scene.
        engine::Log::warning("BaseUIAnimation.ShowProp: reward type ", type, " has no backdrop to stand on");
        co_return;
    }

    // The glow is optional: without its template the reward still pops out. A missing icon
    // template, by contrast, ends the routine.
    if (engine::Node* glow = templates.instantiate(service_.light, parent)) {
        fitPixels(glow, pixelUnit(*canvas));
        glow->setPosition(pos);
    }
    engine::Node* icon = templates.instantiate(service_.AwardImgObj, parent);
    if (!icon) {
        engine::Log::error("BaseUIAnimation.ShowProp: no icon template \"", service_.AwardImgObj, "\"");
        co_return;
    }
    // In play pos is an offset inside the backdrop and the icon has full scale. On the map pos is
    // a world position, and the scale of 0.01 brings a pixel-sized icon down to world units.
    if (play) {
        icon->setLocalScale({1, 1, 1});
        icon->setLocalPosition(pos);
    } else {
        icon->setLocalScale({0.01f, 0.01f, 0.01f});
        icon->setPosition(pos);
    }
    if (auto* image = icon->getComponent<engine::ui::Image>()) {
        const ResourceSprite sprite = GetAwardImgIcon(type);
        image->setSprite(engine::Sprite::file(sprite.path, {sprite.x, sprite.y, sprite.width, sprite.height}));
    }
    if (engine::Node* label = numText(icon))
        if (auto* text = label->getComponent<engine::ui::Text>()) text->setText("+" + std::to_string(num));
    giveCanvas(icon, 9002);

    // Divides the pop's scales so that they match the icon's starting scale. On the map the icon
    // goes to 0.015, 0.008 and back to 0.01; in play to 1.5, 0.8 and 1.
    const float s = play ? 1.0f : 100.0f;
    // Stays up while the reward is on its way; HideBuy clears it for an icon removed on the spot,
    // and DelCanvase after the closing item.
    DataManager::Instance().bbeibaoFlay = true;
    engine::Sequence& pop = tweens.sequence();
    pop.append(tweens.scale(icon, engine::Vec3{1.5f / s, 1.5f / s, 1.5f}, 0.3f).setEase(engine::Ease::OutSine));
    pop.append(tweens.scale(icon, engine::Vec3{0.8f / s, 0.8f / s, 0.8f}, 0.3f).setEase(engine::Ease::InSine));
    pop.append(tweens.scale(icon, engine::Vec3{1 / s, 1 / s, 1}, 0.3f).setEase(engine::Ease::OutSine));
    pop.setTarget(icon);
    engine::Weak<engine::Node> iconRef = icon;
    // Runs after the three steps of 0.3 seconds each. Holding popOut by value keeps the shared
    // state alive until the send-off, while the weak icon reference lets the icon vanish with its
    // scene.
    pop.onComplete([this, iconRef, popOut, bAddMask, type, bclose] {
        if (engine::Node* n = iconRef.get()) HideBuy(n, 0.5f, popOut, bAddMask, type, bclose);
    });
}

// ------------------------------------------------------------------ send-off and removal

void RewardPopOut::HideBuy(engine::Node* obj, float Ftime, PopOutRef popOut, bool bAddMask, int type,
                              bool bclose) {
    // The number is hidden first, so that the picture alone flies to the corner.
    if (engine::Node* label = numText(obj)) label->setActive(false);
    // Capturing by reference is fine because this lambda runs only before HideBuy returns. The
    // flight's callback below outlives the call and therefore captures by value.
    const auto removeHere = [&] {
        DesyOnComplete(obj, Ftime, popOut, bAddMask, type, bclose);
        DataManager::Instance().bbeibaoFlay = false;
    };
    if (inPlay() || (FuBenManagerUp && FuBenManagerUp())) return removeHere();

    // Without a registered map bar all corners are null, which leads to removal on the spot
    // further down.
    const MapCorners map = MapUICorners ? MapUICorners() : MapCorners{};
    engine::Node* target = nullptr;
    // The type picks the corner: 1, 10, 11 and 12 fly to the top left, 2 to the top centre, 3 to
    // the top right and all the rest to the lower left.
    if (type == 1 || type == 10 || type == 11 || type == 12) target = map.TopLeftObj;
    else if (type == 2) target = map.TopCenterObj;
    else if (type == 3) target = map.TopRightObj;
    else target = map.DownLeftOtherObj;
    // Nowhere to fly to (no top bar, or not this edition's way): gone where it stands.
    if (!service_.bChinaVersion || !target) return removeHere();

    engine::TweenSystem& tweens = engine::TweenSystem::of(obj->engine());
    engine::Weak<engine::Node> icon = obj;
    // Move and shrink run side by side for 0.5 seconds, and the move's completion alone removes
    // the icon. The shrink ends at 0.005, half the icon's resting scale on the map.
    tweens.move(obj, target->position(), 0.5f)
        .setEase(engine::Ease::InSine)
        .onComplete([this, icon, Ftime, popOut, bAddMask, type, bclose] {
            if (engine::Node* n = icon.get()) DesyOnComplete(n, Ftime, popOut, bAddMask, type, bclose);
        });
    tweens.scale(obj, engine::Vec3{0.005f, 0.005f, 0.005f}, 0.5f).setEase(engine::Ease::InSine);
    // All four corners are raised, not just the target, because the other rewards of the call may
    // be heading for a different one.
    UpObjCanvas(map.TopRightObj);
    UpObjCanvas(map.TopLeftObj);
    UpObjCanvas(map.TopCenterObj);
    UpObjCanvas(map.DownLeftOtherObj);
}

// Removes one icon, whether it flew or not. The item that made the backdrop also schedules the
// backdrop's removal, and the closing item refreshes the wallet and lets the flag drop.
void RewardPopOut::DesyOnComplete(engine::Node* obj, float /*Ftime*/, PopOutRef popOut, bool bAddMask,
                                     int /*type*/, bool bclose) {
    engine::Log::info("DesyOnComplete-2bclose = ", trueFalse(bclose));
    engine::Engine& eng = obj->engine();
    if (bAddMask) {
        // The first item gets here before its siblings are done, and they stand under the same
        // backdrop, so the backdrop has to wait for them. Four rewards give 4 * 0.5 + 0.6 = 2.6
        // seconds; the fourth icon appears only 1.4 seconds after the first.
        if (engine::Node* backdrop = popOut->backdrop.get())
            eng.destroy(backdrop, static_cast<float>(popOut->count) * 0.5f + 0.6f);
        engine::Log::info("DesyOnComplete-3bclose = ", trueFalse(bclose));
    }
    if (engine::Node* label = numText(obj)) label->setActive(true);
    eng.destroy(obj, 0.2f);
    if (bclose) {
        engine::Log::info("DesyOnComplete-4bclose = ", trueFalse(bclose));
        if (PayManager* wallet = PayManager::action.get()) wallet->LoadGold(1);
        service_.startRoutine(DelCanvase(0.5f));
    }
}

// Clears the flag half a second after the closing item. On the flower screen outside a level it
// leaves the flag as it stands.
engine::Routine RewardPopOut::DelCanvase(float dtime) {
    co_await engine::wait(dtime);
    if (FlowerScreen::IsUp() && !inLevel()) co_return;
    DataManager::Instance().bbeibaoFlay = false;
}

void RewardPopOut::UpObjCanvas(engine::Node* obj) {
    // A node that already has a canvas keeps it and its order, so a second pop-out adds nothing
    // new.
    if (!obj || obj->getComponent<engine::ui::Canvas>()) return;
    giveCanvas(obj, 9001);
}

// Removes whichever canvas the node carries, not just one added by UpObjCanvas, so it suits only
// nodes that had none of their own.
void RewardPopOut::DownObjCanvas(engine::Node* obj) {
    if (!obj) return;
    if (auto* canvas = obj->getComponent<engine::ui::Canvas>()) obj->engine().destroy(canvas);
}

// ------------------------------------------------------------------ hearts

void RewardPopOut::BuyLove(engine::Node* starObj, bool bover) {
    // Successive calls queue their hearts 0.3 seconds apart through the shared static time: 0.01,
    // 0.31, 0.61 and so on. The call with bover set marks the last heart, whose routine sets the
    // time back to 0.
    BaseUIAnimation::iLoverTime = BaseUIAnimation::iLoverTime == 0 ? 0.01f : BaseUIAnimation::iLoverTime + 0.3f;
    service_.startRoutine(IEBuyLove(starObj, BaseUIAnimation::iLoverTime, bover));
}

engine::Routine RewardPopOut::IEBuyLove(engine::Weak<engine::Node> starObj, float time, bool bover) {
    co_await engine::wait(time);
    // A heart that has gone is skipped, but the last one's routine still resets the time and
    // closes the window.
    if (engine::Node* heart = starObj.get()) {
        engine::TweenSystem& tweens = engine::TweenSystem::of(heart->engine());
        heart->setActive(true);
        tweens.localMoveY(heart, 10, 0.2f).setEase(engine::Ease::InOutSine);
        // The delay equals the rise's duration, so the fall starts where the rise ends.
        tweens.localMoveY(heart, 0, 0.2f).setEase(engine::Ease::InSine).setDelay(0.2f);
        // Starts from nothing so that the beat can grow the heart to 1.5, 0.7 and then 1, taking
        // 0.56 seconds in all.
        heart->setLocalScale({0, 0, 0});
        engine::Sequence& beat = tweens.sequence();
        beat.append(tweens.scale(heart, engine::Vec3{1.5f, 1.5f, 0}, 0.2f).setEase(engine::Ease::OutSine));
        beat.append(tweens.scale(heart, engine::Vec3{0.7f, 0.7f, 0}, 0.18f).setEase(engine::Ease::InSine));
        beat.append(tweens.scale(heart, engine::Vec3{1, 1, 0}, 0.18f).setEase(engine::Ease::OutSine));
        beat.setTarget(heart);
        if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_life", true, 300);
    }
    if (!bover) co_return;
    // Slightly longer than the 0.56 second beat, so the last heart has settled before the window
    // closes.
    co_await engine::wait(0.65);
    BaseUIAnimation::iLoverTime = 0;
    // The window may have gone while the hearts played.
    if (CloseLivesUI) CloseLivesUI(false);
}
