/*
 * Drives the win screen from its hidden state to the next scene. After awake has found the parts,
 * movepanel fills the texts, hides the play display and calls move2, which branches by mode: a
 * normal level goes on to the star routine, a fuben level may open an event panel after a wait.
 * The star routine ends in winstart, which records the win and pays the coins. Nextbtn leads,
 * through an interstitial if one is ready, to NextbtnDoSomething and the scene change. Flags make
 * recording, the press and the scene change happen once per screen.
 */
#include "level/WinPanmove.h"

#include <algorithm>
#include <array>
#include <string>

#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "core/TestScript.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "level/LevelServices.h"
#include "level/WinRecord.h"
#include "core/FuBenDataManager.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"

namespace {

constexpr std::string_view kArrive15 = "arrive_15";
constexpr int kArriveLevel = 15;
// The colour the background darkens to when the stars come.
constexpr engine::Color kDarkened{126.0f / 255, 128.0f / 255, 178.0f / 255, 1};

void Show(const engine::Weak<engine::Node>& n, bool on) {
    if (engine::Node* node = n.get()) node->setActive(on);
}

void SetText(const engine::Weak<engine::ui::Text>& t, const std::string& value) {
    if (engine::ui::Text* text = t.get()) text->setText(value);
}

engine::Graphic* GraphicOf(engine::Node* n) { return n ? n->getComponent<engine::Graphic>() : nullptr; }

}  // namespace

int WinPanmove::CoinsForStars(int stars) {
    switch (stars) {
    case 1: return 50;
    case 2: return 100;
    case 3: return 200;
    default: return 0;
    }
}

void WinPanmove::awake() {
    action = this;
    engine::Node& root = node();
    // A name that is not found leaves its slot empty; Show and SetText pass over empty slots, so a
    // layout may lack parts.
    auto find = [&root](engine::Weak<engine::Node>& slot, const char* name) { slot = root.findDeep(name); };
    auto findText = [&root](engine::Weak<engine::ui::Text>& slot, const char* name) {
        engine::Node* n = root.findDeep(name);
        slot = n ? n->getComponent<engine::ui::Text>() : nullptr;
    };
    find(Movebg1, "Movebg1");
    find(Movebg2, "Movebg2");
    find(Movebg3, "Movebg3");
    find(Movepanel1, "Movepanel1");
    find(Movepanel2, "Movepanel2");
    find(MoveObj, "MoveObj");
    find(Start1, "Start1");
    find(Start2, "Start2");
    find(Start3, "Start3");
    find(ButtonNext, "ButtonNext");
    find(yanhua1, "yanhua1");
    find(yanhua2, "yanhua2");
    find(yanhua3, "yanhua3");
    findText(ButtonNextText, "ButtonNextText");
    findText(scoreTexten, "scoreTexten");
    findText(LevelTexten, "LevelTexten");
    findText(LevelNumberen, "LevelNumberen");
    findText(addgold, "addgold");
    // The object hidden when the screen comes up stands elsewhere in the scene.
    engine::Node* scene = &root;
    while (scene->parent()) scene = scene->parent();
    find(Hide1, "Hide1");
    if (!Hide1) Hide1 = scene->findDeep("Hide1");

    Show(ButtonNext, false);
    Show(yanhua1, false);
    Show(yanhua2, false);
    Show(yanhua3, false);
    // Stays hidden until move2 shows it, which happens only in normal mode.
    Show(Movepanel1, false);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("WinUINext", ButtonNextText.get(), "", false);
    if (engine::Node* next = ButtonNext.get())
        if (auto* button = next->getComponent<engine::ui::Button>()) {
            // The listener holds a weak pointer, so a click after the screen has gone does
            // nothing.
            const engine::Weak<WinPanmove> self = this;
            button->onClick.add([self] {
                if (WinPanmove* screen = self.get()) screen->Nextbtn();
            });
        }
}

void WinPanmove::moveready() {
    ++moveReadyCalls;
    if (engine::Node* part = MoveObj.get()) {
        // Hidden during play, where it would cover the shooter; it shows as it slides away.
        for (engine::Node* child : part->children()) child->setActive(true);
        engine::TweenSystem::of(engine()).move(part, kMoveReadyTo, kMoveReadySeconds).setEase(engine::Ease::InSine);
    }
}

void WinPanmove::movepanel() {
    ++movePanelCalls;
    winUIload();
    if (engine::Node* display = DisplayObject()) display->setActive(false);
    Show(Hide1, false);
    if (GameUI* display = GameUI::action.get())
        if (engine::Graphic* bg = GraphicOf(display->GameBG.get())) bg->setColor({1, 1, 1, 1});
    move2();
}

