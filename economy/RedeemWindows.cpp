/*
 * Runs the redeem code windows: two entry windows that show a code's outcome, and a window that
 * grants and shows the reward. In the panel, a typed code goes to DeveloperCommands first and
 * then, if its length fits, to the checker for the build, InitAndroid or FireBase. The outcome
 * comes back as a plain success flag through the function joined to RedeemCodes::ResultViews,
 * which passes it to whichever entry window exists. The reward window works from a tier number
 * left in DataManager, which must be set before the window starts.
 */
#include <string>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/DeveloperCommands.h"
#include "core/InitGame.h"
#include "core/PayManager.h"
#include "core/Util.h"
#include "core/platform/FireBase.h"
#include "core/platform/InitAndroid.h"
#include "core/platform/RedeemCodes.h"
#include "economy/RewardCell.h"
#include "economy/cdkeyUI.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "level/WindowWidgets.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/PanelCatalog.h"
#include "presentation/panels/UI.h"

namespace {

// Does nothing when the BaseUIAnimation service is absent, so the text keeps what it had.
void localise(const char* key, engine::ui::Text* text) {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->SetLanguageFont(key, text, "", false);
}

std::string language(const char* key) {
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    return service ? service->GetLanguage(key) : std::string();
}

// Gives null both for a missing node and for a node without a Text component; showNode accepts
// that null.
engine::ui::Text* textAt(engine::Node& root, const std::string& path) {
    engine::Node* n = root.find(path);
    return n ? n->getComponent<engine::ui::Text>() : nullptr;
}

void showNode(engine::ui::Text* text, bool shown) {
    if (text) text->node().setActive(shown);
}

// An entry window's error line: styled the first time, later only its text.
void setLine(engine::ui::Text* line, bool& bSetFont, const char* key) {
    // The flag belongs to the calling window and is cleared here, so each window styles its line
    // once. The line must not be null, because the second branch writes to it directly; both
    // showLine methods check that first.
    if (bSetFont) {
        localise(key, line);
        bSetFont = false;
    } else {
        line->setText(language(key));
    }
    showNode(line, true);
}

}  // namespace

// ------------------------------------------------------------------ the entry panel

const cdkeyUIPanel::Table& cdkeyUIPanel::Binding() {
    using D = cdkeyUIPanelDetail;
    using P = cdkeyUIPanel;
    // Built on the first call and shared by every later one; it ties node paths to members of the
    // detail struct and buttons to methods.
    static const Table table{
        Table::button("bg/CloseButton", &D::CloseButton, NewBtnType::NONE, &P::OnCloseButton),
        Table::widget("bg/TitleBg/cdkeyUITitle", &D::cdkeyUITitle),
        Table::button("bg/bg1/Button", &D::Button, NewBtnType::NONE, &P::OnButton),
        Table::widget("bg/bg1/Button/btnText", &D::btnText),
        Table::widget("bg/bg1/InputField (1)/Placeholder", &D::Placeholder),
        Table::widget("bg/bg1/InputField (1)/Text", &D::Text),
        Table::widget("bg/bg1/err", &D::err),
        Table::widget("bg/cdkeyUIRemarkText", &D::cdkeyUIRemarkText),
    };
    return table;
}

void cdkeyUIPanel::InitUI() {
    panel = this;
    DataManager::Instance().bcdkeyReward = false;
    showNode(detail.err.get(), false);
    localise("cdkeyUITtitle", detail.cdkeyUITitle.get());
    localise("cdkeyUIButtonText", detail.btnText.get());
    localise("cdkeyUIRemarkText", detail.cdkeyUIRemarkText.get());
    if (engine::ui::Text* placeholder = detail.Placeholder.get()) placeholder->setText(language("cdkeyEnterRemark"));
    // Draws the code already held in code_, which also settles whether the placeholder shows.
    SetTypedCode(code_);
}

// Keeps the stored code, the drawn text and the placeholder in step: the placeholder is visible
// exactly while the code is empty. OnButton reads code_, not the text widget, so a change of input
// has to come through here.
void cdkeyUIPanel::SetTypedCode(const std::string& code) {
    code_ = code;
    if (engine::ui::Text* typed = detail.Text.get()) typed->setText(code_);
    showNode(detail.Placeholder.get(), code_.empty());
}

void cdkeyUIPanel::OnCloseButton() {
    // ClosePanel names no panel, so a second tap getting through could close whatever lies beneath
    // this one.
    if (closing_) return;
    closing_ = true;
    UI::Instance().ClosePanel();
}

bool cdkeyUIPanel::ErrorShown() const { return detail.err && detail.err->node().activeSelf(); }

void cdkeyUIPanel::showLine(const char* key) {
    engine::ui::Text* line = detail.err.get();
    if (!line) return;
    setLine(line, bSetFont, key);
    // One timer serves every message shown while it runs. A second message within kErrorSeconds
    // replaces the text but starts no new wait, so both vanish when the first wait ends.
    if (!bshow) {
        bshow = true;
        startRoutine(hideCdkeyErrorText());
    }
}

