/*
 * Binds the waiting panel's two pictures, turns the inner one each update, and closes through the
 * panel stack.
 */
#include "economy/PayLoading.h"

#include "engine/Engine.h"
#include "presentation/panels/UI.h"

const PayMaskPanelBase::Table& PayMaskPanelBase::Binding() {
    using D = PayMaskPanelDetail;
    static const Table table{
        Table::widget("Image", &D::Image_Image),
        Table::widget("Image/Image (1)", &D::Image1_Image),
    };
    return table;
}

void PayMaskPanel::OnUpdate() {
    // Scaling by the frame time keeps the speed steady: 150 degrees a second over 0.02 s turns it
    // 3 degrees.
    if (engine::ui::Image* picture = detail.Image1_Image.get())
        picture->node().setLocalRotation(picture->node().localRotation() - speed * engine().deltaTime());
}

void PayMaskPanel::CloseMask() { UI::Instance().ClosePanel(); }
