#pragma once
// The shared animation and text service: one persistent object of the first
// scene, reached by every scene through `action`.
//
// It keeps the current language (`Language`, the column of the language
// table every lookup reads, and `LanguageTp`, the chosen language) and the font
// of the distance-field texts, and fills every text of the game
// (`SetLanguageFont`). It also shows and hides two screen furnitures other
// subsystems own through their animator's integer "stateInt": the map's
// settings panel with its fold-away side bar, and the in-level pause panel.
//
// Routines that must outlive the window or scene that asks for them run on
// this object (it is kept across scene loads).
//
// Its operations are a front, each handed to the helper that owns its
// concern: the texts (LocalisedTexts), the settings panel, pause panel and
// edge slides (ScreenFurniture), the older windows' entry and close
// (WindowTransitions), the click gate and living buttons (ButtonTweens), the
// reward pop-out (RewardPopOut) and the in-level feedback (InLevelFeedback).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EnumUIType.h"
#include "core/FontAsset.h"
#include "core/InitGame.h"
#include "core/LanguageType.h"
#include "core/Util.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/ButtonTweens.h"
#include "presentation/InLevelFeedback.h"
#include "presentation/RewardPopOut.h"
#include "presentation/ScreenFurniture.h"
#include "presentation/WindowTransitions.h"
#include "presentation/localisation/LocalisedTexts.h"

namespace engine::ui {
class Text;
}

class BaseUIAnimation : public engine::Component {
public:
    static inline engine::Weak<BaseUIAnimation> action;

    // ---- the current language
    // Column name of the language table used by every lookup.
    static inline std::string Language = "English";
    static inline LanguageType LanguageTp = LanguageType::English;

    // ---- the older windows' click gate
    static inline float btnAnimationTime = 0.03f;
    static inline bool bClickButton = true;
    static inline float iLoverTime = 0;

    // Back to the values of a fresh process (tests start from them).
    static void ResetStatics();

    // Templates of the reward and feedback effects, by resource path.
    std::string caidai = "Prefabs/Effect/caidai";    // a ribbon burst behind a styled text
    std::string fireTip = "Prefabs/Effect/fireTip";  // a fire burst at a styled text
    std::string AwardImgObj = "Prefabs/Effect/AwardImgObj";  // the icon, with a child "num" for the amount
    std::string light = "Prefabs/Effect/light";              // the glow behind each icon
    std::string bgmask = "Prefabs/Effect/bgmask";            // the dimming backdrop
    // Whether icons fly into the map's top bar; the edition's flag, a field so
    // the other editions' road can be exercised.
    bool bChinaVersion = InitGame::bChinaVersion;
    // Font of every distance-field text; none until LoadLanguage.
    std::optional<FontAsset> MyFontAsset;
    bool bRightPanel = true;  // the settings side bar is unfolded
    bool bbtnDown = false;    // a living button is held down
    std::string NowAnimationName;
    bool bComboObj = false;
    int propNum = 0;
    engine::Weak<engine::Node> bgmaskObj;

    void awake() override;
    void start() override;

    // ---- texts
    // A key without data (a default string_view) is the game's null key: the
    // call does nothing. Failures are logged ("Font" + what failed + "key = " +
    // key), reported to the crash reporter, and never reach the caller.
    //
    // A plain text: the cell of `key` in the language table (the title scene's
    // table with isLoginData), with its line breaks, commas and level number
    // filled in; isMaxFont also applies the style row of `key`.
    void SetLanguageFont(std::string_view key, engine::ui::Text* text, std::string_view LEVELID, bool isMaxFont,
                         bool isLoginData = false);
    // A distance-field text: the font of the current language, the cell of
    // `key`, and always the style row of `key` (a key without one keeps its old
    // string and style).
    void SetLanguageFont(std::string_view key, engine::ui::Text* text, std::string_view LEVELID);
    // The raw cell of `key` in the current column; "" (logged) when the table
    // has no such row or column, "" for the null key.
    std::string GetLanguage(std::string_view key) const;
    // Keeps the font, takes the column of `LanguageTp` and stores it under "DB_Language".
    void LoadLanguage(std::optional<FontAsset> font);
    // The face texture "Img/fontstyle/" + index, or nothing when there is no such resource.
    std::optional<std::string> GetGameStyleColorTexture(int index) const;
    void VerifyLocalPosition(engine::Node* obj, float x, float y);

    // The column of the language table a language reads.
    static std::string_view ColumnOf(LanguageType type);
    // "<BR>" to line breaks, "|" to commas, and "LEVELID" to the level when one is given.
    static std::string TransformText(std::string_view cell, std::string_view LEVELID);

