/*
 * Joins the map's menu components to the template system and to two callers elsewhere. The two
 * registrations with a lambda add the component to the node and copy the template's fields into
 * it, while the two corner menus register by type alone. The two hooks at the end look their
 * target up at the moment of the call, so they can be set before a map exists and do nothing while
 * the target is missing.
 */
#include "map/MapMenus.h"

#include "engine/template/ComponentRegistry.h"
#include "level/GameUI.h"
#include "map/ClickBtnFun.h"
#include "map/Leftdown.h"
#include "map/OpenScript.h"
#include "map/rightdown.h"
#include "core/platform/InitAndroid.h"

void RegisterMapMenus() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::global();
    r.add("ClickBtnFun", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* button = n.addComponent<ClickBtnFun>();
        // The kinds by name, in value order from None (-1).
        const int kind = f.getChoice("EnumUITypeType",
                                     {"None", "haohualibao", "beibao", "shangdian", "qiandao", "fengche", "Time24libao",
                                      "zhuanpan", "Hua", "AdUI", "paihangbang", "shipingjiangli", "qiandao31", "cdkey"},
                                     0);
        // The list starts with None at position 0 while the enum starts at -1, hence the shift by
        // one: "beibao" at position 2 becomes value 1. A new kind must go into the list at the
        // place that matches its enum value.
        button->EnumUITypeType = static_cast<BtnType>(kind - 1);
        button->ChangeSp = f.getSprites("ChangeSp");
        button->ChangeText = f.getSprites("ChangeText");
        return button;
    });
    r.add("OpenScript", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* entry = n.addComponent<OpenScript>();
        entry->isHaohua = f.getInt("isHaohua", 0);
        entry->isrenwu = f.getInt("isrenwu", 0);
        entry->SevLogin1 = f.getInt("SevLogin1", 0);
        entry->cdkey = f.getInt("cdkey", 0);
        entry->zhuanpan = f.getInt("zhuanpan", 0);
        entry->LIcon = f.getSprites("LIcon");
        entry->bother = f.getBool("bother", false);
        entry->onClick = f.getString("onClick");
        return entry;
    });
    r.add<Leftdown>("Leftdown");
    r.add<rightdown>("rightdown");

    // The partner video's reward takes the video side button away, when one is held.
    InitAndroid::CloseAdSideButton = [] {
        if (ClickBtnFun* button = ClickBtnFun::AdUIObj.get()) button->ResAdUIClose();
    };
    // The level's buy-shots button plays the advert of the entry that stands in it.
    GameUI::ClickBuyBubble10 = [] {
        GameUI* ui = GameUI::action.get();
        // The entry is searched for below the button at each call, so a level without the button,
        // or a button without an entry, ends here with nothing done.
        engine::Node* button = ui ? ui->_BuyBubbleBtnObj.get() : nullptr;
        if (OpenScript* entry = button ? button->getComponentInChildren<OpenScript>() : nullptr)
            entry->ClickBuyBubble10();
    };
}
