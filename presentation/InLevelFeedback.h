#pragma once
// In-level feedback: the floating scores, the combo banner, the extra-bubbles
// tip, the goal and counter pulses, the friend ranking's overtake, the styled
// in-level texts and the booster breathing.
//
// BaseUIAnimation keeps these operations under the same names and hands each
// call here; what each one does is written beside it there.
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Node;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

class BaseUIAnimation;

class InLevelFeedback {
public:
    explicit InLevelFeedback(BaseUIAnimation& service) : service_(service) {}

    // The in-level display's shots counter, which the level fills when it
    // registers (the display lives above the presentation); null until then.
    static inline engine::Node* (*BubbleCountText)() = nullptr;

    void BubbleScore(engine::Node* obj, bool isMutong);
    void BubbleScoreNumber(engine::Node* obj, bool isMuTong);
    void DescObj(engine::Node* obj);
    void ComboMoveAni(engine::Node* ComboObj);
    void HideCombo(engine::Node* obj);
    void ShowTipBubbleObj(engine::Node* obj, engine::Node* NumberObj);
    void number10(engine::Node* NumberObj);
    void HideTipBubbleObj(engine::Node* obj);
    void MubiaoIconAni(engine::Node* obj);
    void MubiaoIconAniFly2(engine::Node* obj);
    void Bubble_5();
    void Bubble_anim(engine::Node* obj);
    void Bubble_10();
    void FaceBookRankAni(engine::Node* PanelObj1, engine::Node* PanelObj2, engine::Node* okbtnObj,
                         engine::Node* sharebtnObj);
    void btnshow(engine::Node* okbtnObj, engine::Node* sharebtnObj);
    void ShowGameText(int iType, engine::ui::Text* objText);
    engine::Routine IEColor(engine::Weak<engine::ui::Text> _Text, float time, engine::Weak<engine::Node> obj,
                            int iTypeID);
    void HideShowGameText(engine::Node* obj);
    void PlaySkillAni(engine::Node* obj);
    void PlaySkillAniClose(engine::Node* obj);

private:
    BaseUIAnimation& service_;
};
