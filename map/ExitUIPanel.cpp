/*
 * Binds the quit dialog's widgets and carries out its two choices. InitUI fills the texts and
 * opens the centre ad, a button press starts the closing, and OnExit closes the ad and repeats the
 * quit request if quitting was chosen.
 */
#include "map/ExitUIPanel.h"

#include "engine/Engine.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/InitAndroid.h"

const ExitUIPanelBase::Table& ExitUIPanelBase::Binding() {
    using D = ExitUIPanelDetail;
    using P = ExitUIPanelBase;
    // The table is built on the first call and shared by every later one. Each path is tied to a
    // field of the detail struct, and the two button rows also name the handler, which ExitUIPanel
    // overrides.
    static const Table table{
        Table::widget("bg/QuitUITitle", &D::QuitUITitle_Text),
        Table::widget("bg/QuitUIRemark", &D::QuitUIRemark_Text),
        Table::widget("bg/Button1/QuitUIQuitbtn", &D::QuitUIQuitbtn_Text),
        Table::widget("bg/Button1", &D::Button1_Image),
        Table::button("bg/Button1", &D::Button1_Button, NewBtnType::NONE, &P::OnButton1),
        Table::widget("bg/Button2/QuitUIContinuebtn", &D::QuitUIContinuebtn_Text),
        Table::widget("bg/Button2", &D::Button2_Image),
        Table::button("bg/Button2", &D::Button2_Button, NewBtnType::NONE, &P::OnButton2),
        Table::widget("bg", &D::bg_Image),
    };
    return table;
}

void ExitUIPanel::InitUI() {
    panel = this;
    bexitExit = false;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->SetLanguageFont("QuitGame1", detail.QuitUIRemark_Text.get(), "", false);
        // The title and the quit button share one text key.
        service->SetLanguageFont("QuitUIQuitbtn", detail.QuitUITitle_Text.get(), "", false);
        service->SetLanguageFont("QuitUIQuitbtn", detail.QuitUIQuitbtn_Text.get(), "", false);
        service->SetLanguageFont("QuitUIContinuebtn", detail.QuitUIContinuebtn_Text.get(), "", false);
    }
    if (InitAndroid* bridge = InitAndroid::action.get()) bridge->openCenterad();
}

void ExitUIPanel::OnButton1() {
    // Both buttons close the front panel: a second tap during the slide-out would close the map's next one.
    if (closing_) return;
    closing_ = true;
    // The choice is remembered because OnExit runs later and needs it to tell quitting from
    // continuing.
    bexitExit = true;
    engine().requestQuit();
    UI::Instance().ClosePanel(true, false);
}

void ExitUIPanel::OnButton2() {
    // The flag is shared with the quit button, so whichever is pressed first wins.
    if (closing_) return;
    closing_ = true;
    UI::Instance().ClosePanel(true, false);
}

void ExitUIPanel::OnExit() {
    // Pairs with openCenterad in InitUI and runs for either choice.
    if (InitAndroid* bridge = InitAndroid::action.get()) bridge->CloseCenterad();
    if (bexitExit) engine().requestQuit();
}
