/*
 * Gives callers one object to talk to while the work is done in six helper members, each built
 * with a reference to this object and living exactly as long as it does. Calls pass their
 * arguments on unchanged, and routines are handed back to the caller as the helper made them.
 * Plain calls take raw node pointers, while routines take weak handles, because a node may be
 * destroyed between two of their steps. The code that does more than forward is the reset of the
 * statics and the claiming of `action`, through which other code finds the service.
 */
#include "presentation/BaseUIAnimation.h"

#include <utility>

#include "core/Singleton.h"

// Covers the static members only. Fields of a living object, such as MyFontAsset, bbtnDown and
// propNum, keep their values. A new static member needs a line here with the same value as its
// initialiser in the header, or one test's state leaks into the next.
void BaseUIAnimation::ResetStatics() {
    // Empties the handle without destroying the object, so a service that is still alive can no
    // longer be found through it.
    action = nullptr;
    // Reset together with LanguageTp: lookups read this column name, while LoadLanguage derives it
    // from LanguageTp, so the two must agree.
    Language = "English";
    LanguageTp = LanguageType::English;
    btnAnimationTime = 0.03f;
    // The gate has to start open, because ClickThen ignores clicks while it is shut.
    bClickButton = true;
    iLoverTime = 0;
    // With no rule set, BuyLiveSale answers false, so a level start is not replaced by the lives
    // panel.
    BuyLiveSaleRule = nullptr;
}

// ------------------------------------------------------------------ creation

void BaseUIAnimation::awake() {
    // A later copy of the first scene finds the service already there and goes.
    publishPersistent(this, action);
}

// A second chance to claim the slot, for instance when ResetStatics ran after awake. A service
// already in the slot is left there, so a later copy cannot take over.
void BaseUIAnimation::start() {
    if (!action) action = this;
}

// ------------------------------------------------------------------ screen furniture (ScreenFurniture)

void BaseUIAnimation::OpenSettingPanelUI(engine::Node* obj, engine::Node* bgmaskNode) {
    // The parameter is not called bgmask here because the class has a string member of that name,
    // the backdrop's template path, which it would hide.
    furniture_.OpenSettingPanelUI(obj, bgmaskNode);
}
void BaseUIAnimation::OpenSettingPanelUIMask(engine::Node* bgmaskNode) { furniture_.OpenSettingPanelUIMask(bgmaskNode); }
void BaseUIAnimation::CloseSettingPanelUI(engine::Node* obj) { furniture_.CloseSettingPanelUI(obj); }
void BaseUIAnimation::MapShowSettingBtnUI(engine::Node* obj) { furniture_.MapShowSettingBtnUI(obj); }
void BaseUIAnimation::HideSettingBtnUI(engine::Node* obj) { furniture_.HideSettingBtnUI(obj); }
void BaseUIAnimation::ShowSettingBtnUI(engine::Node* obj) { furniture_.ShowSettingBtnUI(obj); }
void BaseUIAnimation::MoveHideSettingBtnUI(engine::Node* obj) { furniture_.MoveHideSettingBtnUI(obj); }
void BaseUIAnimation::MoveShowSettingBtnUI(engine::Node* obj) { furniture_.MoveShowSettingBtnUI(obj); }
void BaseUIAnimation::ShowPauseUI(engine::Node* obj) { furniture_.ShowPauseUI(obj); }
void BaseUIAnimation::HidePauseUI(engine::Node* obj) { furniture_.HidePauseUI(obj); }
engine::Routine BaseUIAnimation::IESetState() { return furniture_.IESetState(); }
// The weak handle is taken by value and moved on, so the routine has its own copy and does not
// depend on a variable of the caller that may be gone when it resumes.
engine::Routine BaseUIAnimation::SetPauseState(engine::Weak<engine::Node> obj) {
    return furniture_.SetPauseState(std::move(obj));
}
engine::Routine BaseUIAnimation::QuitGame(engine::Weak<engine::Node> obj) {
    return furniture_.QuitGame(std::move(obj));
}
void BaseUIAnimation::ShowDownUI1(engine::Node* obj) { furniture_.ShowDownUI1(obj); }
void BaseUIAnimation::ShowDownUI2(engine::Node* obj) { furniture_.ShowDownUI2(obj); }
void BaseUIAnimation::ShowTopUI(engine::Node* obj) { furniture_.ShowTopUI(obj); }
void BaseUIAnimation::HideDownUI1(engine::Node* obj) { furniture_.HideDownUI1(obj); }
void BaseUIAnimation::HideDownUI2(engine::Node* obj) { furniture_.HideDownUI2(obj); }
void BaseUIAnimation::HideTopUI(engine::Node* obj) { furniture_.HideTopUI(obj); }
void BaseUIAnimation::ShowLeftUI(engine::Node* obj) { furniture_.ShowLeftUI(obj); }
void BaseUIAnimation::HideLeftUI(engine::Node* obj) { furniture_.HideLeftUI(obj); }

