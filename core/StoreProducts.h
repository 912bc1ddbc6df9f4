#pragma once
// The real-money products: the store product id of each pay key and back, and
// the price a selling window shows.
//
// A product id is always the lower-case form of its pay key; the way back is
// the completion table below, matched exactly (a "Fivelives" is no product).
// The monthly subscription has no pay-table row: it is fulfilled under its own
// id, "pack_pass_sub_month".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct StoreProduct {
    std::string_view productId;
    std::string_view payKey;
};

class StoreProducts {
public:
    static constexpr std::string_view kSubscription = "pack_pass_sub_month";
    static constexpr std::string_view kAdsFree = "adsfree";
    static constexpr const char* kCatalogueSetting = "store.catalogue";

    // The products a completion from the purchase front may name.
    static constexpr std::array<StoreProduct, 39> kProducts{{
        {"bubble_gold1", "Bubble_GOLD1"},
        {"bubble_gold2", "Bubble_GOLD2"},
        {"bubble_gold3", "Bubble_GOLD3"},
        {"bubble_gold4", "Bubble_GOLD4"},
        {"bubble_gold5", "Bubble_GOLD5"},
        {"bubble_lb1", "Bubble_LB1"},
        {"bubble_lb2", "Bubble_LB2"},
        {"bubble_lb3", "Bubble_LB3"},
        {"bubble_lb4", "Bubble_LB4"},
        {"first_pay", "First_Pay"},
        {"live_pack", "Live_Pack"},
        {"any_way_pack_1", "Any_Way_Pack_1"},
        {"any_way_pack_2", "Any_Way_Pack_2"},
        {"any_way_pack_3", "Any_Way_Pack_3"},
        {"pack_pass_12", "Pack_Pass_12"},
        {"pack_pass_30", "Pack_Pass_30"},
        {"pack_pass_68", "Pack_Pass_68"},
        {"pack_pass_128", "Pack_Pass_128"},
        {"pack_pass_328", "Pack_Pass_328"},
        {"pack_pass_double_6", "Pack_Pass_Double_6"},
        {"pack_pass_double_12", "Pack_Pass_Double_12"},
        {"pack_pass_double_30", "Pack_Pass_Double_30"},
        {"pack_pass_double_68", "Pack_Pass_Double_68"},
        {"pack_pass_double_128", "Pack_Pass_Double_128"},
        {"pack_pass_double_328", "Pack_Pass_Double_328"},
        {"buybubble1", "BuyBubble1"},
        {"buybubble2", "BuyBubble2"},
        {"gameskill1", "GameSkill1"},
        {"gameskill2", "GameSkill2"},
        {"gameskill3", "GameSkill3"},
        {"gameskill4", "GameSkill4"},
        {"gameskill5", "GameSkill5"},
        {"gameskill6", "GameSkill6"},
        {"fivelives", "Fivelives"},
        {"twohourunlimitedlives", "TwoHourUnlimitedLives"},
        {"vipplayer", "VipPlayer"},
        {"yiyuantehuilibao", "yiyuantehuilibao"},
        {"adsfree", "Adsfree"},
        {"pack_pass_sub_month", "pack_pass_sub_month"},
    }};
    // Packs the sale windows and the daily pass offer sell besides; they
    // complete like the others.
    static constexpr std::array<StoreProduct, 6> kLaterPacks{{
        {"bubble_lb5", "Bubble_LB5"},
        {"bubble_lb6", "Bubble_LB6"},
        {"bubble_lb7", "Bubble_LB7"},
        {"bubble_lb8", "Bubble_LB8"},
        {"pack_pass_6", "Pack_Pass_6"},
        {"bubble_gold6", "Bubble_GOLD6"},
    }};

    // The pay key a completed product id is fulfilled under; nothing for an
    // id the tables do not list (compared exactly, case included).
    static constexpr std::optional<std::string_view> PayKeyOf(std::string_view productId) {
        for (const StoreProduct& p : kProducts)
            if (p.productId == productId) return p.payKey;
        for (const StoreProduct& p : kLaterPacks)
            if (p.productId == productId) return p.payKey;
        return std::nullopt;
    }
    // The store product id of a pay key: its lower-case form.
    static std::string ProductIdOf(std::string_view payKey) {
        std::string id(payKey);
        for (char& c : id)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return id;
    }

    // The price a window shows for pay key `payKey`: the store's own price
    // list when it has the product, else the purchase front's localised price,
    // else the language text "ChinaShopUI4" with "A1" replaced by the pay
    // table's "iMoneyiosen". Empty only when none of them knows the key.
    static std::string PriceText(std::string_view payKey);

    // Every pay key a selling window may ask for. Each needs a pay-table row
    // (but the subscription) and an entry in the store's catalogue.
    static std::vector<std::string_view> SoldPayKeys();
    // The gaps between the pay keys sold, the pay table and the store's
    // catalogue (setting "store.catalogue": product id to its kind), one line
    // each. CheckCatalogue logs each as an error; the start-up runs it.
    static std::vector<std::string> CatalogueGaps();
    static void CheckCatalogue();
};
