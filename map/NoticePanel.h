#pragma once
// The notice panel (kind NoticePanel): one message, "NoticeText" + the kind in
// DataManager::iNoticePanelType, with OK and close. When it has slid out after
// OK, kind 4 starts the cloud save and kind 7 the cloud load (and, with no
// cloud account here, a notice says so); the close button and every other
// kind do nothing more.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct NoticePanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Image> Image_Image;
    W<engine::ui::Image> Image1_Image;
    W<engine::ui::Text> Title_Text;
    W<engine::ui::Text> RemarkText_Text;
    W<engine::ui::Image> OkBtn_Image;
    W<engine::ui::Button> OkBtn_Button;
    W<engine::ui::Text> OkText_Text;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
};

class NoticePanelBase : public BoundPanel<NoticePanelBase, NoticePanelDetail> {
public:
    static const Table& Binding();
    virtual void OnOkBtn() {}
    virtual void OnCloseButton();
};

class NoticePanel : public NoticePanelBase {
public:
    // Kinds of this game beyond the phone's: a service this desktop does not
    // have, and a link no program here could open (its address is shown).
    static constexpr int kNoService = 10;
    static constexpr int kLinkNotOpened = 11;

    static inline engine::Weak<NoticePanel> panel;
    // Whether a cloud account answers the save and load; none does on the
    // desktop (null), and the notice then says so instead of saying nothing.
    static inline bool (*CloudAccountHere)() = nullptr;
    // Opens the notice that the link could not be opened, showing `address`.
    static void TellLinkNotOpened(const std::string& address);
    void InitUI() override;
    void OnOkBtn() override;
    void OnCloseButton() override;
    void OnExit() override;

private:
    static inline std::string shownAddress_;
};