// ------------------------------------------------------------------ window entry and close (WindowTransitions)

void BaseUIAnimation::StartAnimation(engine::Node* obj) { windows_.StartAnimation(obj); }
// The three neighbouring bools must keep this order, which IEEnd shares. Swapping two of them
// would still compile and would silently change what happens after the close.
void BaseUIAnimation::ReleaseAnimation(engine::Node* obj, EnumUIType enumUIType, bool bDouble, bool bOpenOther,
                                       bool bChangeScenes) {
    windows_.ReleaseAnimation(obj, enumUIType, bDouble, bOpenOther, bChangeScenes);
}
// Takes the window's type instead of its node, so no window object has to be passed through the
// wait for the close clip.
engine::Routine BaseUIAnimation::IEEnd(EnumUIType enumUIType, bool bDouble, bool bOpenOther, bool bChangeScenes) {
    return windows_.IEEnd(enumUIType, bDouble, bOpenOther, bChangeScenes);
}
engine::Routine BaseUIAnimation::maskFalse(engine::Weak<engine::Node> obj) {
    return windows_.maskFalse(std::move(obj));
}
void BaseUIAnimation::HieMohu() { windows_.HieMohu(); }
void BaseUIAnimation::ShowLoadingSceneUI(engine::Node* obj) { windows_.ShowLoadingSceneUI(obj); }
void BaseUIAnimation::HideLoadingSceneUI(engine::Node* obj) { windows_.HideLoadingSceneUI(obj); }

// ------------------------------------------------------------------ click gate and living buttons (ButtonTweens)

void BaseUIAnimation::CreateButton(engine::Node* obj, bool bAdEvent) { buttons_.CreateButton(obj, bAdEvent); }
void BaseUIAnimation::AddBtnEventTrigger(engine::Node* obj) { buttons_.AddBtnEventTrigger(obj); }
void BaseUIAnimation::ButtonPingpong(engine::Node* obj) { buttons_.ButtonPingpong(obj); }
void BaseUIAnimation::ButtonDown(engine::Node* obj) { buttons_.ButtonDown(obj); }
void BaseUIAnimation::ButtonPingpong2(engine::Node* obj) { buttons_.ButtonPingpong2(obj); }
void BaseUIAnimation::ButtonUp(engine::Node* obj) { buttons_.ButtonUp(obj); }
void BaseUIAnimation::ResetButton(engine::Node* obj) { buttons_.ResetButton(obj); }
void BaseUIAnimation::CreateButtonEvent(engine::Node* obj) { buttons_.CreateButtonEvent(obj); }
// Static, and sent to the helper's class rather than to buttons_, so a window can call it even
// when no service exists. `act` is moved because it may own captured state that need not be
// copied.
bool BaseUIAnimation::ClickThen(engine::Component& host, engine::Node* button, std::function<void()> act) {
    return ButtonTweens::ClickThen(host, button, std::move(act));
}
void BaseUIAnimation::ClickButton(engine::Node* obj) { buttons_.ClickButton(obj); }
engine::Routine BaseUIAnimation::SetClickState() { return buttons_.SetClickState(); }

// ------------------------------------------------------------------ reward pop-out and hearts (RewardPopOut)

