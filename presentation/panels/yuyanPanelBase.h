/*
 * Declares the widget references of the language panel and the class that binds them. The struct
 * holds one weak reference per widget; the class passes itself and that struct to BoundPanel, and
 * Binding supplies the table that links template paths to the struct's members and to the click
 * handlers. A subclass changes what a click does by overriding a handler, without touching the
 * table.
 */
#pragma once
// The generated binding of the language panel (kind yuyanPanel): seven
// language buttons in a grid and a close button.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/localisation/LanguagepanScript.h"
#include "presentation/localisation/languageLoad.h"
#include "presentation/panels/BoundPanel.h"

// Weak references do not keep a widget alive, so a member can be empty before binding and again
// once its object is gone. Renaming or removing a member means changing its row in Binding too.
struct yuyanPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Image> Languagepan_Image;
    W<LanguagepanScript> Languagepan_LanguagepanScript;
    W<engine::ui::Text> SetSetPanelTitle1_Text;
    W<Gradient> SetSetPanelTitle1_Gradient;
    W<engine::ui::Shadow> SetSetPanelTitle1_Shadow;
    W<engine::ui::ContentSizeFitter> SetSetPanelTitle1_ContentSizeFitter;
    // The grid on the parent node of the seven language entries.
    W<engine::ui::GridLayoutGroup> GameObject_GridLayoutGroup;
    // The numbers follow the template's node names, "Language (2)" to "Language (8)", so there is
    // no Language1. Each entry has its image, its button and the languageLoad that applies the
    // choice, all three on the same node.
    W<engine::ui::Image> Language2_Image;
    W<engine::ui::Button> Language2_Button;
    W<languageLoad> Language2_languageLoad;
    W<engine::ui::Image> Language3_Image;
    W<engine::ui::Button> Language3_Button;
    W<languageLoad> Language3_languageLoad;
    W<engine::ui::Image> Language4_Image;
    W<engine::ui::Button> Language4_Button;
    W<languageLoad> Language4_languageLoad;
    W<engine::ui::Image> Language5_Image;
    W<engine::ui::Button> Language5_Button;
    W<languageLoad> Language5_languageLoad;
    W<engine::ui::Image> Language6_Image;
    W<engine::ui::Button> Language6_Button;
    W<languageLoad> Language6_languageLoad;
    W<engine::ui::Image> Language7_Image;
    W<engine::ui::Button> Language7_Button;
    W<languageLoad> Language7_languageLoad;
    W<engine::ui::Image> Language8_Image;
    W<engine::ui::Button> Language8_Button;
    W<languageLoad> Language8_languageLoad;
    // Shared by the seven entries: each holds the last entry's widget.
    W<engine::ui::Text> SetUILanguage_Text;
    W<engine::ui::Shadow> SetUILanguage_Shadow;
    W<engine::ui::ContentSizeFitter> SetUILanguage_ContentSizeFitter;
    // Also shared, and within one entry it is bound to two nodes, the inner image and then its
    // parent. Do not use it to reach a particular language's picture.
    W<engine::ui::Image> Image_Image;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
};

// Names itself as the first template argument, so the base can work with this class's own type,
// its table and its handlers at compile time.
class yuyanPanelBase : public BoundPanel<yuyanPanelBase, yuyanPanelDetail> {
public:
    // Returns one table shared by all language panels; it holds no state of a single panel.
    static const Table& Binding();

    // A language button's click is wired in its template; these stay empty.
    virtual void OnLanguage2() {}
    virtual void OnLanguage3() {}
    virtual void OnLanguage4() {}
    virtual void OnLanguage5() {}
    virtual void OnLanguage6() {}
    virtual void OnLanguage7() {}
    virtual void OnLanguage8() {}
    // The one handler here with work to do; an override that does not call it must close the panel
    // itself.
    virtual void OnCloseButton();
};
