/*
 * Steps through the how-to-play pages on widgets it looks up below its own node. Bind finds the
 * widgets and hooks the next button, ShowPage paints the page that `index` names, and start,
 * InitData and ClickNextBtn all lead through both. InitData and ClickNextBtn keep `index` between
 * 1 and kPages.
 */
#include "map/playingScript.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/wanfaPanel.h"
#include "presentation/BaseUIAnimation.h"

namespace {

template <class T>
engine::Weak<T> at(engine::Node& root, const char* path) {
    engine::Node* child = root.find(path);
    return child ? engine::Weak<T>(child->getComponent<T>()) : engine::Weak<T>();
}

}  // namespace

void playingScript::awake() { Bind(); }

// Also from the page calls: a page area never shown yet has not woken.
void playingScript::Bind() {
    if (bound_) return;
    bound_ = true;
    // A list that is already filled is kept; otherwise entry 0 becomes page 1's picture and entry
    // 10 page 11's.
    if (imgL.empty())
        for (int i = 1; i <= kPages; ++i) imgL.push_back("Img/setting/playing" + std::to_string(i));
    if (!skillimg) skillimg = at<engine::ui::Image>(node(), kPicturePath);
    if (!PlayingText1) PlayingText1 = at<engine::ui::Text>(node(), kTitlePath);
    if (!playingNextText) playingNextText = at<engine::ui::Text>(node(), kNextTextPath);
    if (!playremarkText) playremarkText = at<engine::ui::Text>(node(), kRemarkPath);
    if (!NumberText) NumberText = at<engine::ui::Text>(node(), kNumberPath);
    // wired_ is set together with the listener, so one tap turns one page. The weak self makes a
    // tap do nothing once the component is gone.
    if (engine::ui::Button* next = at<engine::ui::Button>(node(), kNextPath).get(); next && !wired_) {
        wired_ = true;
        const engine::Weak<playingScript> self(this);
        next->onClick.add([self] {
            if (playingScript* pages = self.get()) pages->ClickNextBtn();
        });
    }
}

void playingScript::start() {
    action = this;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->SetLanguageFont("SettingsBtn3", PlayingText1.get(), "", false);
        service->SetLanguageFont("SettingsBtn9", playingNextText.get(), "", false);
        service->SetLanguageFont("SettingsBtn9", playremarkText.get(), "", false);
    }
    // Comes last, because ShowPage replaces the SettingsBtn9 text just put in playremarkText with
    // the text of page 1.
    InitData();
}

void playingScript::InitData() {
    Bind();
    index = 1;
    ShowPage();
}

void playingScript::ClickNextBtn() {
    Bind();
    if (index > kPages - 1) {
        // Inside the drawer's tab no how-to-play panel is open: the last page stays.
        if (wanfaPanel* help = wanfaPanel::panel.get(); help && node().isChildOf(&help->node())) help->OnCloseButton();
        return;
    }
    ++index;
    ShowPage();
    // Follows ShowPage, so the size is taken from the sprite just set.
    if (engine::ui::Image* picture = skillimg.get()) picture->setNativeSize();
}

void playingScript::ShowPage() {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("SettingsPlaying" + std::to_string(index), playremarkText.get(), "", false);
    if (engine::ui::Text* number = NumberText.get()) number->setText(std::to_string(index) + "/" + std::to_string(kPages));
    // Page 11 reads entry 10; with a shorter list the previous picture stays up.
    const std::size_t entry = static_cast<std::size_t>(index - 1);
    if (engine::ui::Image* picture = skillimg.get(); picture && entry < imgL.size())
        picture->setSprite(engine::Sprite::file(imgL[entry]));
}
