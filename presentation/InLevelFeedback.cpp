// In-level feedback: the floating scores, the combo banner, the extra-bubbles
// tip, the goal and counter pulses, the friend ranking's overtake, the styled
// in-level texts and the booster breathing.
#include "presentation/InLevelFeedback.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/InLevelDisplay.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/ComboBannerWatch.h"
#include "presentation/FeedbackPulse.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/localisation/StyleColor.h"

namespace {

using engine::Ease;
using engine::Vec3;

// Dereferences n at once, so each caller tests its node for null first.
engine::TweenSystem& tweensOf(engine::Node* n) { return engine::TweenSystem::of(n->engine()); }

// Uniform on all three axes, z included, unlike the pops above and below, whose targets have z =
// 0.
Vec3 all(float s) { return {s, s, s}; }

// The pop of a styled text of kinds 1, 2, 7 and 8: tall, wide, narrow, at rest.
void stretchPop(engine::Node* obj) {
    engine::TweenSystem& t = tweensOf(obj);
    obj->setLocalScale({0.5f, 0.8f, 0});
    // The four appended steps run one after another: 0.3 + 0.2 + 0.1 + 0.1, so the text is at rest
    // after 0.7 s, well before the 1.5 s at which the fade of these kinds begins.
    engine::Sequence& s = t.sequence();
    s.append(t.scale(obj, Vec3{0.8f, 1.6f, 0}, 0.3f).setEase(Ease::InOutSine));
    s.append(t.scale(obj, Vec3{1.2f, 0.9f, 0}, 0.2f).setEase(Ease::InOutSine));
    s.append(t.scale(obj, Vec3{0.7f, 1.2f, 0}, 0.1f).setEase(Ease::InSine));
    s.append(t.scale(obj, Vec3{1, 1, 0}, 0.1f).setEase(Ease::OutSine));
    s.setTarget(obj);
}

// The pop of a floating score and of the styled texts 3 to 6: from nothing,
// tall, wide, at rest, then a rise to endY.
engine::Sequence& popAndRise(engine::Node* obj, float delay, float endY, float rise) {
    engine::TweenSystem& t = tweensOf(obj);
    // Zero scale keeps the label unseen through the opening delay. The pop then takes 0.08 + 0.08
    // + 0.03 s and the pause 0.15 s, so the rise starts 0.34 s after the delay ends;
    // BubbleScoreNumber's fade delays depend on that sum.
    obj->setLocalScale({0, 0, 0});
    engine::Sequence& s = t.sequence();
    s.appendInterval(delay);
    s.append(t.scale(obj, Vec3{0.5f, 2, 0}, 0.08f).setEase(Ease::InSine));
    s.append(t.scale(obj, Vec3{1.2f, 0.9f, 0}, 0.08f).setEase(Ease::OutSine));
    s.append(t.scale(obj, Vec3{1, 1, 0}, 0.03f).setEase(Ease::OutSine));
    s.appendInterval(0.15f);
    s.append(t.localMoveY(obj, endY, rise).setEase(Ease::InSine));
    s.setTarget(obj);
    // Returned so that the caller can hang its own completion on the whole run.
    return s;
}

// Jumps to 1.6, swells to 2, dips to 0.5 and settles at `rest`, in 0.49 s. The caller chooses
// `rest` because not every goal icon ends at full size.
void goalPulse(engine::Node* obj, float rest) {
    if (!obj) return;
    engine::TweenSystem& t = tweensOf(obj);
    obj->setLocalScale({1.6f, 1.6f, 0});
    engine::Sequence& s = t.sequence();
    s.append(t.scale(obj, Vec3{2, 2, 0}, 0.13f).setEase(Ease::InOutSine));
    s.append(t.scale(obj, Vec3{0.5f, 0.5f, 0}, 0.18f).setEase(Ease::OutSine));
    s.append(t.scale(obj, Vec3{rest, rest, 0}, 0.18f).setEase(Ease::OutSine));
    s.setTarget(obj);
}

// Null both before the hook is set and when the hook itself returns null, so callers test the
// result each time.
engine::Node* bubbleCounter() { return InLevelFeedback::BubbleCountText ? InLevelFeedback::BubbleCountText() : nullptr; }

// The styled in-level texts by kind: how each enters, what burst goes with it,
// and when its colours start to fade (negative: never).
enum class TextEntry { StretchPop, PopAndRise, SettleAndRise, Grow };
enum class TextBurst { None, Fire, Ribbon };
struct GameTextKind {
    TextEntry entry;
    TextBurst burst;
    float fadeAfter;
};
// Indexed by kind minus one: kind 1 is row 0 and kind 10 is row 9. A new kind goes at the end,
// with the array size raised, or the later kinds shift; IEColor's style keys use the same numbers.
constexpr std::array<GameTextKind, 10> kGameTexts{{
    {TextEntry::StretchPop, TextBurst::Fire, 1.5f},      // 1
    {TextEntry::StretchPop, TextBurst::Ribbon, 1.5f},    // 2
    {TextEntry::PopAndRise, TextBurst::None, 1},         // 3
    {TextEntry::PopAndRise, TextBurst::None, 1},         // 4
    {TextEntry::PopAndRise, TextBurst::None, 1},         // 5
    {TextEntry::PopAndRise, TextBurst::None, 1},         // 6
    {TextEntry::StretchPop, TextBurst::None, 1.5f},      // 7
    {TextEntry::StretchPop, TextBurst::None, 1.5f},      // 8
    {TextEntry::SettleAndRise, TextBurst::None, 1.5f},   // 9
    {TextEntry::SettleAndRise, TextBurst::None, 1.5f},   // 10
}};
// Used for every kind outside 1 to 10. The negative fadeAfter means IEColor is never started for
// it.
constexpr GameTextKind kOtherGameText{TextEntry::Grow, TextBurst::None, -1};

// The pieces are views into `text`, so the caller's string must outlive them. Empty pieces are
// kept: "a||b" gives three, and an empty text gives one empty piece.
std::vector<std::string_view> splitBars(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    // Runs one past the last character so that the end of the text closes the final piece as a bar
    // would; "x|y" is cut at i = 1 and again at i = 3.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '|') {
            out.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    return out;
}

}  // namespace

