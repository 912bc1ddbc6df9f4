/*
 * Fills the three kinds of shop row: gift packs, item offers and diamond packs. In each, awake
 * finds the child widgets and connects the buy button, and a later call with an index or id reads
 * the matching table row and draws it. That call also stores what the button needs, so a tap
 * before it does nothing. Gift and diamond rows send their pay key straight to PurchaseFront,
 * whereas an item offer stores its choice in DataManager and opens a confirmation panel.
 */
#include "economy/ShopRows.h"

#include "core/ChinaPay.h"
#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/StoreProducts.h"
#include "core/platform/PurchaseFront.h"
#include "economy/ItemOffers.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "map/MapWidgets.h"
#include "presentation/panels/UI.h"

using namespace mapwidgets;

namespace {

DataManager& data() { return DataManager::Instance(); }

// A missing row or column gives an empty string, the same as an empty cell.
std::string Cell(const ConfigTable& table, std::string_view row, std::string_view column) {
    const std::string* cell = table.find(row, column);
    return cell ? *cell : std::string();
}

// A missing cell counts as 0 without a log entry, while a cell that holds no whole number is
// logged and then counts as 0 too.
int CellInt(const ConfigTable& table, std::string_view row, std::string_view column) {
    const std::string* cell = table.find(row, column);
    if (!cell) return 0;
    const std::optional<int> value = ConfigTable::ToInt(*cell);
    if (!value) engine::Log::error("Shop: ", row, ".", column, " is not a whole number (\"", *cell, "\")");
    return value.value_or(0);
}

// A missing node, or one without a Button, is passed over, so a row without a buy button can still
// be drawn.
void OnClick(engine::Node* n, std::function<void()> action) {
    if (!n) return;
    if (auto* b = n->getComponent<engine::ui::Button>()) b->onClick.add(std::move(action));
}

void Move(engine::Node* n, float dx) {
    if (!n) return;
    engine::Vec3 p = n->localPosition();
    p.x += dx;
    n->setLocalPosition(p);
}

}  // namespace

std::string ShopPriceText(std::string_view payKey) { return StoreProducts::PriceText(payKey); }

// ---------------------------------------------------------------- gift packs

std::array<engine::Sprite, 3> ShopLibao::SpArr() {
    return {engine::Sprite::file("Img/kit/icon_gift"), engine::Sprite::file("Img/kit/icon_gift"),
            engine::Sprite::file("Img/kit/icon_gift")};
}

std::array<engine::Sprite, 3> ShopLibao::LbSp() {
    return {engine::Sprite::file("Img/kit/btn_green"), engine::Sprite::file("Img/kit/btn_blue"),
            engine::Sprite::file("Img/kit/btn_orange")};
}

void ShopLibao::awake() {
    engine::Node& root = node();
    icon = Find<engine::ui::Image>(root, "icon");
    left = Find<engine::ui::Image>(root, "left");
    father = Find<engine::ui::GridLayoutGroup>(root, "father");
    MoneyText = Find<engine::ui::Text>(root, "BuyBtn/MoneyText");
    OnClick(root.find("BuyBtn"), [this] { ClickLb(); });
}

