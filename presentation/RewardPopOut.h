#pragma once
// The reward pop-out (icons popping out over a backdrop and flying into the
// map's top bar) and the hearts of the lives window.
//
// BaseUIAnimation keeps these operations under the same names and hands each
// call here; what each one does is written beside it there.
#include <memory>
#include <utility>
#include <vector>

#include "core/Util.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Component;
class Node;
}  // namespace engine

class BaseUIAnimation;

class RewardPopOut {
public:
    explicit RewardPopOut(BaseUIAnimation& service) : service_(service) {}

    // What the pop-out asks of the windows and screens above the presentation
    // (the map's top bar, the challenge win window, the booster and lives
    // shops, the event screen); each is filled when its feature registers.
    // Until then, or while the object is not up, a getter answers null (false)
    // and a call is skipped.
    struct MapCorners {
        engine::Node* TopLeftObj = nullptr;
        engine::Node* TopCenterObj = nullptr;
        engine::Node* TopRightObj = nullptr;
        engine::Node* DownLeftOtherObj = nullptr;
    };
    static inline MapCorners (*MapUICorners)() = nullptr;          // where rewards fly to on the map
    static inline engine::Node* (*DareWinUINode)() = nullptr;      // the challenge win window
    static inline bool (*BuySkillUIOpen)() = nullptr;              // a booster shop window is open
    static inline bool (*FuBenManagerUp)() = nullptr;              // the event screen is up
    static inline void (*CloseLivesUI)(bool) = nullptr;            // the lives window closes

    // One ShowProp call's pop-out: its backdrop and its number of rewards.
    // Every item of the call keeps its own, so a second pop-out close behind
    // cannot take over or cut short the first one's backdrop.
    struct PopOut {
        engine::Weak<engine::Node> backdrop;
        int count = 0;
    };
    using PopOutRef = std::shared_ptr<PopOut>;

    void ShowProp(const std::vector<std::pair<int, int>>& rewards, engine::Node* anchor);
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
    void UpObjCanvas(engine::Node* obj);
    void DownObjCanvas(engine::Node* obj);
    static ResourceSprite GetAwardImgIcon(int index);
    static int DisplayCount(int type, int num);
    void BuyLove(engine::Node* starObj, bool bover);
    engine::Routine IEBuyLove(engine::Weak<engine::Node> starObj, float time, bool bover);

private:
    void showPairs(const int (&types)[4], const int (&nums)[4], int count, engine::Node* obj);
    void refreshWalletOutsideChina();

    BaseUIAnimation& service_;
};
