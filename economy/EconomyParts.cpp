#include "economy/EconomyParts.h"

#include "core/OpenWindows.h"
#include "economy/BuyGoldUI.h"
#include "economy/BuyGoldUIByDiamonds.h"
#include "economy/BuyLivesChinaUI.h"
#include "economy/BuyLivesUI.h"
#include "economy/BuySkillUI.h"
#include "economy/BuySkillUIChina.h"
#include "economy/ChinaShopUI.h"
#include "economy/EnBuyLives.h"
#include "economy/EnSuperSale.h"
#include "economy/PackSkillIconUI.h"
#include "economy/SaleAdUI.h"
#include "economy/cdkeyUI.h"

void RegisterEconomyParts() {
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(BuySkillUI::action); });
    OpenWindows::Join([] { return bool(BuyGoldUIByDiamonds::action); });
    OpenWindows::Join([] { return bool(BuyGoldUI::action); });
    OpenWindows::Join([] { return bool(ChinaShopUI::action); });
    OpenWindows::Join([] { return bool(BuyLivesUI::action); });
    OpenWindows::Join([] { return bool(BuySkillUIChina::action); });
    OpenWindows::Join([] { return bool(BuyLivesChinaUI::action); });
    OpenWindows::Join([] { return bool(SaleAdUI::action); });
    OpenWindows::Join([] { return bool(EnBuyLives::action); });
    OpenWindows::Join([] { return bool(EnSuperSale::action); });
    OpenWindows::Join([] { return bool(cdkeyUI::action); });
    OpenWindows::Join([] { return bool(PackSkillIconUI::action); });
}