void ShopLibao::SetIndex(int index) {
    iLibaoIndex = index;
    // The pictures are indexed by index - 1, so only 1 to 3 may reach the arrays; ClickLb applies
    // the same range before buying.
    if (index >= 1 && index <= 3) {
        if (engine::ui::Image* i = icon.get()) i->setSprite(SpArr()[index - 1]);
        if (engine::ui::Image* l = left.get()) l->setSprite(LbSp()[index - 1]);
    }
    const std::string payKey = "Bubble_LB" + std::to_string(index);
    SetText(MoneyText.get(), ShopPriceText(payKey));
    const std::string sdata = Cell(data().dDatashoplb, std::to_string(index), "sdata");
    std::vector<std::string> parts;
    // Splits the cell at each 'F' and drops empty pieces: "aFFb" gives "a" and "b". Without an 'F'
    // left, at becomes the text's length, so the last piece is taken and from moves past the end,
    // which stops the loop. An empty cell gives no pieces.
    for (std::size_t from = 0; from <= sdata.size();) {
        std::size_t at = sdata.find('F', from);
        if (at == std::string::npos) at = sdata.size();
        if (at > from) parts.push_back(sdata.substr(from, at - from));
        from = at + 1;
    }
    engine::ui::GridLayoutGroup* grid = father.get();
    // Decided from the number of pieces before the cut to four and before unreadable ones are
    // skipped; only exactly three get the wide spacing.
    const bool three = parts.size() == 3;
    if (grid) grid->spacing = three ? engine::Vec2{50, 0} : engine::Vec2{0, 0};
    if (parts.size() > 4) parts.resize(4);
    // Takes away the cells of an earlier call, so setting the index again replaces the contents
    // instead of adding to them. The references are weak, so a cell that is already gone is
    // skipped.
    for (const engine::Weak<engine::Node>& c : cells)
        if (engine::Node* n = c.get()) {
            n->setActive(false);
            engine().destroy(n);
        }
    cells.clear();
    // Placed after the clean-up, so old cells go even when there is no grid to fill.
    if (!grid) return;
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(engine());
    for (const std::string& part : parts) {
        const auto rewards = ChinaPay::ParseRewardCell(part);
        // A piece that yields no reward is left out; the names below count built cells, so the
        // numbering has no gap.
        if (rewards.empty()) continue;
        engine::Node* cell = templates.instantiate(kCellTemplate, &grid->node());
        if (!cell) {
            engine::Log::error("ShopLibao: the content cell cannot be built");
            // The same template serves every piece, so the loop ends here instead of logging the
            // failure for each one.
            break;
        }
        cell->setActive(true);
        cell->setName("Icon" + std::to_string(cells.size() + 1));
        // Only the first reward of a piece is drawn: its type picks the picture and its count the
        // text.
        SetPicture(cell->getComponent<engine::ui::Image>(), "Img/SigninUI/signin_icon_" + std::to_string(rewards[0].first),
                   138, 114);
        if (engine::Node* t = cell->find("Text")) SetText(t->getComponent<engine::ui::Text>(), "X" + std::to_string(rewards[0].second));
        cells.emplace_back(cell);
    }
}

void ShopLibao::ClickLb() {
    if (iLibaoIndex < 1 || iLibaoIndex > 3) return;
    PurchaseFront::BuyOnce(*this, "Bubble_LB" + std::to_string(iLibaoIndex));
}

// ---------------------------------------------------------------- item offers

void ShopDaoju::awake() {
    engine::Node& root = node();
    IconObj = Find<engine::ui::Image>(root, "IconObj");
    NumberText = Find<engine::ui::Text>(root, "NumberText");
    moneyText = Find<engine::ui::Text>(root, "BuyBtn/moneyText");
    oldmoneyText = Find<engine::ui::Text>(root, "sale2Obj/oldmoneyText");
    TypeImage = Find<engine::ui::Image>(root, "BuyBtn/TypeImage");
    ChinaShopUI11 = Find<engine::ui::Text>(root, "ChinaShopUI11");
    sale2Obj = FindNode(root, "sale2Obj");
    MaskObj = FindNode(root, "MaskObj");
    // Hidden from the start; SetType then shows it for an item already on record.
    if (engine::Node* mask = MaskObj.get()) mask->setActive(false);
    OnClick(root.find("BuyBtn"), [this] { ClickBuy(); });
}

void ShopDaoju::start() { SetLanguage("ChinaShopUI11", ChinaShopUI11.get()); }

void ShopDaoju::SetType(int id) {
    iType = id;
    const ConfigTable& table = data().dDataBuyDaojuList;
    const std::string row = std::to_string(id);
    if (!table.contains(row)) engine::Log::error("ShopDaoju: no item ", id, " in BuyDaojuList");
    // The same Recorded test makes ClickBuy ignore the tap, so the mask and the button agree.
    Show(MaskObj.get(), ItemOffers::Recorded(id));
    const int reward = CellInt(table, row, "iconID");
    const std::string sale = Cell(table, row, "sale");
    const int count = CellInt(table, row, "number");
    // Decides which pair of price columns is read: gold and oldgold for the coin offer or a count
    // of 100, otherwise money and oldmoney. ClickBuy passes the flag on, so the confirmation works
    // with the same choice.
    bGBBuy = id == ItemOffers::CoinId() || count == 100;
    price = CellInt(table, row, bGBBuy ? "gold" : "money");
    const int oldPrice = CellInt(table, row, bGBBuy ? "oldgold" : "oldmoney");
    if (bGBBuy)
        if (engine::ui::Image* t = TypeImage.get()) t->setSprite(GbImage);
    node().setActive(true);
    SetText(NumberText.get(), "x" + std::to_string(count));
    // For types 4 to 9 a count of 100 is not shown as a number: the text that was just set to
    // "x100" is replaced and its node hidden.
    if (reward >= 4 && reward <= 9 && count == 100) {
        SetLanguage("ChinaShopUI10", NumberText.get());
        if (engine::ui::Text* n = NumberText.get()) n->node().setActive(false);
    }
    SetText(moneyText.get(), std::to_string(price));
    if (sale == "0" || sale.empty()) {
        Show(sale2Obj.get(), false);
        if (engine::ui::Text* m = moneyText.get()) Move(&m->node(), -35);
    } else {
        SetText(oldmoneyText.get(), std::to_string(oldPrice));
    }
    SetPicture(IconObj.get(), "Img/SigninUI/signin_icon_" + std::to_string(reward), 138, 114);
}