engine::Routine cdkeyUIPanel::hideCdkeyErrorText() {
    co_await engine::wait(kErrorSeconds);
    // Cleared together with hiding the line, so that the next message starts a timer again.
    bshow = false;
    showNode(detail.err.get(), false);
}

void cdkeyUIPanel::OnButton() {
    if (closing_) return;
    // Comes before the length checks, so a developer command may have any length; a true result
    // ends the handling here.
    if (DeveloperCommands::TestFunc(code_)) return;
    if (InitGame::bChinaVersion) {
        // Only the length is tested here. A code of the right length is handed on and nothing is
        // shown yet; the line appears later, through ShowResult. Any other length is answered at
        // once without asking the checker.
        if (code_.size() == RedeemCodes::kPartnerLength) {
            if (InitAndroid* bridge = InitAndroid::action.get()) bridge->CheckOstrelKey(code_);
            return;
        }
        showLine(RedeemCodes::kWrongLengthText);
        return;
    }
    FireBase* cloud = FireBase::Action.get();
    if (!cloud) return;
    if (code_.size() == RedeemCodes::kCloudLength) {
        cloud->UCheckCdKey(code_);
        return;
    }
    showLine(RedeemCodes::kWrongLengthText);
}

void cdkeyUIPanel::ShowResult(bool success) {
    showLine(success ? RedeemCodes::kSuccessText : RedeemCodes::kRejectedText);
}

// ------------------------------------------------------------------ the older entry window

void cdkeyUI::OnStart() {
    DataManager::Instance().bcdkeyReward = false;
    action = this;
    engine::Node& root = node();
    cdkeyUITtitle = textAt(root, "Panel/cdkeyUITtitle");
    cdkeyUIButtonText = textAt(root, "Panel/cdkeyUIButton/cdkeyUIButtonText");
    cdkeyUIRemarkText = textAt(root, "Panel/cdkeyUIRemarkText");
    cdkeyEnterRemark = textAt(root, "Panel/InputField (1)/Placeholder");
    CdKeyText = textAt(root, "Panel/InputField (1)/Text");
    CdkeyErrorText = textAt(root, "Panel/err");
    CloseBtn = root.find("Panel/CloseBtn");
    showNode(CdkeyErrorText.get(), false);
    localise("cdkeyUITtitle", cdkeyUITtitle.get());
    localise("cdkeyUIButtonText", cdkeyUIButtonText.get());
    localise("cdkeyUIRemarkText", cdkeyUIRemarkText.get());
    if (engine::ui::Text* placeholder = cdkeyEnterRemark.get()) placeholder->setText(language("cdkeyEnterRemark"));
    WindowWidgets::OnClick(CloseBtn.get(), *this, &cdkeyUI::_ClosecdkeyUI);
    WindowWidgets::OnClick(root.find("Panel/cdkeyUIButton"), *this, &cdkeyUI::ClickCDKEYBtn);
}

// As in the panel above, bshow marks a running timer. With hideLater false no timer is started for
// the message, which is how a success differs from a rejection in this window.
void cdkeyUI::showLine(const char* key, bool hideLater) {
    engine::ui::Text* line = CdkeyErrorText.get();
    if (!line) return;
    setLine(line, bSetFont, key);
    if (hideLater && !bshow) {
        bshow = true;
        startRoutine(hideError());
    }
}

engine::Routine cdkeyUI::hideError() {
    co_await engine::wait(cdkeyUIPanel::kErrorSeconds);
    bshow = false;
    showNode(CdkeyErrorText.get(), false);
}

void cdkeyUI::errorcdkey() { showLine(RedeemCodes::kRejectedText, true); }

void cdkeyUI::ShowSuccess() { showLine(RedeemCodes::kSuccessText, false); }

void cdkeyUI::_ClosecdkeyUI() {
    if (closing_) return;
    engine::Node* button = CloseBtn.get();
    // closing_ is set only when ClickThen returns true; after a false the button can be tapped
    // again.
    if (BaseUIAnimation::ClickThen(*this, button, [this] { CloseUI(); })) closing_ = true;
}

// ------------------------------------------------------------------ the reward window

const std::array<std::array<std::pair<int, int>, 4>, 8>& cdKeyRewardUI::Tiers() {
    static const std::array<std::array<std::pair<int, int>, 4>, 8> tiers{{
        {{{3, 188}, {4, 1}, {6, 1}, {2, 1888}}},
        {{{3, 88}, {4, 1}, {6, 1}, {2, 888}}},
        {{{3, 38}, {4, 1}, {6, 1}, {2, 688}}},
        {{{3, 156}, {0, 0}, {0, 0}, {0, 0}}},
        {{{3, 318}, {0, 0}, {0, 0}, {0, 0}}},
        {{{3, 858}, {0, 0}, {0, 0}, {0, 0}}},
        {{{3, 2088}, {0, 0}, {0, 0}, {0, 0}}},
        {{{3, 3988}, {0, 0}, {0, 0}, {0, 0}}},
    }};
    return tiers;
}