void BaseUIAnimation::ShowProp(const std::vector<std::pair<int, int>>& rewards, engine::Node* anchor) {
    // The only virtual ShowProp. A subclass that overrides it catches grants made as a list of
    // pairs, but not direct calls to the other forms. Its override also hides those forms by name
    // unless it brings them in with a using declaration.
    rewards_.ShowProp(rewards, anchor);
}
void BaseUIAnimation::ShowProp(int type, int num, engine::Node* obj) { rewards_.ShowProp(type, num, obj); }
// Types and amounts alternate, so ShowProp(1, 5, 2, 3, obj) means 5 of type 1 and 3 of type 2. All
// are ints, and the compiler will not notice a type and an amount that changed places.
void BaseUIAnimation::ShowProp(int type1, int num1, int type2, int num2, engine::Node* obj) {
    rewards_.ShowProp(type1, num1, type2, num2, obj);
}
void BaseUIAnimation::ShowProp(int type1, int num1, int type2, int num2, int type3, int num3, engine::Node* obj) {
    rewards_.ShowProp(type1, num1, type2, num2, type3, num3, obj);
}
// The longest form with separate arguments; five or more rewards need one of the vector forms.
void BaseUIAnimation::ShowProp(int type1, int num1, int type2, int num2, int type3, int num3, int type4, int num4,
                               engine::Node* obj) {
    rewards_.ShowProp(type1, num1, type2, num2, type3, num3, type4, num4, obj);
}
// Here types and amounts come as two separate lists rather than as alternating arguments or pairs.
void BaseUIAnimation::ShowProp(const std::vector<int>& Ltype, const std::vector<int>& Lnum, engine::Node* obj) {
    rewards_.ShowProp(Ltype, Lnum, obj);
}
// popOut ties this icon to the backdrop and reward count of the ShowProp call it belongs to. It is
// moved on, so it must not be used here after the call.
void BaseUIAnimation::CreatAward(engine::Node* obj, int type, int num, engine::Vec3 pos, float fTime, bool bAddMask,
                                 bool bclose, PopOutRef popOut) {
    rewards_.CreatAward(obj, type, num, pos, fTime, bAddMask, bclose, std::move(popOut));
}
// Same arguments as CreatAward in the same order, except that the node is held weakly, since it
// may be destroyed before the routine resumes.
engine::Routine BaseUIAnimation::IECreatAward(engine::Weak<engine::Node> obj, int type, int num, engine::Vec3 pos,
                                              float fTime, bool bAddMask, bool bclose, PopOutRef popOut) {
    return rewards_.IECreatAward(std::move(obj), type, num, pos, fTime, bAddMask, bclose, std::move(popOut));
}
// The order differs from CreatAward: popOut comes before bAddMask, and type stands between the two
// bools. Because int and bool convert to each other silently, arguments copied over from a
// CreatAward call in the wrong order can still compile.
void BaseUIAnimation::HideBuy(engine::Node* obj, float Ftime, PopOutRef popOut, bool bAddMask, int type, bool bclose) {
    rewards_.HideBuy(obj, Ftime, std::move(popOut), bAddMask, type, bclose);
}
// Keeps the argument order of HideBuy, so the same values can be handed from one to the other
// without rearranging.
void BaseUIAnimation::DesyOnComplete(engine::Node* obj, float Ftime, PopOutRef popOut, bool bAddMask, int type,
                                     bool bclose) {
    rewards_.DesyOnComplete(obj, Ftime, std::move(popOut), bAddMask, type, bclose);
}
engine::Routine BaseUIAnimation::DelCanvase(float dtime) { return rewards_.DelCanvase(dtime); }
void BaseUIAnimation::UpObjCanvas(engine::Node* obj) { rewards_.UpObjCanvas(obj); }
void BaseUIAnimation::DownObjCanvas(engine::Node* obj) { rewards_.DownObjCanvas(obj); }
// Static like DisplayCount below, so both can be asked without a living service.
ResourceSprite BaseUIAnimation::GetAwardImgIcon(int index) { return RewardPopOut::GetAwardImgIcon(index); }
int BaseUIAnimation::DisplayCount(int type, int num) { return RewardPopOut::DisplayCount(type, num); }
void BaseUIAnimation::BuyLove(engine::Node* starObj, bool bover) { rewards_.BuyLove(starObj, bover); }
engine::Routine BaseUIAnimation::IEBuyLove(engine::Weak<engine::Node> starObj, float time, bool bover) {
    return rewards_.IEBuyLove(std::move(starObj), time, bover);
}

// ------------------------------------------------------------------ in-level feedback (InLevelFeedback)

