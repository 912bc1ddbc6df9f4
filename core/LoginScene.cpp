/*
 * Builds the title screen and takes the player from it to the next scene by one of two routes. The
 * first update starts a routine that loads the scene in the background, drives the bar and finally
 * lets the loaded scene activate. A press of Play sets playing_, which makes that routine give up
 * its hand-over, and then loads a scene directly. Both routes get the scene name from
 * chooseNextScene, which also writes to the player store.
 */
#include "core/LoginScene.h"

#include <exception>
#include <string>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LanguageDetection.h"
#include "core/LevelManager.h"
#include "core/LoadingSceneUI.h"
#include "core/LoadingTextManager.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"

void LoginScene::start() {
    action = this;
    InitOver = true;
    // A standard exception from the second step is logged and stops here, so the music below and
    // the scene load in update still get their turn.
    try {
        twoStart();
    } catch (const std::exception& e) {
        engine::Log::exception("LoginScene.twoStart: ", e.what());
    }
    // A title after a restart: the change's loading muted the music, and the
    // player, started long ago, will not start its menu track again by itself.
    if (InitGame::bStartFlag && MusicController::action) MusicController::action->BG_menu();
}

void LoginScene::twoStart() {
    if (!dots_.running()) dots_ = startRoutine(LoadingTextManager::Cycle(loadingText, isLoadingEnd));
    LanguageDetection::CheckLanguageForLogin();
    DataManager::Instance().LocalStaticLoadDataForLogin();
    if (SetLanguageFont && T_Login_Play) SetLanguageFont("Login_Play", T_Login_Play.get());
    if (LoadingSceneUI::action && LoginSceneCamera) LoadingSceneUI::action->ChangeCanvasCamera(LoginSceneCamera.get());
}

void LoginScene::update(float) {
    // One load per title: the flag is set before the routine starts, so later frames return at
    // once.
    if (loadingOtherMap) return;
    loadingOtherMap = true;
    startRoutine(LoadNextScene());
}

// The day's text is part of the key, so the first call under a new key finds 0 and raises
// ToDayAutoSingnin; later calls under that key leave the flag as it stands.
void LoginScene::OneDayOneSigninUI() {
    DataManager& data = DataManager::Instance();
    const std::string key = "DB_ToDayFirstLogin" + Util::GetNowTime_Day();
    if (data.GetUserDataI(key) == 0) data.SaveUserDate("ToDayAutoSingnin", 1);
    data.SaveUserDate(key, 1);
}

// More than a query: each call stores keys and sets ChangeSceneType to match the name it returns,
// so call it only when a load follows.
const char* LoginScene::chooseNextScene() {
    DataManager& data = DataManager::Instance();
    data.iFirstLoginGameLoadCloud = data.GetUserDataI("DB_FirstLoginGameLoadCloud");
    if (data.GetUserDataI("DB_FirstLoginGame") != 0) {
        if (InitGame::bChinaVersion) OneDayOneSigninUI();
        data.SaveUserDate("DB_FirstLoginMap", 1);
        data.ChangeSceneType = EnumSceneType::MapScene;
        return "MapScene";
    }
    // The board loads the selected level, so the index must be set before the game scene starts.
    LevelManager::Instance().iNowSelectLevelIndex = 1;
    UserManager::Instance().EnterLog();
    LevelManager::Instance().bLoadOver = false;
    data.SaveUserDate("DB_FirstLoginGame", 1);
    data.SaveUserDate("DB_ThisLoginEnterGame", 0);
    data.ChangeSceneType = EnumSceneType::GameScene;
    return "GameScene";
}

