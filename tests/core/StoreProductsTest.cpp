// The store products: ids and pay keys both ways, the price a window shows,
// and the start-up check that every product sold can be fulfilled and listed.
#include <gtest/gtest.h>

#include <set>

#include "core/StoreProducts.h"
#include "core/platform/PurchaseFront.h"
#include "engine/Log.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;

class StoreProductsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        data().dDataLanguage = data().LoadData("Language");
    }
};

TEST_F(StoreProductsTest, EveryProductIdIsItsPayKeyInLowerCaseAndMapsBackExactly) {
    std::set<std::string_view> ids;
    auto check = [&](const StoreProduct& p) {
        EXPECT_TRUE(ids.insert(p.productId).second) << p.productId;
        EXPECT_EQ(StoreProducts::ProductIdOf(p.payKey), p.productId);
        EXPECT_EQ(StoreProducts::PayKeyOf(p.productId), p.payKey);
    };
    for (const StoreProduct& p : StoreProducts::kProducts) check(p);
    for (const StoreProduct& p : StoreProducts::kLaterPacks) check(p);
    EXPECT_EQ(ids.size(), 45u);
    // Case matters on the way back; a pay key is no product id.
    for (const char* notAnId : {"Fivelives", "FIVELIVES", "Adsfree", "Bubble_GOLD1", "", "fivelives "})
        EXPECT_FALSE(StoreProducts::PayKeyOf(notAnId)) << notAnId;
    EXPECT_EQ(StoreProducts::PayKeyOf("yiyuantehuilibao"), "yiyuantehuilibao");
    EXPECT_EQ(StoreProducts::PayKeyOf("pack_pass_sub_month"), "pack_pass_sub_month");
}

TEST_F(StoreProductsTest, ThePriceComesFromTheStoreListTheFrontOrTheTable) {
    // Nothing from the store yet: the table's dollar price in the language's text.
    EXPECT_EQ(StoreProducts::PriceText("Fivelives"), "$0.99");
    EXPECT_EQ(StoreProducts::PriceText("Bubble_GOLD5"), "$49.99");
    // The front's localised price, then the store's own list, take its place.
    eng().createNode("front")->addComponent<PurchaseFront>();
    eng().bridge().send(PurchaseFront::kNativeObject, "ProductsFetched", "fivelives#0,99 €|adsfree#2,99 €");
    eng().runFrames(1);
    EXPECT_EQ(StoreProducts::PriceText("Fivelives"), "0,99 €");
    data().CommodityPricesDic = {{"fivelives", "US$0.99"}};
    EXPECT_EQ(StoreProducts::PriceText("Fivelives"), "US$0.99");
    // A product missing from both lists shows the table price.
    EXPECT_EQ(StoreProducts::PriceText("VipPlayer"), "$4.99");
    EXPECT_EQ(PurchaseFront::LocalisedPrice("adsfree"), "2,99 €");
    EXPECT_FALSE(PurchaseFront::LocalisedPrice("vipplayer"));
    // A key nobody knows has no price, and nothing throws.
    EXPECT_EQ(StoreProducts::PriceText("NoSuchPack"), "");
    EXPECT_EQ(StoreProducts::PriceText("pack_pass_sub_month"), "");
}

TEST_F(StoreProductsTest, EveryProductSoldHasItsRowAndItsStoreListing) {
    // The shipped tables and settings.
    EXPECT_EQ(StoreProducts::CatalogueGaps(), std::vector<std::string>{});
    const nlohmann::json& catalogue = eng().settings().all()["store"]["catalogue"];
    EXPECT_EQ(catalogue.size(), StoreProducts::SoldPayKeys().size());
    EXPECT_EQ(catalogue.value("adsfree", ""), "permanent");
    EXPECT_EQ(catalogue.value("pack_pass_sub_month", ""), "subscription");

    // A gap of either kind is found and logged at start-up.
    data().dDataChinaPay = data().LoadData("ChinaPay", "t,\nid,googlekey,iMoneyiosen,\nFivelives,fivelives,0.99,\n");
    nlohmann::json trimmed = catalogue;
    trimmed.erase("vipplayer");
    eng().settings().set(StoreProducts::kCatalogueSetting, trimmed);
    engine::LogRecorder log;
    StoreProducts::CheckCatalogue();
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "the pay key VipPlayer has no row in the pay table"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "the product vipplayer is not in the store's catalogue"));
    EXPECT_FALSE(log.contains("Fivelives"));
    EXPECT_FALSE(log.contains("pack_pass_sub_month has no row"));
}

}  // namespace
