/*
 * Declares the how-to-play panel in layers: a struct of weak widget references, a base that binds
 * them and receives the presses, and the panel itself. InitUI records the open panel in `panel`,
 * which playingScript uses to close it after the last page.
 */
#pragma once
// The how-to-play panel (kind wanfaPanel), opened from the settings panel:
// the eleven pages of playingScript on its page area.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "map/playingScript.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/panels/BoundPanel.h"
#include "presentation/panels/WidgetKind.h"

// Gives playingScript a widget name so that it can be a bound field like the engine's own widgets.
// It has to be declared before the first use of WidgetKind<playingScript>.
template <>
struct WidgetKind<playingScript> {
    static constexpr std::string_view name = "playingScript";
};

struct wanfaPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Image> playingpan_Image;
    W<playingScript> playingpan_playingScript;
    W<engine::ui::Text> PlayingText2_Text;
    W<Gradient> PlayingText2_Gradient;
    W<engine::ui::Shadow> PlayingText2_Shadow;
    W<engine::ui::ContentSizeFitter> PlayingText2_ContentSizeFitter;
    W<engine::ui::Image> Image_Image;
    // The page picture at Image/Image, inside the node of Image_Image.
    W<engine::ui::Image> Image1_Image;
    W<engine::ui::Text> playingtitleText_Text;
    W<engine::ui::Shadow> playingtitleText_Shadow;
    W<engine::ui::ContentSizeFitter> playingtitleText_ContentSizeFitter;
    W<engine::ui::Image> Language2_Image;
    W<engine::ui::Button> Language2_Button;
    W<engine::ui::Text> SetUILanguage_Text;
    // The page counter, such as "3/11"; SetUILanguage_Text is the next button's label.
    W<engine::ui::Text> SetUILanguage2_Text;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
};

class wanfaPanelBase : public BoundPanel<wanfaPanelBase, wanfaPanelDetail> {
public:
    static const Table& Binding();
    // The next button turns the pages through playingScript; this handler stays empty.
    virtual void OnLanguage2() {}
    virtual void OnCloseButton();
};

class wanfaPanel : public wanfaPanelBase {
public:
    static inline engine::Weak<wanfaPanel> panel;
    void InitUI() override { panel = this; }
};
