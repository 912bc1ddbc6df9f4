/*
 * Sells the booster of the tapped bucket for diamonds. InitUI settles the type, loads the pictures
 * and texts that depend on it, and reads the price, where 0 stands for not for sale and disables
 * the pay button. A press on pay either opens the shop, leaving this panel beneath it, or spends
 * the diamonds, has the bucket add its skill and closes the panel. When the panel resumes, the
 * diamond count is read again.
 */
#include "level/BuyGangUIPanel.h"

#include <string>

#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "core/PayManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/InitAndroid.h"

namespace {

// The slots are weak references to widgets; an unbound or destroyed one is skipped.
void setText(const engine::Weak<engine::ui::Text>& slot, const std::string& s) {
    if (engine::ui::Text* t = slot.get()) t->setText(s);
}

int diamonds() { return DataManager::Instance().GetUserDataI("DB_GOLD"); }

void language(std::string_view key, const engine::Weak<engine::ui::Text>& slot) {
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (engine::ui::Text* t = slot.get(); service && t) service->SetLanguageFont(key, t, "", false, false);
}

}  // namespace

const BuyGangUIPanelBase::Table& BuyGangUIPanelBase::Binding() {
    using D = BuyGangUIPanelDetail;
    using P = BuyGangUIPanelBase;
    // Built on the first call and shared by later ones. Each entry ties a path in the template to
    // the field that receives the widget, and button entries also name their handler.
    static const Table table{
        Table::widget("Top/PayGangBtn/Btntext", &D::Btntext_Text),
        Table::widget("Top/BuyGangTitle", &D::BuyGangTitle_Text),
        Table::widget("Top/BuyGangRemark", &D::BuyGangRemark_Text),
        Table::widget("Top/GangIcon/GamgIcon1", &D::GamgIcon1_Image),
        Table::widget("Top/GangIcon/GamgIcon2", &D::GamgIcon2_Image),
        Table::widget("Top/Down/GoldPanel/GoldText", &D::GoldText_Text),
        Table::widget("Top/Image22 (1)/moneytext", &D::moneytext_Text),
        Table::button("Top/CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton),
        Table::button("Top/PayGangBtn", &D::PayGangBtn_Button, NewBtnType::NONE, &P::OnPayGangBtn),
    };
    return table;
}

void BuyGangUIPanelBase::OnCloseButton() { UI::Instance().ClosePanel(); }

std::array<engine::Sprite, 4> BuyGangUIPanel::GangIcons() {
    return {engine::Sprite::file("Img/Game/gang_icon_1"), engine::Sprite::file("Img/Game/gang_icon_2"),
            engine::Sprite::file("Img/Game/gang_icon_3"), engine::Sprite::file("Img/Game/gang_icon_4")};
}

std::array<engine::Sprite, 4> BuyGangUIPanel::GangBuckets() {
    // The file numbers skip 3, so types 3 and 4 take mutong_4 and mutong_5. The order must match
    // GangIcons, as one index reads both arrays.
    return {engine::Sprite::file("Img/Game/mutong_1"), engine::Sprite::file("Img/Game/mutong_2"),
            engine::Sprite::file("Img/Game/mutong_4"), engine::Sprite::file("Img/Game/mutong_5")};
}

int BuyGangUIPanel::PriceOf(int type) {
    const std::string row = "Gang" + std::to_string(type);
    const std::string* cell = DataManager::Instance().dDataSystemConfig.find(row, "V");
    int price = 0;
    if (cell) {
        try {
            std::size_t used = 0;
            price = std::stoi(*cell, &used);
            // stoi stops at the first character it can't use: "20x" gives 20 with 2 of 3
            // characters read, and so counts as no price.
            if (used != cell->size()) price = 0;
        } catch (const std::exception&) {
            // Reached when the cell holds no leading number or one too large for an int.
            price = 0;
        }
    }
    // Missing, malformed, zero and negative prices all end up here; a negative one is returned as
    // it is, so callers test for above 0 rather than for 0.
    if (price <= 0)
        engine::Log::error("BuyGangUIPanel: no price for ", row, " (\"", cell ? *cell : std::string("missing"),
                           "\"): the bucket is not sold");
    return price;
}

void BuyGangUIPanel::InitUI() {
    panel = this;
    const GameUI* ui = GameUI::action.get();
    // Outside a level there is no bucket to fill: the panel shows type 1 and sells nothing.
    iGangType = MuTong::GangType(ui ? ui->iGangType : 1);
    if (iGangType == 0) {
        engine::Log::error("BuyGangUIPanel: no bucket booster for bucket ", ui->iGangType);
        iGangType = 1;
    }
    LoadGold();
    // Must follow the fallback above, because it uses iGangType - 1 as an array index.
    LoadGangType();
    language("BuyGangRemark" + std::to_string(iGangType), detail.BuyGangRemark_Text);
    language("BuyGangTitle", detail.BuyGangTitle_Text);
    iGangprice = ui ? PriceOf(iGangType) : 0;
    if (InitAndroid* store = InitAndroid::action.get()) store->checkshowBuyButton();
    // The handler tests the price again, so the sale doesn't depend on the button's state alone.
    if (engine::ui::Button* pay = detail.PayGangBtn_Button.get()) pay->interactable = iGangprice > 0;
    setText(detail.Btntext_Text, iGangprice > 0 ? std::to_string(iGangprice) : std::string("-"));
    setText(detail.moneytext_Text, std::to_string(diamonds()));
}

void BuyGangUIPanel::OnPayGangBtn() {
    // The panel stays touchable under the shop: a press there must not close the shop.
    if (closing_ || iGangprice <= 0 || UI::Instance().GetTopPanelType() != UIPanelType::BuyGangUI) return;
    // Having exactly the price is enough: at a price of 60, 59 diamonds lead to the shop and 60
    // buy.
    if (diamonds() < iGangprice) {
        DataManager& data = DataManager::Instance();
        // Both flags are set before the shop opens, so they already hold when its panel starts.
        data.ChinaShopOpendaoju = false;
        data.ChinaShopOpenZuanshi = true;
        UI::Instance().OpenPanel(UIPanelType::ChinaShop);
        // The panel isn't closed, so the player comes back to it from the shop and can press pay
        // again.
        return;
    }
    if (PayManager* wallet = PayManager::action.get()) wallet->ExpendGDP(iGangprice, GDPType::BUGDAOJU, 1, 0, true);
    // The bucket is looked up at the press through weak references, as the board or the bucket may
    // be gone by then.
    if (BubbleSpawner* board = BubbleSpawner::Instance.get())
        if (engine::Node* bucket = board->buyskillGang.get())
            if (MuTong* mt = bucket->getComponent<MuTong>()) mt->AddSkill();
    OnCloseButton();
}

void BuyGangUIPanel::OnCloseButton() {
    if (closing_) return;
    // Marks the panel before the base class closes the top panel; a second call would otherwise
    // close whatever lies beneath.
    closing_ = true;
    BuyGangUIPanelBase::OnCloseButton();
}

// The balance can have changed while another panel lay on top.
void BuyGangUIPanel::OnResumeBase() { setText(detail.moneytext_Text, std::to_string(diamonds())); }

void BuyGangUIPanel::LoadGold() { setText(detail.GoldText_Text, std::to_string(diamonds())); }

void BuyGangUIPanel::LoadGangType() {
    // Needs iGangType within 1 to 4: type 1 reads entry 0 and type 4 entry 3.
    const auto i = static_cast<std::size_t>(iGangType - 1);
    if (engine::ui::Image* a = detail.GamgIcon1_Image.get()) a->setSprite(LGangSprite[i]);
    if (engine::ui::Image* b = detail.GamgIcon2_Image.get()) b->setSprite(LGangSprite2[i]);
}