    // ---- the settings panel and its side bar (obj: the furniture with the animator)
    void OpenSettingPanelUI(engine::Node* obj, engine::Node* bgmask);
    void OpenSettingPanelUIMask(engine::Node* bgmask);
    void CloseSettingPanelUI(engine::Node* obj);
    void MapShowSettingBtnUI(engine::Node* obj);
    void HideSettingBtnUI(engine::Node* obj);
    void ShowSettingBtnUI(engine::Node* obj);
    void MoveHideSettingBtnUI(engine::Node* obj);
    void MoveShowSettingBtnUI(engine::Node* obj);

    // ---- the pause panel (obj: the pause window with the animator and a child "mask")
    void ShowPauseUI(engine::Node* obj);
    void HidePauseUI(engine::Node* obj);

    engine::Routine IESetState();
    engine::Routine SetPauseState(engine::Weak<engine::Node> obj);
    engine::Routine QuitGame(engine::Weak<engine::Node> obj);

    // ---- living buttons and the older windows' click convention
    // A living button breathes while idle, wobbles and then breathes squashed
    // while held, and bounces back when the pointer leaves it. Each step stops
    // the object's running tweens for good (none is left paused on it), and its
    // loops end with the object. One `bbtnDown` serves every button.
    void CreateButton(engine::Node* obj, bool bAdEvent = false);
    // Pointer down presses, pointer exit releases (a touch's lift exits too).
    void AddBtnEventTrigger(engine::Node* obj);
    void ButtonPingpong(engine::Node* obj);
    void ButtonDown(engine::Node* obj);
    void ButtonPingpong2(engine::Node* obj);
    void ButtonUp(engine::Node* obj);
    void ResetButton(engine::Node* obj);
    void CreateButtonEvent(engine::Node* obj);
    // What every older window's button handler does: while the click gate is
    // open, squash `button`, shut the gate and run `act` on `host` after
    // btnAnimationTime (not at all if the host goes first); while it is shut,
    // nothing. Without the service there is no gate to shut: it just acts.
    // Answers whether the click was taken.
    static bool ClickThen(engine::Component& host, engine::Node* button, std::function<void()> act);

    // ---- edge slides of bars and the left drawer
    void ShowDownUI1(engine::Node* obj);
    void ShowDownUI2(engine::Node* obj);
    void ShowTopUI(engine::Node* obj);
    void HideDownUI1(engine::Node* obj);
    void HideDownUI2(engine::Node* obj);
    void HideTopUI(engine::Node* obj);
    void ShowLeftUI(engine::Node* obj);
    void HideLeftUI(engine::Node* obj);

    // ---- the older windows' entry and close, and what opens after a close
    // The build whose close follow-up rules apply (tests try other editions).
    EditionFlags edition = kEdition;
    // The body "Panel" drops in from y 1500, overshoots to -50 and settles at 0
    // (0.3 s in all) over the shown backdrop "mask".
    void StartAnimation(engine::Node* obj);
    // Plays the close clip ("stateInt" 2 on "Panel") and starts IEEnd on this
    // object. A window named with "Guide", "Read" or "Win" loses its backdrop
    // at once; any other keeps it 0.1 s longer.
    void ReleaseAnimation(engine::Node* obj, EnumUIType enumUIType, bool bDouble, bool bOpenOther, bool bChangeScenes);
    // Waits for the close clip (0.8 s for PlayUI, LoseUI and WinUI, else
    // 0.5 s), closes the window through the manager, then runs the close
    // follow-up rules in order (presentation/windows/CloseFollowUpRules.h).
    // bChangeScenes is carried along and changes nothing.
    engine::Routine IEEnd(EnumUIType enumUIType, bool bDouble, bool bOpenOther, bool bChangeScenes);
    // Hides the backdrop 0.1 s later; a window gone by then is no fault.
    engine::Routine maskFalse(engine::Weak<engine::Node> obj);
    // Switches off the main camera's blur; nothing in the game switches it on.
    void HieMohu();
    void ShowLoadingSceneUI(engine::Node* obj);
    void HideLoadingSceneUI(engine::Node* obj);

    // ---- the click gate
    // Shuts the click gate for 0.5 s.
    void ClickButton(engine::Node* obj);
    engine::Routine SetClickState();

    // ---- the lives sale
    // Whether the lives panel opens instead of a level start (bAuto: the map
    // opens the start by itself, not on a tap). The lives shop fills the rule;
    // until then no sale shows.
    static inline std::function<bool(bool bAuto)> BuyLiveSaleRule;
    bool BuyLiveSale(bool bAuto) const { return BuyLiveSaleRule ? BuyLiveSaleRule(bAuto) : false; }