void cdKeyRewardUI::SetIconAndNumber(int cell, int type, int count) {
    ShowRewardCell(LIcon[cell].get(), LNumber[cell].get(), type, count);
}

void cdKeyRewardUI::OnStart() {
    action = this;
    engine::Node& root = node();
    CloseBtn = root.find("Panel/CloseBtn");
    OkBtn = root.find("Panel/OkBtn");
    showiconobj = root.find("Panel/showiconobj");
    for (int i = 0; i < 4; ++i) {
        // The cell nodes are numbered from 1 while the arrays count from 0, so LIcon[0] belongs to
        // Cell1.
        const std::string cell = "Panel/showiconobj/Cell" + std::to_string(i + 1);
        LIcon[i] = root.find(cell + "/IconBg/Icon");
        LNumber[i] = root.find(cell + "/NumberBg/Number");
    }
    localise("cdKeyRewardUITitle", textAt(root, "Panel/Title"));
    localise("CdkeyRewardOKbtn", textAt(root, "Panel/OkBtn/OkBtnText"));
    // The tier is taken as it is read: opened again, the window grants nothing more.
    DataManager& data = DataManager::Instance();
    const int tier = data.cdkeys_key;
    data.cdkeys_key = 0;
    ChinaPay* pay = ChinaPay::action.get();
    // The range check guards the array index: tier 4 reads row 3, which holds the single reward of
    // 156 of type 3. Tier 0 means no reward is waiting and passes without a log entry, unlike
    // other numbers outside 1 to 8.
    if (tier >= 1 && tier <= 8 && pay) {
        const auto& cells = Tiers()[static_cast<std::size_t>(tier - 1)];
        // All of the tier's grants run within one prefs group, and before any cell is drawn.
        engine::Engine::get().prefs().group([&] {
            for (const auto& [type, count] : cells)
                if (count > 0) pay->addRewardAll(type, count, &node(), false, "def", "def");
        });
        for (int i = 0; i < 4; ++i) {
            const auto [type, count] = cells[static_cast<std::size_t>(i)];
            if (count > 0) {
                SetIconAndNumber(i, type, count);
                continue;
            }
            // The parents are hidden, since the icon and the number sit inside IconBg and
            // NumberBg, and those frames would otherwise stay visible around nothing.
            if (engine::Node* icon = LIcon[i].get(); icon && icon->parent()) icon->parent()->setActive(false);
            if (engine::Node* number = LNumber[i].get(); number && number->parent()) number->parent()->setActive(false);
        }
        // From tier 4 on only the first cell is left, so the group moves to x = 0; its other
        // coordinates are kept.
        if (tier >= 4)
            if (engine::Node* group = showiconobj.get()) {
                engine::Vec3 at = group->localPosition();
                at.x = 0;
                group->setLocalPosition(at);
            }
    } else if (tier != 0) {
        engine::Log::error("cdKeyRewardUI: no reward tier ", tier, "; nothing granted");
    }
    if (PayManager* wallet = PayManager::action.get()) wallet->LoadGold(1);
    WindowWidgets::OnClick(OkBtn.get(), *this, &cdKeyRewardUI::ClickOK);
    WindowWidgets::OnClick(CloseBtn.get(), *this, &cdKeyRewardUI::_ClosecdKeyRewardUI);
}

void cdKeyRewardUI::ClickOK() {
    if (closing_) return;
    closing_ = true;
    // The window is passed as a parameter, not captured. A coroutine copies its parameters into
    // its own frame, while captures would stay in the temporary lambda, which is gone by the time
    // the wait ends.
    startRoutine([](cdKeyRewardUI* self) -> engine::Routine {
        co_await engine::wait(BaseUIAnimation::btnAnimationTime);
        self->CloseUI();
    }(this));
}

void cdKeyRewardUI::_ClosecdKeyRewardUI() {
    if (closing_) return;
    if (BaseUIAnimation::ClickThen(*this, CloseBtn.get(), [this] { CloseUI(); })) closing_ = true;
}

// ------------------------------------------------------------------ registration

void RegisterRedeemWindows() {
    JoinPanelClass(PanelClassOf<cdkeyUIPanel>("cdkeyUIPanel", UIPanelType::cdkeyUI));
    engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    registry.add<cdkeyUI>("cdkeyUI");
    registry.add<cdKeyRewardUI>("cdKeyRewardUI");
    // Both pointers are looked up when a result arrives, so one joined function serves every later
    // opening of either window, and a result with no entry window open shows nothing.
    RedeemCodes::ResultViews.Join([](bool success) {
        if (cdkeyUIPanel* entry = cdkeyUIPanel::panel.get()) entry->ShowResult(success);
        if (cdkeyUI* older = cdkeyUI::action.get()) {
            if (success) older->ShowSuccess();
            else older->errorcdkey();
        }
    });
}
