/*
 * Works out the price text of a product and checks that the products sold agree with the data
 * behind them. PriceText tries its sources in order and stops at the first that knows the product.
 * CatalogueGaps compares each sold key with the pay table and the catalogue setting and returns
 * the mismatches as text, which CheckCatalogue logs; neither alters the data.
 */
#include "core/StoreProducts.h"

#include "core/DataManager.h"
#include "core/LanguageDetection.h"
#include "core/platform/PurchaseFront.h"
#include "engine/Engine.h"
#include "engine/Log.h"

std::string StoreProducts::PriceText(std::string_view payKey) {
    const DataManager& data = DataManager::Instance();
    // The pay table's own store id wins. Only without one is the id derived, as Bubble_LB2 gives
    // bubble_lb2.
    const std::string* storeId = data.dDataChinaPay.find(payKey, "googlekey");
    const std::string productId = storeId ? *storeId : ProductIdOf(payKey);
    if (const auto it = data.CommodityPricesDic.find(productId); it != data.CommodityPricesDic.end())
        return it->second;
    if (std::optional<std::string> price = PurchaseFront::LocalisedPrice(productId)) return *price;
    const std::string* money = data.dDataChinaPay.find(payKey, "iMoneyiosen");
    if (!money) return {};
    const std::string column = LanguageDetection::Language ? *LanguageDetection::Language : std::string("English");
    const std::string* format = data.dDataLanguage.find("ChinaShopUI4", column);
    std::string text = format ? *format : std::string("A1");
    // Only the first "A1" is replaced: with an amount of 4.99, "$A1" becomes "$4.99". When the
    // language table has no text, the bare "A1" leaves just the amount.
    if (const std::size_t at = text.find("A1"); at != std::string::npos) text.replace(at, 2, *money);
    return text;
}

std::vector<std::string_view> StoreProducts::SoldPayKeys() {
    std::vector<std::string_view> keys;
    for (const StoreProduct& p : kProducts) keys.push_back(p.payKey);
    for (const StoreProduct& p : kLaterPacks) keys.push_back(p.payKey);
    return keys;
}

std::vector<std::string> StoreProducts::CatalogueGaps() {
    std::vector<std::string> gaps;
    const DataManager& data = DataManager::Instance();
    const nlohmann::json* catalogue = &engine::Engine::get().settings().all();
    // Steps down the settings tree one name at a time. A missing level leaves the pointer null,
    // and the loop below then reports every sold product as absent from the catalogue.
    for (const char* part : {"store", "catalogue"}) {
        if (!catalogue->is_object() || !catalogue->contains(part)) {
            catalogue = nullptr;
            break;
        }
        catalogue = &(*catalogue)[part];
    }
    for (std::string_view key : SoldPayKeys()) {
        const std::string id = ProductIdOf(key);
        if (key != kSubscription && !data.dDataChinaPay.contains(key))
            gaps.push_back("the pay key " + std::string(key) + " has no row in the pay table");
        if (!catalogue || !catalogue->is_object() || !catalogue->contains(id))
            gaps.push_back("the product " + id + " is not in the store's catalogue");
        // A different id matters because PayKeyOf matches only the listed lower-case ids, so a
        // completion under another id would not lead back to this key.
        if (const std::string* storeId = data.dDataChinaPay.find(key, "googlekey"); storeId && *storeId != id)
            gaps.push_back("the pay key " + std::string(key) + " names the store product " + *storeId);
    }
    return gaps;
}

void StoreProducts::CheckCatalogue() {
    for (const std::string& gap : CatalogueGaps()) engine::Log::error("StoreProducts: ", gap);
}
