#pragma once
// The older advert award window (kind AdAwardUI): the picture of what an
// advert paid, its count and a remark, with an OK and a close button. A tap
// anywhere outside its body closes it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/windows/BaseUI.h"

class AdAwardUI : public BaseUI {
public:
    // Set while the window is open.
    static inline engine::Weak<AdAwardUI> action;
    // The award ids: boosters 1 to 4, diamonds, a life.
    static constexpr int kDiamonds = 5;
    static constexpr int kLife = 6;

    engine::Weak<engine::Node> EnterBtn, CloseBtn;
    engine::Weak<engine::ui::Image> IconObj;
    engine::Weak<engine::ui::Text> AdAwardRemark, TCountText, AdAwardTitle, AdAwardUIOK;
    // The award pictures by award id - 1.
    std::vector<engine::Sprite> LSkillSprite = DefaultSprites();
    int AwardID = 1;

    static std::vector<engine::Sprite> DefaultSprites();

    EnumUIType GetUIType() const override { return EnumUIType::AdAwardUI; }
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

    void SetType(int iAwardID, int iCount);
    void ClickEnterBtn();
    void CloseAdAwardUI(bool bDouble = false);
    void _CloseAdAwardUI();

private:
    engine::Routine closeAfterPress(bool bDouble);
    void closeOnce(bool bDouble);
    bool closing_ = false;
};