    // ---- the reward pop-out
    // One ShowProp call's pop-out: its backdrop and its number of rewards.
    using PopOut = RewardPopOut::PopOut;
    using PopOutRef = RewardPopOut::PopOutRef;

    // The granter's road: one pair as the one-pair form, two to four as the
    // pair forms, more as the list form. `anchor` may be null.
    virtual void ShowProp(const std::vector<std::pair<int, int>>& rewards, engine::Node* anchor);
    void ShowProp(int type, int num, engine::Node* obj);
    void ShowProp(int type1, int num1, int type2, int num2, engine::Node* obj);
    void ShowProp(int type1, int num1, int type2, int num2, int type3, int num3, engine::Node* obj);
    void ShowProp(int type1, int num1, int type2, int num2, int type3, int num3, int type4, int num4,
                  engine::Node* obj);
    void ShowProp(const std::vector<int>& Ltype, const std::vector<int>& Lnum, engine::Node* obj);
    void CreatAward(engine::Node* obj, int type, int num, engine::Vec3 pos, float fTime, bool bAddMask, bool bclose,
                    PopOutRef popOut);
    engine::Routine IECreatAward(engine::Weak<engine::Node> obj, int type, int num, engine::Vec3 pos, float fTime,
                                 bool bAddMask, bool bclose, PopOutRef popOut);
    void HideBuy(engine::Node* obj, float Ftime, PopOutRef popOut, bool bAddMask, int type, bool bclose);
    void DesyOnComplete(engine::Node* obj, float Ftime, PopOutRef popOut, bool bAddMask, int type, bool bclose);
    engine::Routine DelCanvase(float dtime);
    // Gives an object its own canvas drawn above the pop-out, unless it has one.
    void UpObjCanvas(engine::Node* obj);
    void DownObjCanvas(engine::Node* obj);
    static ResourceSprite GetAwardImgIcon(int index);
    // Boosters granted as the timed codes 100 and 200 show as one booster.
    static int DisplayCount(int type, int num);

    // ---- the hearts of the lives window
    void BuyLove(engine::Node* starObj, bool bover);
    engine::Routine IEBuyLove(engine::Weak<engine::Node> starObj, float time, bool bover);

    // ---- in-level feedback: short tweens the level's screens hand over with the objects to move
    // The floating score of a removed or caught bubble pops and rises; a
    // bucket's (isMutong) starts from the bucket line, -3.75 under the camera.
    void BubbleScore(engine::Node* obj, bool isMutong);
    // One digit of a floating score fades out.
    void BubbleScoreNumber(engine::Node* obj, bool isMuTong);
    // The end of a floating score's rise; its maker removes it.
    void DescObj(engine::Node* obj);
    // Slides the combo banner in and out; a combo while it shows is dropped.
    void ComboMoveAni(engine::Node* ComboObj);
    void HideCombo(engine::Node* obj);
    // Slides the extra-bubbles tip in and out, its number pulsing.
    void ShowTipBubbleObj(engine::Node* obj, engine::Node* NumberObj);
    // The number's endless pulse; one per number, a new one replaces the old.
    void number10(engine::Node* NumberObj);
    void HideTipBubbleObj(engine::Node* obj);
    // A goal icon's pulse when a goal arrives (the fly-level icon rests at 0.7).
    void MubiaoIconAni(engine::Node* obj);
    void MubiaoIconAniFly2(engine::Node* obj);
    // The low-bubble warning on the in-level display's counter: Bubble_5 starts
    // the pulse, which lasts while five or fewer bubbles are left; Bubble_10
    // puts the counter back to its rest scale.
    void Bubble_5();
    void Bubble_anim(engine::Node* obj);
    void Bubble_10();
    // The friend ranking's overtake: the two rows swap places, then the buttons pop in.
    void FaceBookRankAni(engine::Node* PanelObj1, engine::Node* PanelObj2, engine::Node* okbtnObj,
                         engine::Node* sharebtnObj);
    void btnshow(engine::Node* okbtnObj, engine::Node* sharebtnObj);
    // A styled in-level text by kind, fading out in its "KillBubble" colours.
    void ShowGameText(int iType, engine::ui::Text* objText);
    engine::Routine IEColor(engine::Weak<engine::ui::Text> _Text, float time, engine::Weak<engine::Node> obj,
                            int iTypeID);
    void HideShowGameText(engine::Node* obj);
    // A booster button breathing, and its stop.
    void PlaySkillAni(engine::Node* obj);
    void PlaySkillAniClose(engine::Node* obj);

private:
    LocalisedTexts texts_{*this};
    ScreenFurniture furniture_{*this};
    WindowTransitions windows_{*this};
    ButtonTweens buttons_{*this};
    RewardPopOut rewards_{*this};
    InLevelFeedback feedback_{*this};
};
