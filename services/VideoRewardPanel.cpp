/*
 * Runs the reward ladder window: InitUI builds a cell for each rung and starts the wait, and a
 * confirm press offers an advert while bfree is set. The watched advert is handed to the bridge
 * for payment. Refresh fills the existing cells again and restarts the wait without reopening the
 * window. The rungs and the current index come from InitAndroid and the end of the wait from
 * stored user data, so the window keeps no ladder progress itself.
 */
#include "services/VideoRewardPanel.h"

#include <string>

#include "core/DataManager.h"
#include "core/Util.h"
#include "core/platform/InitAndroid.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

namespace {

void setText(engine::ui::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

// Leaves the text as the layout has it when the service or the text is absent.
void localise(const char* key, engine::ui::Text* text) {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get(); service && text)
        service->SetLanguageFont(key, text, "", false);
}

}  // namespace

const VideoRewardPanelBase::Table& VideoRewardPanelBase::Binding() {
    using D = VideoRewardPanelDetail;
    using P = VideoRewardPanelBase;
    static const Table table{
        Table::widget("bg", &D::bg_Image),
        Table::widget("bg/Title", &D::Title_Text),
        Table::widget("bg/Title2", &D::Title2_Text),
        Table::widget("bg/grid", &D::grid_Image),
        Table::widget("bg/grid/objbg", &D::objbg_Image),
        Table::widget("bg/Confirm", &D::Confirm_Image),
        Table::button("bg/Confirm", &D::Confirm_Button, NewBtnType::NONE, &P::OnConfirm),
        Table::widget("bg/Confirm/ConfirmText", &D::ConfirmText_Text),
        Table::widget("bg/times", &D::times_Text),
        Table::button("bg/CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton),
    };
    return table;
}

void VideoRewardPanelBase::OnCloseButton() { UI::Instance().ClosePanel(); }

// ---- one rung

void VideoSon::awake() {
    if (engine::Node* child = node().findChild("icon")) icon = child->getComponent<engine::ui::Image>();
    if (engine::Node* child = node().findChild("id")) iNo = child->getComponent<engine::ui::Text>();
    if (engine::Node* child = node().findChild("count")) iCount = child->getComponent<engine::ui::Text>();
}

void VideoSon::Init(int index) {
    // Without a rung the icon and count stay as they were, but the number and the mark below are
    // still set.
    const std::optional<InitAndroid::Rung> rung = InitAndroid::LadderRung(index, true);
    if (rung) {
        if (engine::ui::Image* picture = icon.get()) {
            const ResourceSprite s =
                Util::GetResourcesSprite("Img/SigninUI/signin_icon_" + std::to_string(rung->type), 138, 114);
            // A width or height of zero means there is no rectangle to cut out, so the whole file
            // becomes the sprite.
            picture->setSprite(s.width > 0 && s.height > 0
                                   ? engine::Sprite::file(s.path, {s.x, s.y, s.width, s.height})
                                   : engine::Sprite::file(s.path));
        }
        setText(iCount.get(), rung->countText);
    }
    setText(iNo.get(), std::to_string(index));
    // Read before current_ is overwritten, because the last branch needs the old value. When the
    // index moves from 3 to 4, cell 3 takes that branch and cell 4 the first one.
    const bool wasCurrent = current_;
    current_ = InitAndroid::LadderIndex() == index;
    auto* own = node().getComponent<engine::ui::Image>();
    if (own && current_) {
        plain_ = own->sprite();
        own->setSprite(ysbg);
    } else if (own && wasCurrent) {
        own->setSprite(plain_);
    }
}

// ---- the window

void VideoRewardPanel::onEnable() {
    VideoRewardPanelBase::onEnable();
    // The callback looks the bridge up when the advert has been watched, not now, so a bridge
    // replaced in between is still found.
    advert.Enable(this, [] {
        if (InitAndroid* bridge = InitAndroid::action.get()) bridge->PlayVideoVk(false);
        else engine::Log::error("VideoRewardPanel: no bridge object to pay the watched advert");
    });
}

void VideoRewardPanel::onDisable() {
    // Undone in the reverse order of onEnable: the advert goes before the base panel.
    advert.Disable();
    VideoRewardPanelBase::onDisable();
}

void VideoRewardPanel::InitUI() {
    panel = this;
    localise("videoText1", detail.Title_Text.get());
    localise("videoText2", detail.Title2_Text.get());
    localise("videoText3", detail.ConfirmText_Text.get());
    engine::ui::Image* grid = detail.grid_Image.get();
    // The layout's sample cell is just hidden; the rungs are instantiated from
    // VideoSon::kTemplate.
    if (engine::ui::Image* sample = detail.objbg_Image.get()) sample->node().setActive(false);
    if (grid) {
        engine::TemplateLibrary& templates = engine::TemplateLibrary::of(engine());
        for (int index = 1; index <= InitAndroid::kLadderRungs; ++index) {
            engine::Node* copy = templates.instantiate(VideoSon::kTemplate, &grid->node());
            VideoSon* cell = copy ? copy->getComponent<VideoSon>() : nullptr;
            if (!cell) {
                engine::Log::error("VideoRewardPanel: the rung cell cannot be built");
                // The remaining rungs use the same template, so the loop stops after one error.
                // The wait below still starts.
                break;
            }
            // Cell() finds the rung by this name, so Refresh depends on it.
            copy->setName("VideoSon" + std::to_string(index));
            cell->Init(index);
            copy->setActive(true);
            copy->setLocalScale({1, 1, 1});
        }
    }
    startWait();
}

// Compares the stored end time with now: an end already reached, equality included, frees the
// button at once.
void VideoRewardPanel::startWait() {
    const long long next = DataManager::Instance().GetUserDataI("DB_VideoNextTime");
    const long long now = Util::GetNowTime();
    if (engine::ui::Text* times = detail.times_Text.get()) times->node().setActive(false);
    if (now < next) startRoutine(Countdown(next - now));
    else setFree();
}

void VideoRewardPanel::Refresh() {
    // An old countdown left running would write to the same label and could free the button before
    // the new wait ends.
    stopAllRoutines();
    for (int index = 1; index <= InitAndroid::kLadderRungs; ++index)
        if (VideoSon* cell = Cell(index)) cell->Init(index);
    startWait();
}

// Searches by name on every call and gives null if the grid is gone or that rung was not built.
VideoSon* VideoRewardPanel::Cell(int index) const {
    const engine::ui::Image* grid = detail.grid_Image.get();
    engine::Node* cell = grid ? grid->node().findChild("VideoSon" + std::to_string(index)) : nullptr;
    return cell ? cell->getComponent<VideoSon>() : nullptr;
}

void VideoRewardPanel::setFree() {
    if (engine::ui::Image* face = detail.Confirm_Image.get()) face->setSprite(btnsp[0]);
    if (engine::ui::Text* times = detail.times_Text.get()) times->node().setActive(false);
    bfree = true;
}

// With 3 it shows "3s" and "2s", a second each, then frees the button. With 1 the loop is skipped
// and the button is freed immediately.
engine::Routine VideoRewardPanel::Countdown(long long seconds) {
    bfree = false;
    if (engine::ui::Image* face = detail.Confirm_Image.get()) face->setSprite(btnsp[1]);
    while (seconds > 1) {
        // Fetched again on every pass, since the label may be destroyed while the routine is
        // suspended.
        if (engine::ui::Text* times = detail.times_Text.get()) {
            times->setText(std::to_string(seconds) + "s");
            times->node().setActive(true);
        }
        --seconds;
        co_await engine::wait(1.0);
    }
    setFree();
}

void VideoRewardPanel::OnConfirm() {
    engine::Log::info("OnConfirm:", bfree ? "True" : "False");
    // A press during the wait is logged but offers nothing.
    if (bfree) advert.Offer();
}

void VideoRewardPanel::OnCloseButton() { UI::Instance().ClosePanel(); }