engine::Routine LoginScene::LoadNextScene() {
    operation = engine().loadSceneAsync(chooseNextScene());
    // Without this the loaded scene could replace the title as soon as it was ready, ahead of the
    // waits below.
    operation->allowSceneActivation = false;
    for (;;) {
        // While activation is held, 0.9 counts as fully loaded and is shown as 100; below that a
        // progress of 0.5 gives a target of 50.
        const bool held = operation->progress() >= 0.9f;
        toProgress = held ? 100 : static_cast<int>(operation->progress() * 100);
        // The bar climbs one percent a frame, so a jump from 0 to 50 is spread over 50 frames. The
        // climb to 100 also finishes here before the loop is left.
        while (displayProgress < toProgress) {
            SetLoadingPercentage(++displayProgress);
            co_await engine::nextFrame();
        }
        if (held) break;
        co_await engine::wait(0.1);
    }
    engine::Log::info("等待5秒初始化");
    // This wait begins once the bar has reached 100, so a slow load adds to the time the title
    // stands.
    co_await engine::wait(kHandOverSeconds);
    // The next scene needs the finished start-up: hold the hand-over until then.
    co_await engine::waitUntil([] { return InitGame::bStartFlag; });
    // Play was pressed during one of the waits above and PlayRoutine now owns the scene change, so
    // this route neither emits the event nor activates its scene.
    if (playing_) co_return;
    engine().events().emit(kLoadingSceneOver);
    operation->allowSceneActivation = true;
}

void LoginScene::SetLoadingPercentage(int percent) {
    // The fill takes a fraction: 45 percent becomes 0.45.
    if (loadingimg) loadingimg->setFillAmount(static_cast<float>(percent) / 100.0f);
    if (loadingNum) loadingNum->setText(std::to_string(percent) + "%");
}

void LoginScene::PlayGame() {
    // A press is dropped until the start-up has finished, when the click hook refuses it, or once
    // an earlier press was accepted. An unset hook refuses nothing.
    if (!InitGame::Action || !InitGame::bStartFlag || (bClickButton && !bClickButton()) || playing_) return;
    if (ClickButton && StartBtn) ClickButton(StartBtn.get());
    // Set before the routine's wait, so a second press, or the background load finishing during
    // the button animation, already sees it.
    playing_ = true;
    startRoutine(PlayRoutine());
    DataManager& data = DataManager::Instance();
    if (data.GetUserDataI("DB_InitFistLoginAd1") == 0) data.SaveUserDate("DB_InitFistLoginAd1", 1);
}

engine::Routine LoginScene::PlayRoutine() {
    co_await engine::wait(btnAnimationTime ? btnAnimationTime() : 0.0f);
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    GoGame();
}

void LoginScene::GoGame() {
    DataManager::Instance().SaveUserDate("DB_FirstLoginMap", 0);
    // The held background load is dropped by the direct load.
    engine().loadScene(chooseNextScene());
}

namespace {
// The margins of the art kit's button and bar frames (tools/art/pictures.py).
constexpr engine::ui::Image::Border kButtonBorder{46, 46, 44, 44};
constexpr engine::ui::Image::Border kBarBorder{20, 20, 0, 0};
}  // namespace