// ------------------------------------------------------------------ floating scores

void InLevelFeedback::BubbleScore(engine::Node* obj, bool isMutong) {
    if (!obj) return;
    Vec3 p = obj->localPosition();
    // Both cases climb half a unit: here from the label's own height, in the bucket case from
    // -3.75 to -3.25.
    float delay = 0.35f, endY = p.y + 0.5f;
    if (isMutong) {
        // The label stands under the camera: the bucket line, wherever the bucket is.
        p.y = -3.75f;
        // The new height has to be written before the animation starts, because popAndRise only
        // moves the label at its end and would otherwise pop it at the old place.
        obj->setLocalPosition(p);
        delay = 0.05f;
        endY = -3.25f;
    }
    // Weak references, since the service or the label may be gone by the time the sequence
    // completes.
    engine::Weak<BaseUIAnimation> self = &service_;
    engine::Weak<engine::Node> ref = obj;
    popAndRise(obj, delay, endY, 1).onComplete([self, ref] {
        if (BaseUIAnimation* s = self.get()) s->DescObj(ref.get());
    });
}

void InLevelFeedback::BubbleScoreNumber(engine::Node* obj, bool isMuTong) {
    if (!obj) return;
    auto* digit = obj->getComponent<engine::Graphic>();
    if (!digit) {
        engine::Log::warning("BaseUIAnimation.BubbleScoreNumber: \"", obj->name(), "\" has nothing to fade");
        return;
    }
    // Begins with the rise of popAndRise: the delay given by BubbleScore plus 0.34 s of pop and
    // pause, 0.35 + 0.34 = 0.69 or 0.05 + 0.34 = 0.39. Rise and fade both last 1 s, so they also
    // end together. Change one set of timings and the other must follow.
    tweensOf(obj).fade(digit, 0, 1).setEase(Ease::OutSine).setDelay(isMuTong ? 0.39f : 0.69f);
}

void InLevelFeedback::DescObj(engine::Node* /*obj*/) {}

// ------------------------------------------------------------------ combo banner