void ShopDaoju::ClickBuy() {
    // iType must have been set by SetType. The record is asked again at the tap, since the item
    // may have been recorded after the row was drawn.
    if (iType <= 0 || ItemOffers::Recorded(iType)) return;
    // One confirmation at a time: a second tap while it opens does nothing.
    UI& ui = UI::Instance();
    if (ui.IsOpen(UIPanelType::BuyDaoju) || ui.IsOpen(UIPanelType::okbuyPanel)) return;
    // The id and the price kind are stored before the panel opens, so both are in place by then.
    data().BuyDaojuID = std::to_string(iType);
    data().ChinaShopbGBBuy = bGBBuy;
    ui.OpenPanel(UIPanelType::BuyDaoju);
}

// ---------------------------------------------------------------- diamond packs

void ChinaPaySon::awake() {
    engine::Node& root = node();
    PayIcon = Find<engine::ui::Image>(root, "PayIcon");
    LeftImg = FindNode(root, "LeftImg");
    BuyDoubleText = Find<engine::ui::Text>(root, "LeftImg/BuyDoubleText");
    zs = FindNode(root, "zs");
    Money1 = Find<engine::ui::Text>(root, "zs/Money1");
    Money2 = Find<engine::ui::Text>(root, "Money2");
    Money3 = Find<engine::ui::Text>(root, "BuyBtn/Money3");
    Money4 = Find<engine::ui::Text>(root, "Money4");
    OnClick(root.find("BuyBtn"), [this] { ClickPay(); });
}

void ChinaPaySon::InitPay(int index) {
    // Redrawn after a fulfilled purchase: the row may ask again.
    request = 0;
    indexiap = index;
    // The index picks both the pay row and the picture: 3 gives "Bubble_GOLD3" and buygem_gem_3.
    // ClickPay later uses this stored key.
    key = "Bubble_GOLD" + std::to_string(index);
    const ConfigTable& pay = data().dDataChinaPay;
    if (!pay.contains(key)) engine::Log::error("ChinaPaySon: no pay row ", key);
    const std::string diamonds = Cell(pay, key, "zhuanshi1");
    const int bonus = CellInt(pay, key, "zhuanshi2");
    const std::string hours = Cell(pay, key, "iLoveInfinite");
    // The bonus is a percentage, so 20 reads "+20%". Without a bonus the text is left alone, as
    // the group around it is hidden by the next statement.
    if (bonus > 0) SetText(BuyDoubleText.get(), "+" + std::to_string(bonus) + "%");
    Show(LeftImg.get(), bonus > 0);
    SetText(Money1.get(), diamonds);
    SetText(Money2.get(), std::to_string(bonus));
    SetText(Money3.get(), ShopPriceText(key));
    // With no hours to show, their text goes and the diamond group takes a fixed place; the
    // position is absolute, so drawing the row again does not shift it further.
    if (hours == "0" || hours.empty()) {
        if (engine::ui::Text* m = Money4.get()) m->node().setActive(false);
        if (engine::Node* group = zs.get()) group->setLocalPosition({-38, 0, 0});
    } else {
        SetText(Money4.get(), hours);
    }
    if (engine::ui::Image* icon = PayIcon.get()) {
        icon->setSprite(engine::Sprite::file("Img/payiconcn/buygem_gem_" + std::to_string(index)));
        // Follows the sprite change because the size is taken from the picture now set.
        icon->setNativeSize();
    }
}

void ChinaPaySon::ClickPay() {
    // A row that InitPay has not given an index from 1 to 5 asks for nothing.
    if (indexiap < 1 || indexiap > 5) return;
    PurchaseFront::BuyOnce(*this, key);
}