engine::Node* WinPanmove::DisplayObject() const {
    GameUI* display = GameUI::action.get();
    if (!display) return nullptr;
    // Where the display shares its object with the level's flow and tutorial,
    // only its screen furniture goes: the flow must go on running.
    if (!display->node().getComponent<PassLevel>() && !display->node().getComponent<GameGuide>()) return &display->node();
    engine::Node* scene = &display->node();
    while (scene->parent()) scene = scene->parent();
    // When this finds no node, movepanel skips the hiding and carries on.
    return scene->findDeep("GameUIView");
}

void WinPanmove::winUIload() {
    LevelManager& level = LevelManager::Instance();
    const int score = level.iNowScore;
    SetText(scoreTexten, std::to_string(score));
    if (InitGame* host = InitGame::Action.get()) host->startRoutine(CountUp(this));
    // A map level's coins are paid with its record, so that no road pays one without the other.
    const InitGame* game = InitGame::Action.get();
    // No host counts as normal mode, as in move2. In normal mode this only writes the sum; in the
    // others AddGB also pays it now.
    if (!game || game->gameSceneType == GameSceneType::normal)
        SetText(addgold, "+" + std::to_string(CoinsForStars(level.iNowStar)));
    else
        AddGB();
    // The counter starts level with the text, so CountUp has work only when the score rises after
    // this point.
    iNowScores = score;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("WinLevelText", LevelTexten.get(), "", false);
    SetText(LevelNumberen, std::to_string(level.iNowSelectLevelIndex));
}

engine::Routine WinPanmove::CountUp(engine::Weak<WinPanmove> screen) {
    // The count-up lives on the persistent host but ends with its screen.
    struct Running {
        // Counted by constructor and destructor, so the number also falls when the routine is
        // destroyed while waiting.
        Running() { ++runningCountUps_; }
        ~Running() { --runningCountUps_; }
    } running;
    co_await engine::wait(kCountUpFirstWait);
    while (screen) {
        const int target = LevelManager::Instance().iNowScore;
        // A tenth of the gap, at least 1. From 1000 to 1255 the step is 25: ten steps reach 1250
        // and the eleventh is cut to 1255. A gap of 7 divides to 0, which is raised to 1 so that
        // the count still moves.
        const int step = std::max((target - screen->iNowScores) / 10, 1);
        // The screen is tested again because it may have been destroyed during the wait; the
        // target stays fixed until the outer loop reads the score anew.
        while (screen && screen->iNowScores < target) {
            screen->iNowScores = std::min(screen->iNowScores + step, target);
            SetText(screen->scoreTexten, std::to_string(screen->iNowScores));
            co_await engine::wait(kCountUpStepWait);
        }
        co_await engine::wait(kCountUpIdleWait);
    }
}

void WinPanmove::AddGB() {
    const int coins = CoinsForStars(LevelManager::Instance().iNowStar);
    SetText(addgold, "+" + std::to_string(coins));
    if (PayManager* wallet = PayManager::action.get()) wallet->AddGB(0, coins);
}

void WinPanmove::move2() {
    engine::Log::info("move2");
    const InitGame* host = InitGame::Action.get();
    const GameSceneType mode = host ? host->gameSceneType : GameSceneType::normal;
    if (mode == GameSceneType::normal) {
        TestScript& store = TestScript::Instance();
        // The stored mark is written before the service is called, so winning level 15 again finds
        // 1 and reports nothing.
        if (LevelManager::Instance().iNowSelectLevelIndex == kArriveLevel &&
            store.GetInt(Keys::Unprefixed(kArrive15), 0) == 0) {
            store.SetInt(Keys::Unprefixed(kArrive15), 1);
            LevelServices::arrive_15();
        }
        Show(Movepanel1, true);
        Startani();
        Show(yanhua1, true);
        Show(yanhua2, true);
        Show(yanhua3, true);
    } else if (mode == GameSceneType::fuben) {
        BubbleSpawner* board = BubbleSpawner::Instance.get();
        if (board && board->showFuBenStartPanel) {
            // Cleared at once, so another move2 does not open the event panel again.
            board->showFuBenStartPanel = false;
            startRoutine(OpenEventPanelLater());
        }
    }
}

engine::Routine WinPanmove::OpenEventPanelLater() {
    co_await engine::wait(kEventPanelAfter);
    // Decided on the value as it stands before AddFuBenProccessAndSuccessConfig runs: up to
    // kLastEventStepBeforeReward the start panel opens, above it the reward panel.
    if (DataManager::Instance().GetUserDataI("FuBenProccessConfig") <= kLastEventStepBeforeReward) {
        if (FuBenDataManager* event = FuBenDataManager::THIS.get()) event->AddFuBenProccessAndSuccessConfig();
        UI::Instance().OpenPanel(UIPanelType::FuBenStartPanel);
    } else {
        UI::Instance().OpenPanel(UIPanelType::FuBenSendRewardPanel);
    }
}

void WinPanmove::Startani() { startRoutine(IEStartani()); }