void InLevelFeedback::ComboMoveAni(engine::Node* ComboObj) {
    // One banner at a time: a combo arriving while the flag is up is dropped, not queued. The flag
    // is lowered by HideCombo at the end of the slide, or by the watch if the banner is destroyed
    // first.
    if (!ComboObj || service_.bComboObj) return;
    service_.bComboObj = true;
    // The banner is reused from combo to combo, so an existing watch is taken up again instead of
    // adding another at each slide.
    auto* watch = ComboObj->getComponent<ComboBannerWatch>();
    if (!watch) watch = ComboObj->addComponent<ComboBannerWatch>();
    watch->service = &service_;

    // Read before the slide starts and used again as its last target, so the banner ends where it
    // began and the next combo measures from the same place.
    const float x0 = ComboObj->localPosition().x;
    ComboObj->setActive(true);
    engine::TweenSystem& t = tweensOf(ComboObj);
    engine::Sequence& slide = t.sequence();
    // Out by 252 in 0.2 s, back 10 to settle at 0.3 s, held until 1.0 s, then home by 1.2 s. The
    // insert times are absolute within the sequence, so the gap between them is the hold.
    slide.append(t.localMoveX(ComboObj, x0 - 252, 0.2f));
    slide.insert(0.2f, t.localMoveX(ComboObj, x0 - 242, 0.1f));
    slide.insert(1.0f, t.localMoveX(ComboObj, x0, 0.2f));
    slide.setTarget(ComboObj);
    engine::Weak<BaseUIAnimation> self = &service_;
    engine::Weak<engine::Node> ref = ComboObj;
    slide.onComplete([self, ref] {
        if (BaseUIAnimation* s = self.get()) s->HideCombo(ref.get());
    });
}

// The flag is lowered even when the banner is null, otherwise no later combo would get past the
// test in ComboMoveAni.
void InLevelFeedback::HideCombo(engine::Node* obj) {
    if (obj) obj->setActive(false);
    service_.bComboObj = false;
}

// ------------------------------------------------------------------ extra-bubbles tip

void InLevelFeedback::ShowTipBubbleObj(engine::Node* obj, engine::Node* NumberObj) {
    if (!obj) return;
    const float x0 = obj->localPosition().x;
    obj->setActive(true);
    // Runs beside the slide as a chain of its own; a null NumberObj only means the tip slides
    // without a pulse.
    number10(NumberObj);
    engine::TweenSystem& t = tweensOf(obj);
    engine::Sequence& slide = t.sequence();
    // The same shape as the combo slide but to the other side and longer: overshoot to 326, settle
    // at 316 by 0.3 s, hold until 2.5 s, home at 2.7 s.
    slide.append(t.localMoveX(obj, x0 + 326, 0.2f));
    slide.insert(0.2f, t.localMoveX(obj, x0 + 316, 0.1f));
    slide.insert(2.5f, t.localMoveX(obj, x0, 0.2f));
    slide.setTarget(obj);
    engine::Weak<BaseUIAnimation> self = &service_;
    engine::Weak<engine::Node> ref = obj;
    slide.onComplete([self, ref] {
        if (BaseUIAnimation* s = self.get()) s->HideTipBubbleObj(ref.get());
    });
}

// One 0.6 s round, up to 1.5 and back to 1, whose completion calls this method again. The chain
// has no count or end condition: it goes on until the round is killed or the service or the number
// is gone.
void InLevelFeedback::number10(engine::Node* NumberObj) {
    if (!NumberObj) return;
    FeedbackPulse& pulse = FeedbackPulse::Restart(*NumberObj);
    engine::TweenSystem& t = tweensOf(NumberObj);
    engine::Sequence& round = t.sequence();
    round.append(t.scale(NumberObj, Vec3{1.5f, 1.5f, 1}, 0.3f).setEase(Ease::InOutSine));
    round.insert(0.3f, t.scale(NumberObj, Vec3{1, 1, 1}, 0.3f).setEase(Ease::InOutSine));
    round.setTarget(NumberObj);
    engine::Weak<BaseUIAnimation> self = &service_;
    engine::Weak<engine::Node> ref = NumberObj;
    round.onComplete([self, ref] {
        if (BaseUIAnimation* s = self.get()) s->number10(ref.get());
    });
    // Stored so that the next Restart can find this round and stop it; a round left out of the
    // record could end up running beside a second chain.
    pulse.round = &round;
}

void InLevelFeedback::HideTipBubbleObj(engine::Node* obj) {
    if (obj) obj->setActive(false);
}

// ------------------------------------------------------------------ goal icons

void InLevelFeedback::MubiaoIconAni(engine::Node* obj) { goalPulse(obj, 1); }

// The same pulse as MubiaoIconAni, but it comes to rest at 0.7 of full scale.
void InLevelFeedback::MubiaoIconAniFly2(engine::Node* obj) { goalPulse(obj, 0.7f); }

// ------------------------------------------------------------------ low-bubble warning