void BaseUIAnimation::BubbleScore(engine::Node* obj, bool isMutong) { feedback_.BubbleScore(obj, isMutong); }
void BaseUIAnimation::BubbleScoreNumber(engine::Node* obj, bool isMuTong) {
    feedback_.BubbleScoreNumber(obj, isMuTong);
}
void BaseUIAnimation::DescObj(engine::Node* obj) { feedback_.DescObj(obj); }
void BaseUIAnimation::ComboMoveAni(engine::Node* ComboObj) { feedback_.ComboMoveAni(ComboObj); }
void BaseUIAnimation::HideCombo(engine::Node* obj) { feedback_.HideCombo(obj); }
void BaseUIAnimation::ShowTipBubbleObj(engine::Node* obj, engine::Node* NumberObj) {
    feedback_.ShowTipBubbleObj(obj, NumberObj);
}
void BaseUIAnimation::number10(engine::Node* NumberObj) { feedback_.number10(NumberObj); }
void BaseUIAnimation::HideTipBubbleObj(engine::Node* obj) { feedback_.HideTipBubbleObj(obj); }
void BaseUIAnimation::MubiaoIconAni(engine::Node* obj) { feedback_.MubiaoIconAni(obj); }
void BaseUIAnimation::MubiaoIconAniFly2(engine::Node* obj) { feedback_.MubiaoIconAniFly2(obj); }
void BaseUIAnimation::Bubble_5() { feedback_.Bubble_5(); }
void BaseUIAnimation::Bubble_anim(engine::Node* obj) { feedback_.Bubble_anim(obj); }
void BaseUIAnimation::Bubble_10() { feedback_.Bubble_10(); }
void BaseUIAnimation::FaceBookRankAni(engine::Node* PanelObj1, engine::Node* PanelObj2, engine::Node* okbtnObj,
                                      engine::Node* sharebtnObj) {
    feedback_.FaceBookRankAni(PanelObj1, PanelObj2, okbtnObj, sharebtnObj);
}
void BaseUIAnimation::btnshow(engine::Node* okbtnObj, engine::Node* sharebtnObj) {
    feedback_.btnshow(okbtnObj, sharebtnObj);
}
void BaseUIAnimation::ShowGameText(int iType, engine::ui::Text* objText) { feedback_.ShowGameText(iType, objText); }
// Text and node are held by separate weak handles, because either can disappear while the colours
// fade.
engine::Routine BaseUIAnimation::IEColor(engine::Weak<engine::ui::Text> _Text, float time,
                                         engine::Weak<engine::Node> obj, int iTypeID) {
    return feedback_.IEColor(std::move(_Text), time, std::move(obj), iTypeID);
}
void BaseUIAnimation::HideShowGameText(engine::Node* obj) { feedback_.HideShowGameText(obj); }
void BaseUIAnimation::PlaySkillAni(engine::Node* obj) { feedback_.PlaySkillAni(obj); }
void BaseUIAnimation::PlaySkillAniClose(engine::Node* obj) { feedback_.PlaySkillAniClose(obj); }

// ------------------------------------------------------------------ texts (LocalisedTexts)

void BaseUIAnimation::SetLanguageFont(std::string_view key, engine::ui::Text* text, std::string_view LEVELID,
                                      bool isMaxFont, bool isLoginData) {
    // The required isMaxFont argument is what separates this overload from the next. If it were
    // given a default, a call with three arguments would fit both and no longer compile.
    texts_.SetLanguageFont(key, text, LEVELID, isMaxFont, isLoginData);
}
// Chosen by leaving out the bools: SetLanguageFont(key, text, "") lands here, while
// SetLanguageFont(key, text, "", false) takes the plain text path above.
void BaseUIAnimation::SetLanguageFont(std::string_view key, engine::ui::Text* text, std::string_view LEVELID) {
    texts_.SetLanguageFont(key, text, LEVELID);
}
// Returns its own string, so the result stays valid after the language changes, but it does not
// follow that change.
std::string BaseUIAnimation::GetLanguage(std::string_view key) const { return texts_.GetLanguage(key); }
// Set LanguageTp before this call, since the column is taken from it; changing LanguageTp alone
// leaves lookups on the old column.
void BaseUIAnimation::LoadLanguage(std::optional<FontAsset> font) { texts_.LoadLanguage(std::move(font)); }
// Check the result before use: an index without a texture gives an empty optional, not an empty
// path.
std::optional<std::string> BaseUIAnimation::GetGameStyleColorTexture(int index) const {
    return texts_.GetGameStyleColorTexture(index);
}
void BaseUIAnimation::VerifyLocalPosition(engine::Node* obj, float x, float y) {
    texts_.VerifyLocalPosition(obj, x, y);
}
std::string_view BaseUIAnimation::ColumnOf(LanguageType type) { return LocalisedTexts::ColumnOf(type); }
// With level "12", the cell "Level LEVELID|go<BR>now" becomes "Level 12,go", a line break and
// "now". A cell therefore cannot show a literal "|".
std::string BaseUIAnimation::TransformText(std::string_view cell, std::string_view LEVELID) {
    return LocalisedTexts::TransformText(cell, LEVELID);
}
