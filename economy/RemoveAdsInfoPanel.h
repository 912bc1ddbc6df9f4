#pragma once
// The advert-free product's offer (kind RemoveAdsPanel). Closing it leads on
// to the next level's start panel when nothing else is open.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/panels/PanelBinding.h"
#include "presentation/panels/RemoveAdsInfoPanelBase.h"

struct RemoveAdsInfoPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Text> title;
    W<engine::ui::Text> RemoveAdsDesc;
    W<engine::ui::Button> BuyRemoveAdsBtn;
    W<engine::ui::Text> BuyRemoveAdsBtnText;
    W<engine::ui::Button> CloseBtn;
};

class RemoveAdsInfoPanel : public RemoveAdsInfoPanelBase {
public:
    using Table = PanelBinding<RemoveAdsInfoPanel, RemoveAdsInfoPanelDetail>;
    static constexpr const char* kPayKey = "Adsfree";
    static inline engine::Weak<RemoveAdsInfoPanel> panel;
    static const Table& Binding();

    RemoveAdsInfoPanelDetail detail;
    // The open purchase request (0: none).
    int request = 0;

    void InitUI() override;
    // Asks the store for the product; nothing while a request is open or
    // once the product is owned.
    void BuyAdsFreeClick();
    // Closes the panel; with no panel left, the next level's start panel opens.
    void CloseOnClick();

protected:
    void SetAllMemberValue() override { Binding().apply(*this, detail); }

private:
    bool closing_ = false;
};