void InLevelFeedback::Bubble_5() {
    // Entry to the warning: puts the counter at 0.01, the scale that all three counter methods
    // treat as rest, and only then lets Bubble_anim start its rounds from there.
    engine::Node* counter = bubbleCounter();
    if (!counter) return;
    engine::Weak<BaseUIAnimation> self = &service_;
    engine::Weak<engine::Node> ref = counter;
    tweensOf(counter).scale(counter, all(0.01f), 0.01f).onComplete([self, ref] {
        if (BaseUIAnimation* s = self.get()) s->Bubble_anim(ref.get());
    });
}

void InLevelFeedback::Bubble_anim(engine::Node* obj) {
    if (!obj) return;
    // Tested at the start of each round, which is how the warning ends: if the count goes from 5
    // to 8 during a round, that round finishes, then Bubble_10 eases the counter to rest and no
    // new round is made.
    if (LevelManager::Instance().iBubbleCount >= 6) {
        Bubble_10();
        return;
    }
    FeedbackPulse& pulse = FeedbackPulse::Restart(*obj);
    engine::TweenSystem& t = tweensOf(obj);
    engine::Sequence& round = t.sequence();
    round.append(t.scale(obj, all(0.016f), 0.3f).setEase(Ease::InOutSine));
    // Starts as the swell ends, giving a round of 0.7 s; that is also the longest a risen count
    // waits to be noticed.
    round.insert(0.3f, t.scale(obj, all(0.01f), 0.4f).setEase(Ease::InOutSine));
    round.setTarget(obj);
    engine::Weak<BaseUIAnimation> self = &service_;
    engine::Weak<engine::Node> ref = obj;
    round.onComplete([self, ref] {
        if (BaseUIAnimation* s = self.get()) s->Bubble_anim(ref.get());
    });
    pulse.round = &round;
}

void InLevelFeedback::Bubble_10() {
    engine::Node* counter = bubbleCounter();
    if (!counter) return;
    // Fetches the counter through the hook and not from Bubble_anim's argument, so it can also be
    // called alone.
    tweensOf(counter).scale(counter, all(0.01f), 0.3f);
}

// ------------------------------------------------------------------ friend ranking

void InLevelFeedback::FaceBookRankAni(engine::Node* PanelObj1, engine::Node* PanelObj2, engine::Node* okbtnObj,
                                      engine::Node* sharebtnObj) {
    // Both rows are required because each has its own path; the two buttons are optional and
    // tested wherever they are used.
    if (!PanelObj1 || !PanelObj2) {
        engine::Log::error("BaseUIAnimation.FaceBookRankAni: a ranking row is missing");
        return;
    }
    // Taken before anything moves: every target below is absolute and computed from these two
    // starting points.
    const Vec3 p1 = PanelObj1->localPosition(), p2 = PanelObj2->localPosition();
    if (sharebtnObj) sharebtnObj->setActive(false);
    if (okbtnObj) okbtnObj->setActive(false);
    engine::TweenSystem& t = tweensOf(PanelObj1);
    for (engine::Node* row : {PanelObj1, PanelObj2}) {
        if (engine::Node* arrow = row->findChild("jiantou"))
            if (auto* image = arrow->getComponent<engine::ui::Image>())
                t.fade(image, 0, 1).setEase(Ease::OutSine).setDelay(1.7f);
        // Made together, so the last one made is the one that shows.
        t.scale(row, all(1), 0.2f).setDelay(0.5f);
        t.scale(row, all(0.5f), 0.5f).setDelay(0.5f);
        t.scale(row, all(1), 0.5f).setDelay(0.5f);
        row->setActive(true);
    }
    // Two hundredths of the screen width, used as the final local x of both rows; a width of 1000
    // gives 20.
    const float edge = 0.02f * static_cast<float>(service_.node().engine().platform().screenWidth);

    // After a 0.5 s wait the first row swings 100 up, drops to 90 below its start, then moves
    // sideways to the edge, finishing at 2.3 s.
    engine::Sequence& up = t.sequence();
    up.appendInterval(0.5f);
    up.append(t.localMove(PanelObj1, {p1.x - 10, p1.y + 100, 0}, 0.5f));
    up.append(t.localMove(PanelObj1, {p1.x, p1.y - 90, 0}, 0.8f));
    up.append(t.localMove(PanelObj1, {edge, p1.y - 90, 0}, 0.5f));
    up.setTarget(PanelObj1);

    // The mirror of the first path with the same timings: 100 down, then 260 above the start, then
    // to the edge. Since both sequences last 2.3 s, the completion of this one alone is enough to
    // bring in the buttons.
    engine::Sequence& down = t.sequence();
    down.appendInterval(0.5f);
    down.append(t.localMove(PanelObj2, {p2.x + 10, p2.y - 100, 0}, 0.5f));
    down.append(t.localMove(PanelObj2, {p2.x, p2.y + 260, 0}, 0.8f));
    down.append(t.localMove(PanelObj2, {edge, p2.y + 260, 0}, 0.5f));
    down.setTarget(PanelObj2);
    engine::Weak<BaseUIAnimation> self = &service_;
    engine::Weak<engine::Node> ok = okbtnObj, share = sharebtnObj;
    down.onComplete([self, ok, share] {
        if (BaseUIAnimation* s = self.get()) s->btnshow(ok.get(), share.get());
    });
}

