#pragma once
// The generated binding of the ready-go banner (kind ReadyGoUI): its backdrop,
// the goal picture and the start text. The banner has no buttons.
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/panels/BoundPanel.h"

struct ReadyGoUIPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Image> goal_img1_Image;
    W<engine::ui::Text> ReadGoUI_Text;
    W<Gradient> ReadGoUI_Gradient;
    W<engine::ui::Shadow> ReadGoUI_Shadow;
    W<engine::ui::ContentSizeFitter> ReadGoUI_ContentSizeFitter;
};

class ReadyGoUIPanelBase : public BoundPanel<ReadyGoUIPanelBase, ReadyGoUIPanelDetail> {
public:
    static const Table& Binding();
};