engine::Routine WinPanmove::IEStartani() {
    co_await engine::wait(kStarsAfter);
    // Read after the wait: the sweep's last scores may still raise the stars.
    const int stars = std::clamp(LevelManager::Instance().iNowStar, 0, 3);
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    if (GameUI* display = GameUI::action.get())
        if (engine::Graphic* bg = GraphicOf(display->GameBG.get())) tweens.color(bg, kDarkened, 3.0f);
    for (const engine::Weak<engine::Node>* bg : {&Movebg1, &Movebg2, &Movebg3})
        if (engine::Graphic* g = GraphicOf(bg->get())) tweens.color(g, kDarkened, 1.0f);

    const std::array<engine::Weak<engine::Node>*, 3> starNodes = {&Start1, &Start2, &Start3};
    const std::array<float, 3> jump = {7, 6, 5};
    engine::Node* pulse = Movepanel2.get();
    auto flat = [](float s) { return engine::Vec3{s, s, 0}; };
    for (int i = 0; i < stars; ++i) {
        engine::Node* star = starNodes[static_cast<std::size_t>(i)]->get();
        if (!star) continue;
        // The sequences are built together and offset by d, so the loop itself does not wait. At
        // its d a star jumps to 7, 6 or 5, shrinks to 0.7 by d + 0.3, swells to 1.3 by d + 0.4 and
        // rests at 1 by d + 0.52.
        const float d = kStarGap * static_cast<float>(i);
        star->setActive(true);
        star->setLocalScale(flat(0));
        engine::Graphic* look = GraphicOf(star);
        if (look) look->setAlpha(0.4f);
        engine::Sequence& seq = tweens.sequence();
        seq.setTarget(star);
        const float big = jump[static_cast<std::size_t>(i)];
        // Done by callback, since the star has to stay at scale 0 until its own turn.
        seq.insertCallback(d, [star = engine::Weak<engine::Node>(star), big, flat] {
            if (engine::Node* s = star.get()) s->setLocalScale(flat(big));
        });
        seq.insert(d, tweens.scale(star, flat(0.7f), 0.3f).setEase(engine::Ease::InOutSine));
        if (look) seq.insert(d, tweens.fade(look, 1, 0.2f));
        seq.insert(d + 0.3f, tweens.scale(star, flat(1.3f), 0.1f).setEase(engine::Ease::OutSine));
        seq.insert(d + 0.4f, tweens.scale(star, flat(1.0f), 0.12f).setEase(engine::Ease::OutSine));
        if (pulse) {
            seq.insert(d + 0.3f, tweens.scale(pulse, flat(1.1f), 0.075f).setEase(engine::Ease::InSine));
            seq.insert(d + 0.375f, tweens.scale(pulse, flat(0.9f), 0.075f).setEase(engine::Ease::InSine));
            seq.insert(d + 0.45f, tweens.scale(pulse, flat(1.0f), 0.075f).setEase(engine::Ease::InSine));
        }
    }
    // No wait stands between the loop and here, so Next appears and the win is recorded while the
    // stars are still landing, and also when there are none.
    Show(ButtonNext, true);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->CreateButton(ButtonNext.get());
    winstart();
}

void WinPanmove::winstart() {
    // Set before the work, so running the star routine again cannot record or pay twice.
    if (winRecorded_) return;
    winRecorded_ = true;
    DataManager::Instance().SaleChangeMapWin = false;
    LevelManager::Instance().bLastWin = true;
    LevelServices::ShowBanner();
    if (MusicController* music = MusicController::action.get()) music->BG_Over();
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_win", false, 300);
    // AddGB reads the stars again: 2 at load wrote "+100", and a rise to 3 since then pays 200 and
    // rewrites the text to "+200". Nothing is paid here when RecordOnce returns false.
    if (WinRecord::RecordOnce("WinPanmove")) AddGB();
}

void WinPanmove::Nextbtn() {
    if (nextPressed_) return;
    nextPressed_ = true;
    LevelServices::HideBanner();
    // The interstitial may end after the screen has gone; the weak pointer then makes the
    // continuation do nothing.
    const engine::Weak<WinPanmove> self = this;
    auto continuation = [self] {
        if (WinPanmove* screen = self.get()) screen->NextbtnDoSomething();
    };
    if (LevelServices::InterstitialReady())
        LevelServices::ShowInterstitial(continuation, this);
    else
        continuation();
}

void WinPanmove::NextbtnDoSomething() {
    // Guards the scene change by itself, in case the continuation is called more than once.
    if (continued_) return;
    continued_ = true;
    LevelServices::ReportScore(iNowScores);
    const InitGame* host = InitGame::Action.get();
    // Without a host the win counts as a map win. Both ways pass normal as the mode; only the
    // scene differs.
    const bool event = host && host->gameSceneType == GameSceneType::fuben;
    SceneManager::Instance().ChangeScene(event ? EnumSceneType::FuBenScene : EnumSceneType::MapScene,
                                         GameSceneType::normal);
}
