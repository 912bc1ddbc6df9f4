#pragma once
// One button of the map's side column (gift packs, bag, shop, sign-in, the
// 24-hour gift, the wheel, rank, the video reward, the redeem code). Its kind
// decides, when the map starts, its label, its red dot or countdown and
// whether its feature is used up so that its slot goes; pressed, it opens the
// kind's window. The button stands in a slot object of its own: removing the
// button destroys the slot.
//
// Children found by name: "Text" (the label or countdown) and "BtnImg" (the
// red dot; on gift-pack buttons also the pack's label picture).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Text;
}

enum class BtnType {
    None = -1,
    haohualibao = 0,
    beibao = 1,
    shangdian = 2,
    qiandao = 3,
    fengche = 4,
    Time24libao = 5,
    zhuanpan = 6,
    Hua = 7,
    AdUI = 8,
    paihangbang = 9,
    shipingjiangli = 10,
    qiandao31 = 11,
    cdkey = 12,
};

class ClickBtnFun : public engine::Component {
public:
    // The 24-hour gift button, published when it starts; it keeps pointing at
    // the button after its slot goes, so callers test it.
    static inline engine::Weak<ClickBtnFun> _24Obj;
    // Slots of the luxury-pack, flower and video buttons. No button fills
    // them, so the refreshes addressed to them do nothing.
    static inline engine::Weak<ClickBtnFun> _HaohuaObj;
    static inline engine::Weak<ClickBtnFun> HuaBtnObj;
    static inline engine::Weak<ClickBtnFun> AdUIObj;

    BtnType EnumUITypeType = BtnType::None;
    engine::Weak<engine::Node> BtnImg;
    // Gift-pack backgrounds (0 to 2) and label pictures (0 to 8, 10, 11).
    std::vector<engine::Sprite> ChangeSp;
    std::vector<engine::Sprite> ChangeText;

    void awake() override;
    void start() override;
    void update(float dt) override;

    // The press handler of every side button.
    virtual void ClickBtn();
    // Removes the 24-hour gift button once its gift is claimed.
    virtual void res24();
    // The daily sale's turn after the older 24-hour gift window's claim.
    virtual void NextLb24();
    // The gift-pack look from the stored offer ids.
    virtual void ResLbUI();
    // The pack offer panel for offer ids 9 to 13.
    void InitSaleAd2(int n);
    // Removes the button's slot (the partner video's reward calls it).
    virtual void ResAdUIClose();
    // Writes a countdown of `seconds` into the label.
    void SetTextTime(std::int64_t seconds);

    // "hh:mm:ss" with whole days counted in the hours and at least two digits a part.
    static std::string FormatTextTime(std::int64_t seconds);
    // The text key of a kind's label; empty for kinds without one.
    static const char* LabelKey(BtnType type);
    // Writes the label again in the language chosen now (a countdown takes
    // the label back at its next tick).
    void ResLanguage() { setLabel(LabelKey(EnumUITypeType)); }

private:
    void openGiftPack();
    void removeSlot();
    void setLabel(const char* key);
    engine::ui::Text* text() const;
    engine::Routine IEVideoTime();
};