LoginScene* LoginScene::Create(engine::Engine& e) {
    // The title's camera, which the loading overlay renders for while the title stands.
    auto* camera = e.createNode("LoginSceneCamera")->addComponent<engine::Camera>();
    // "Canvas" with its "Mask": where the panel manager opens the agreement panel.
    engine::Node* canvas = e.createNode("Canvas");
    canvas->setSize({1080, 1920});
    canvas->addComponent<engine::ui::Canvas>();
    auto* title = canvas->addComponent<LoginScene>();
    // The game's name over a row of bubbles. Made after the title component, so
    // that its text is filled once the title has loaded its text table.
    static constexpr engine::BubbleColor kLogoBubbles[] = {engine::BubbleColor::Red, engine::BubbleColor::Yellow,
                                                           engine::BubbleColor::Blue, engine::BubbleColor::Green,
                                                           engine::BubbleColor::Purple};
    for (int i = 0; i < 5; ++i) {
        engine::Node* bubble = e.createNode("LogoBubble", canvas);
        bubble->setSize({130, 130});
        // Centres the row on the middle bubble: x runs -300, -150, 0, 150, 300. The square term
        // bends it into an arch, with y at 660 in the middle, 637.5 beside it and 570 at the ends.
        const float x = static_cast<float>(i - 2) * 150.0f;
        bubble->setLocalPosition({x, 660.0f - 0.001f * x * x, 0});
        bubble->addComponent<engine::ui::Image>()->setSprite(engine::Sprite::ofBubble(kLogoBubbles[i]));
    }
    engine::Node* logo = e.createNode("T_Login_Title", canvas);
    logo->setSize({1000, 180});
    logo->setLocalPosition({0, 420, 0});
    auto* logoText = logo->addComponent<engine::ui::Text>();
    logoText->setFontSize(110);
    logoText->setAlignment(engine::TextAnchor::MiddleCenter);
    logoText->setColor({1.0f, 0.82f, 0.25f, 1});
    logoText->setOutlineColor({0.45f, 0.2f, 0.05f, 1});
    logoText->setOutlineWidth(0.25f);
    if (AddLanguageText) AddLanguageText(logo, "Login_Title");
    engine::Node* play = e.createNode("StartBtn", canvas);
    play->setSize({420, 140});
    play->setLocalPosition({0, -300, 0});
    auto* playFace = play->addComponent<engine::ui::Image>();
    playFace->setSprite(engine::Sprite::file("Img/kit/frame_btn_green"));
    playFace->type = engine::ui::Image::Type::Sliced;
    playFace->border = kButtonBorder;
    // The lambda keeps a plain pointer, which relies on the button sitting below the title's own
    // node and not outliving it.
    play->addComponent<engine::ui::Button>()->onClick.add([title] { title->PlayGame(); });
    engine::Node* label = e.createNode("T_Login_Play", play);
    label->setSize({420, 140});
    auto* playText = label->addComponent<engine::ui::Text>();
    playText->setFontSize(56);
    playText->setAlignment(engine::TextAnchor::MiddleCenter);
    playText->setOutlineColor({0.1f, 0.3f, 0.12f, 1});
    playText->setOutlineWidth(0.2f);
    engine::Node* dots = e.createNode("loadingText", canvas);
    dots->setSize({400, 60});
    dots->setLocalPosition({0, -520, 0});
    auto* dotsText = dots->addComponent<engine::ui::Text>();
    dotsText->setAlignment(engine::TextAnchor::MiddleCenter);
    // The bar's track, drawn under the fill.
    engine::Node* track = e.createNode("loadingbg", canvas);
    track->setSize({700, 30});
    track->setLocalPosition({0, -600, 0});
    auto* trackFace = track->addComponent<engine::ui::Image>();
    trackFace->setSprite(engine::Sprite::file("Img/kit/frame_bar"));
    trackFace->type = engine::ui::Image::Type::Sliced;
    trackFace->border = kBarBorder;
    engine::Node* bar = e.createNode("loadingimg", canvas);
    bar->setSize({700, 30});
    // Same size and place as the track, so the fill covers it exactly as it grows.
    bar->setLocalPosition({0, -600, 0});
    auto* barImage = bar->addComponent<engine::ui::Image>();
    barImage->type = engine::ui::Image::Type::Filled;
    barImage->setSprite(engine::Sprite::file("Img/kit/fill_gold"));
    // Matches displayProgress, which starts at 0; the number label stays without text until the
    // first step writes 1%.
    barImage->setFillAmount(0);
    engine::Node* num = e.createNode("loadingNum", canvas);
    num->setSize({200, 60});
    num->setLocalPosition({0, -660, 0});
    auto* numText = num->addComponent<engine::ui::Text>();
    numText->setAlignment(engine::TextAnchor::MiddleCenter);
    // Last, so that it dims every title widget and takes their touches while a panel is open.
    engine::Node* mask = e.createNode("Mask", canvas);
    mask->setSize({1080, 1920});
    mask->addComponent<engine::ui::Image>()->setColor({0, 0, 0, 0.6f});
    // Starts switched off, since an active mask would cover the Play button.
    mask->setActive(false);
    // The title was added before its widgets existed, so its links are filled only here; code that
    // runs on it earlier finds them empty, which is why its methods test them before use.
    title->StartBtn = play;
    title->T_Login_Play = playText;
    title->LoginSceneCamera = camera;
    title->loadingText = dotsText;
    title->loadingimg = barImage;
    title->loadingNum = numText;
    return title;
}