void InLevelFeedback::btnshow(engine::Node* okbtnObj, engine::Node* sharebtnObj) {
    for (engine::Node* button : {okbtnObj, sharebtnObj})
        if (button) {
            // Shrunk before being activated, so a button never shows at full size ahead of its
            // pop.
            button->setLocalScale({0, 0, 0});
            button->setActive(true);
        }
    if (sharebtnObj) {
        engine::TweenSystem& t = tweensOf(sharebtnObj);
        // Share pops first, to 1.2 by 0.3 s and to 1 by 0.4 s. The other button follows from 0.7 s
        // to 1.1 s; each second step is delayed until its first has ended.
        t.scale(sharebtnObj, all(1.2f), 0.3f);
        t.scale(sharebtnObj, all(1), 0.1f).setDelay(0.3f);
    }
    if (okbtnObj) {
        engine::TweenSystem& t = tweensOf(okbtnObj);
        t.scale(okbtnObj, all(1.2f), 0.3f).setDelay(0.7f);
        t.scale(okbtnObj, all(1), 0.1f).setDelay(1);
    }
}

// ------------------------------------------------------------------ styled in-level texts

void InLevelFeedback::ShowGameText(int iType, engine::ui::Text* objText) {
    engine::Log::info("ShowGameText!!");
    if (!objText) return;
    engine::Node* obj = &objText->node();
    obj->setActive(true);
    // The range is tested before the subtraction, so 0, negative numbers and 11 upwards take the
    // fallback and never reach the array.
    const GameTextKind& kind =
        iType >= 1 && iType <= static_cast<int>(kGameTexts.size()) ? kGameTexts[static_cast<std::size_t>(iType - 1)]
                                                                   : kOtherGameText;
    engine::TweenSystem& t = tweensOf(obj);
    switch (kind.entry) {
        case TextEntry::StretchPop: stretchPop(obj); break;
        case TextEntry::PopAndRise: popAndRise(obj, 0.35f, obj->localPosition().y + 0.5f, 1.5f); break;
        case TextEntry::SettleAndRise: {
            obj->setLocalScale({0.5f, 0.5f, 0});
            // Rises to a fixed local height of 0.3, not by an offset as PopAndRise does. It stands
            // outside the sequence, whose scale steps end at 0.35 s, and runs from 0.5 s to 2 s.
            t.localMoveY(obj, 0.3f, 1.5f).setEase(Ease::InSine).setDelay(0.5f);
            engine::Sequence& s = t.sequence();
            s.append(t.scale(obj, Vec3{0.5f, 2, 0}, 0.1f).setEase(Ease::InSine));
            s.append(t.scale(obj, Vec3{1.2f, 0.9f, 0}, 0.15f).setEase(Ease::OutSine));
            s.append(t.scale(obj, Vec3{1, 1, 0}, 0.1f).setEase(Ease::OutSine));
            s.setTarget(obj);
            break;
        }
        case TextEntry::Grow: {
            engine::Weak<BaseUIAnimation> self = &service_;
            engine::Weak<engine::Node> ref = obj;
            t.scale(obj, Vec3{0.8f, 0.8f, 1}, 5).setEase(Ease::InOutSine).onComplete([self, ref] {
                if (BaseUIAnimation* s = self.get()) s->HideShowGameText(ref.get());
            });
            break;
        }
    }

    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(obj->engine());
    InLevelDisplay* display = InLevelDisplay::Get();
    if (kind.burst == TextBurst::Fire) {
        // The fire needs no in-level display: without one it still burns at the text's position,
        // just not under the display's parent. The ribbon is created under the display, so it is
        // skipped with a warning when there is none.
        if (engine::Node* fire = templates.instantiate(service_.fireTip)) {
            fire->setPosition(obj->position());
            if (display) fire->setParent(display->node().parent(), true);
            obj->engine().destroy(fire, 5);
        }
    } else if (kind.burst == TextBurst::Ribbon) {
        if (!display) {
            engine::Log::warning("BaseUIAnimation.ShowGameText: no in-level display for the ribbon");
        } else if (engine::Node* ribbon = templates.instantiate(service_.caidai, &display->node())) {
            // Only x and y follow the text; the depth is fixed. These are the text's local
            // coordinates, reused as local ones under the display.
            const Vec3 at = obj->localPosition();
            ribbon->setLocalPosition({at.x, at.y, 2600});
            obj->engine().destroy(ribbon, 5);
        }
    }
    // The routine runs on the service, not on the text, so it can outlive the text; IEColor
    // therefore takes weak references.
    if (kind.fadeAfter >= 0) service_.startRoutine(IEColor(objText, kind.fadeAfter, obj, iType));
}

engine::Routine InLevelFeedback::IEColor(engine::Weak<engine::ui::Text> _Text, float time,
                                         engine::Weak<engine::Node> /*obj*/, int iTypeID) {
    co_await engine::wait(time);
    // Kind 3 looks up "KillBubble3"; the number is the one given to ShowGameText, not the table
    // index.
    const std::string key = "KillBubble" + std::to_string(iTypeID);
    const std::string* cell = DataManager::Instance().dDataLanguageStyle.find(key, "Color");
    if (!cell) {
        engine::Log::error("BaseUIAnimation.IEColor: the style table has no \"Color\" of \"", key, "\"");
        co_return;
    }
    // Expects at least three pieces, "x|top|bottom", and ignores the first. The views point into
    // the table's cell and are parsed into plain values here, so none of them is needed after the
    // waits below.
    const std::vector<std::string_view> items = splitBars(*cell);
    const auto top = items.size() >= 3 ? ParseStyleColor(items[1]) : std::nullopt;
    const auto bottom = items.size() >= 3 ? ParseStyleColor(items[2]) : std::nullopt;
    if (!top || !bottom) {
        engine::Log::error("BaseUIAnimation.IEColor: the \"Color\" of \"", key, "\" is not two colours: ", *cell);
        co_return;
    }
    // Only a warning: the loop still runs, because the text may have an Outline to fade.
    if (engine::ui::Text* text = _Text.get(); text && !text->node().getComponent<Gradient>())
        engine::Log::warning("BaseUIAnimation.IEColor: \"", text->node().name(), "\" has no Gradient to fade");
    float f = 1;
    // Thirty-four steps: f falls by 0.03 to about 0.01 after 33, and the last takes it to about
    // -0.02, which the clamp turns into 0. The text thus ends fully transparent and not at a faint
    // remainder.
    while (f > 0) {
        f -= 0.03f;
        // Fetched again after every wait, since the text may be destroyed in between; a pointer
        // kept from the previous step could dangle.
        engine::ui::Text* text = _Text.get();
        if (!text) co_return;
        const float level = std::clamp(f, 0.0f, 1.0f);
        const std::uint8_t alpha = StyleChannel(static_cast<double>(level) * 255.0);
        if (auto* gradient = text->node().getComponent<Gradient>()) {
            // The table's colours replace the gradient's own from the first step on, and only the
            // alpha changes between steps.
            gradient->topColor = *top;
            gradient->topColor.a = alpha;
            gradient->bottomColor = *bottom;
            gradient->bottomColor.a = alpha;
        }
        // The outline takes the level as a fraction from 0 to 1, while the gradient's alpha is the
        // same level scaled to 255.
        if (auto* outline = text->node().getComponent<engine::ui::Outline>()) outline->effectColor = {1, 1, 1, level};
        co_await engine::wait(0.01);
    }
}

void InLevelFeedback::HideShowGameText(engine::Node* /*obj*/) {}

// ------------------------------------------------------------------ booster breathing

void InLevelFeedback::PlaySkillAni(engine::Node* obj) {
    if (!obj) return;
    // Swells and shrinks without end, 0.3 s each way, so it needs PlaySkillAniClose to stop it.
    tweensOf(obj).scale(obj, all(1.1f), 0.3f).setEase(Ease::InOutSine).setLoops(engine::Tween::kInfinite,
                                                                                 engine::LoopType::Yoyo);
}

void InLevelFeedback::PlaySkillAniClose(engine::Node* obj) {
    engine::Log::info("PlaySkillAniClose");
    // Kills by object, so no handle to the breathing tween has to be kept. The scale is not set
    // back here.
    if (obj) tweensOf(obj).kill(obj);
}
