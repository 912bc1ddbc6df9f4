#include "tools/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <sstream>
#include <vector>

#include "app/setup/GameSetup.h"
#include "board/rules/BubbleBoard.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/BoardTouch.h"
#include "board/FindPath.h"
#include "board/GameScene.h"
#include "board/rules/LandingPrediction.h"
#include "board/MapMoveSpawner.h"
#include "board/ReadyBubble.h"
#include "board/rules/ShotSimulator.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/Singleton.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "level/GameGuide.h"
#include "level/MuTong.h"
#include "level/PassLevel.h"
#include "level/WinPanmove.h"
#include "presentation/panels/BasePanel.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The aim is swept over this fan, in degrees from the right.
constexpr float kAimFrom = 12.0f;
constexpr float kAimTo = 168.0f;
constexpr float kAimStep = 0.75f;
constexpr float kTouchDistance = 500.0f;
// A freed elf is worth this many removed bubbles.
constexpr float kElfWorth = 6.0f;
// Game seconds between two taps on the same hint or panel button.
constexpr double kTapEvery = 0.5;
// Game seconds the won level gets to play its sweep out and show its score.
constexpr double kWinSeconds = 60.0;
// Game seconds with shots left and no bubble ready to fire, a tutorial blocking shooting, or a
// panel standing under the bot's taps, after which the play is stuck (undecided, capped).
constexpr double kStuckSeconds = 30.0;

using engine::Vec2;
using engine::Vec3;

// One play's scene and what the bot reads of it.
class Play {
public:
    Play(int levelId, std::uint64_t seed, const BotOptions& options) : options_(options), rng_(seed) {
        engine::Log::setEchoLevel(engine::LogKind::Error);
        ResetAllSingletonsForTests();
        engine::EngineConfig config;
        config.headless = true;
        config.randomSeed = seed;
        e_ = std::make_unique<engine::Engine>(config);
        InstallGame(*e_);
        if (options.draw) engine::RenderSystem::installHeadless(*e_);
        DataManager& data = DataManager::Instance();
        data.dBubble = data.LoadData("Bubble");
        LevelManager::Instance().iNowSelectLevelIndex = levelId;
        e_->loadScene(GameScene::kSceneName);
        e_->runFrames(2, kFrame);
        // The level is loaded by now and its queue not yet dealt.
        if (options.shots) LevelManager::Instance().iBubbleCount = *options.shots;
    }
    ~Play() {
        e_.reset();
        ResetAllSingletonsForTests();
    }
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    BotPlay run() {
        BotPlay out;
        const double start = e_->time();
        const std::uint64_t firstFrame = e_->frameCount();
        const auto finish = [&](BotPlay& p) {
            p.seconds = e_->time() - start;
            p.frames = static_cast<std::int64_t>(e_->frameCount() - firstFrame);
            p.score = LevelManager::Instance().iNowScore;
            p.undecided = !p.won && (p.capped || !lost());
            if (p.undecided) p.capped = true;
            return p;
        };
        if (!e_->runUntil([] { return PassLevel::action && PassLevel::action->bGameStart; }, 120.0, kFrame)) {
            out.capped = true;
            return finish(out);
        }
        double blockedSince = -1;
        double waitingSince = -1;
        while (true) {
            if (stuckSince_ >= 0 && e_->time() - stuckSince_ > kStuckSeconds) {
                out.capped = true;
                return finish(out);
            }
            if (e_->time() - start > options_.maxSeconds || out.shotsFired >= options_.maxShots) {
                out.capped = true;
                return finish(out);
            }
            if (PassLevel::bWin) {
                out.won = true;
                out.shotsLeft = LevelManager::Instance().iBubbleCount;
                e_->runUntil([] { return WinPanmove::action && WinPanmove::action->movePanelCalls > 0; }, kWinSeconds,
                             kFrame);
                return finish(out);
            }
            if (lost()) return finish(out);
            if (clearPanels() || !ready()) {
                if (waitingSince < 0) waitingSince = e_->time();
                if (e_->time() - waitingSince > kStuckSeconds) {
                    engine::Log::error("level bot: stuck with shots left: ", waitingState());
                    return finish(out);
                }
                e_->step(kFrame);
                continue;
            }
            waitingSince = -1;
            GameGuide* guide = GameGuide::Instance.get();
            if (guide && !guide->isCanShoot) {
                // A tutorial step waits for the player: tap the spot its hint points at.
                if (blockedSince < 0) blockedSince = e_->time();
                if (e_->time() - blockedSince > kStuckSeconds) {
                    out.capped = true;
                    return finish(out);
                }
                tapHint(*guide);
                e_->step(kFrame);
                continue;
            }
            blockedSince = -1;
            if (useCharged()) {
                e_->step(kFrame);
                continue;
            }
            if (shoot()) {
                ++out.shotsFired;
                swapped_ = false;
            }
            e_->step(kFrame);
        }
    }

private:
    static BubbleSpawner& spawner() { return *BubbleSpawner::Instance.get(); }

    // Out of shots: the last-chance offer or the fail panel has come up.
    bool lost() const {
        const UIPanelType top = UI::Instance().GetTopPanelType();
        if (top == UIPanelType::NowBuyBubbleUI || top == UIPanelType::Lose || top == UIPanelType::TipFail) return true;
        return PassLevel::action && PassLevel::action->bOver;
    }

    // A player's tap at a screen point: down, a frame, up, a frame.
    void tap(Vec2 at) {
        engine::InputSystem& input = engine::InputSystem::of(*e_);
        input.pointerDown(at);
        e_->step(kFrame);
        input.pointerUp(at);
        e_->step(kFrame);
    }

    // One tap every kTapEvery seconds at most, so a button's press animation can play out.
    bool tapDue() {
        if (lastTap_ >= 0 && e_->time() - lastTap_ < kTapEvery) return false;
        lastTap_ = e_->time();
        return true;
    }

    // The first live button of a panel, by the names a panel gives its way on.
    static engine::Node* wayOn(engine::Node& root) {
        static const char* const names[] = {"NextBtn2", "NextBtn", "Close", "CloseBtn", "BtnClose", "OkBtn", "Btn_OK"};
        for (const char* name : names) {
            std::vector<engine::Node*> todo{&root};
            while (!todo.empty()) {
                engine::Node* n = todo.back();
                todo.pop_back();
                if (!n->activeInHierarchy()) continue;
                if (n->name() == name && n->getComponent<engine::ui::Button>()) return n;
                for (engine::Node* c : n->children()) todo.push_back(c);
            }
        }
        return nullptr;
    }

    // Taps away whatever panel stands over the board, on its own button, as a player does; the
    // small guide panel leaves the board playable and stays. A panel that will not go is a stuck play.
    bool clearPanels() {
        UI& panels = UI::Instance();
        if (panels.GetPanelCount() > 0 && panels.GetTopPanelType() != UIPanelType::GuideMinPanel) {
            if (panels.GetTopPanelType() == UIPanelType::ReadyGoUI) return true;  // it closes itself
            if (stuckSince_ < 0) stuckSince_ = e_->time();
            BasePanel* top = panels.GetPanel(panels.GetTopPanelType());
            engine::Node* button = top ? wayOn(top->node()) : nullptr;
            if (button && tapDue()) {
                if (const auto at = engine::ui::UiSystem::of(*e_).screenPointOf(*button)) tap(*at);
            }
            return true;
        }
        if (Util::GetNowOpenUI()) {
            // The older windows have no way on a bot can find by name; they are few and never a tutorial's.
            UIManager::Instance().CloseUIAll();
            return true;
        }
        stuckSince_ = -1;
        return false;
    }

    Vec2 screenOfNode(const engine::Node& n) const { return screenOf(n.position()); }

    // The swap control under the ready bubbles: a tap there swaps them when the board allows it.
    bool tapSwap() {
        engine::Node* control = e_->find("ChangeBubble");
        if (!control) return false;
        tap(screenOfNode(*control));
        return true;
    }

    // A tutorial step blocks shooting: tap what its hint shows (the swap finger, a bucket's finger,
    // the arrow's spot).
    void tapHint(GameGuide& guide) {
        if (!tapDue()) return;
        if (engine::Node* finger = guide.shouzhi.get(); finger && finger->activeInHierarchy()) {
            tapSwap();
            return;
        }
        for (int number = 1; number <= 4; ++number) {
            MuTong* b = bucket(number);
            engine::Node* hint = b ? b->shouzhi.get() : nullptr;
            if (hint && hint->activeInHierarchy()) {
                tap(screenOfNode(b->node()));
                return;
            }
        }
        if (engine::Node* arrow = guide.jiantou.get(); arrow && arrow->activeInHierarchy()) {
            tap(screenOfNode(*arrow));
            return;
        }
        // No hint: a charged bucket may be what the step waits for.
        useCharged();
    }

    // The board waits for a shot: the queue stands, nothing is being removed,
    // the camera rests, a fly level's character is not on its way.
    bool ready() const {
        BubbleSpawner* sp = BubbleSpawner::Instance.get();
        MapMoveSpawner* cam = MapMoveSpawner::Instance.get();
        if (!sp || !cam || !sp->initReady || sp->gameMove || sp->isReadyMove || !cam->isMoveEnd) return false;
        if (FindPath::bpath || FindPath::bpath2) return false;
        if (sp->RemoveParent && sp->RemoveParent->childCount() > 0) return false;
        BubbleObj* front = sp->ready_1.get();
        ReadyBubble* shooter = front ? front->node().getComponent<ReadyBubble>() : nullptr;
        return shooter && shooter->enabled() && !shooter->move && LevelManager::Instance().iBubbleCount > 0;
    }

    // What keeps the board from taking a shot, for the fault report.
    std::string waitingState() const {
        std::ostringstream s;
        BubbleSpawner* sp = BubbleSpawner::Instance.get();
        MapMoveSpawner* cam = MapMoveSpawner::Instance.get();
        BubbleObj* front = sp ? sp->ready_1.get() : nullptr;
        ReadyBubble* shooter = front ? front->node().getComponent<ReadyBubble>() : nullptr;
        s << "level " << LevelManager::Instance().iNowSelectLevelIndex << " shots "
          << LevelManager::Instance().iBubbleCount << " panel " << static_cast<int>(UI::Instance().GetTopPanelType());
        if (sp)
            s << " initReady " << sp->initReady << " gameMove " << sp->gameMove << " isReadyMove " << sp->isReadyMove
              << " removing " << (sp->RemoveParent ? sp->RemoveParent->childCount() : 0);
        if (cam) s << " cameraStill " << cam->isMoveEnd;
        s << " path " << FindPath::bpath << FindPath::bpath2 << " front " << (front ? front->key() : "none");
        if (front) s << (front->onGrid() ? " on the grid" : "");
        if (shooter) s << " shooter " << shooter->enabled() << " flying " << shooter->move;
        return s.str();
    }

    static MuTong* bucket(int number) {
        if (MuTong* b = GameGuide::Bucket(number)) return b;
        static const char* const names[] = {"MT1", "MT2", "MT4", "MT5"};
        engine::Node* n = engine::Engine::get().find(names[number - 1]);
        return n ? n->getComponent<MuTong>() : nullptr;
    }

    // A charged bucket's booster goes onto the front bubble, as its tap does.
    bool useCharged() {
        BubbleSpawner& sp = spawner();
        if (!sp.isCanUseSkill()) return false;
        for (int number = 1; number <= 4; ++number) {
            MuTong* b = bucket(number);
            if (!b || !b->isSkill || !b->Full() || !sp.isCanUseGanSkill(b->mtIndex)) continue;
            if (usedAt_ >= 0 && e_->time() - usedAt_ < 2.0) return false;  // its tap is still playing out
            usedAt_ = e_->time();
            tap(screenOfNode(b->node()));
            return true;
        }
        return false;
    }

    Vec2 screenOf(Vec3 world) const {
        return engine::Camera::main()->worldToScreenPoint(world, BoardTouch::ScreenSize(*e_));
    }

    // The direction a release at `touch` gives the front bubble, as the shooter works it out.
    Vec2 directionFor(Vec3 from, Vec2 touch) const {
        engine::Camera* cam = engine::Camera::main();
        const Vec2 p = screenOf(from);
        const Vec3 d{touch.x - p.x, touch.y - p.y, cam->node().position().z - from.z};
        const float len = d.length();
        return len > 1e-5f ? Vec2{d.x / len, d.y / len} : Vec2{};
    }

    struct Choice {
        float worth = -1e9f;
        Vec2 touch{};
    };

    // What landing a bubble of `key` at the end of each aim would be worth, on
    // a copy of the board; the best aim.
    Choice best(const std::string& key) {
        BubbleSpawner& sp = spawner();
        BubbleObj* front = sp.ready_1.get();
        const Vec3 from = front->node().position();
        const Vec2 start = sp.WorldToBoard(from);
        const int kind = sp.kinds().find(key);
        if (kind == BubbleKindTable::npos) return {};
        const bool sword = sp.kinds().kind(kind).attributes == BubbleAttr::Sword;
        const Vec2 screen = screenOf(from);
        std::uniform_real_distribution<float> noise(0.0f, options_.jitter);
        Choice out;
        std::vector<Cell> seen;
        LandingPrediction prediction;
        for (float deg = kAimFrom; deg <= kAimTo; deg += kAimStep) {
            const float rad = deg * std::numbers::pi_v<float> / 180.0f;
            const Vec2 touch{screen.x + std::cos(rad) * kTouchDistance, screen.y + std::sin(rad) * kTouchDistance};
            const Vec2 dir = directionFor(from, touch);
            if (!LandingPredictor::Fires(dir)) continue;
            LandingPredictor::Predict(sp.board(), start, dir, sword, prediction);
            const Cell landing = prediction.landing;
            if (!sword && landing.row < 0) continue;
            if (!sword && std::find(seen.begin(), seen.end(), landing) != seen.end()) continue;
            seen.push_back(landing);
            const float worth = value(start, dir, key, landing) + noise(rng_);
            if (worth > out.worth) out = {worth, touch};
        }
        return out;
    }

    float value(Vec2 start, Vec2 dir, const std::string& key, Cell landing) {
        BubbleBoard copy = spawner().board();
        engine::Random random(rng_());
        ShotSimulator sim(copy, random);
        const ShotReport& r = sim.Shoot(start, dir, key);
        if (!r.fired) return -1e9f;
        float worth = 0;
        const auto count = [&](const BubbleObjData& b) {
            worth += 1.0f;
            if (b.kind >= 0) {
                const int attributes = copy.kinds().kind(b.kind).attributes;
                if (attributes == BubbleAttr::SmallElf || attributes == BubbleAttr::BigElf) worth += kElfWorth;
            }
        };
        for (const RemovalRecord& rec : r.cluster.removed) count(rec.bubble);
        for (const RemovalRecord& rec : r.fall.removed) count(rec.bubble);
        for (const Cell& c : r.fall.fallen) {
            (void)c;
            worth += 1.0f;
        }
        if (worth == 0 && landing.row >= 0 && copy.has(landing)) {
            // Nothing goes: build towards a group, and keep low on the board.
            for (const Cell& n : BoardGrid::GetAround(landing.row, landing.col)) {
                if (copy.has(n) && copy.at(n).mType == copy.at(landing).mType) worth += 0.3f;
            }
            worth -= 0.01f * static_cast<float>(landing.row);
        }
        return worth;
    }

    // Aims and fires the front bubble, or the second one after a swap; true
    // when the shot went.
    bool shoot() {
        BubbleSpawner& sp = spawner();
        BubbleObj* front = sp.ready_1.get();
        BubbleObj* second = sp.ready_2.get();
        const Choice first = best(front->key());
        if (second && !swapped_ && second->key() != front->key()) {
            const Choice other = best(second->key());
            if (other.worth > first.worth + 1.0f) {
                tapSwap();
                swapped_ = true;
                return false;  // aimed again once the queue stands still
            }
        }
        if (first.worth <= -1e8f) return false;
        const int before = LevelManager::Instance().iBubbleCount;
        const engine::Weak<BubbleObj> shot = front;
        engine::InputSystem& input = engine::InputSystem::of(*e_);
        input.pointerDown(first.touch);
        e_->step(kFrame);
        input.pointerUp(first.touch);
        e_->step(kFrame);
        if (LevelManager::Instance().iBubbleCount < before) return true;
        ReadyBubble* shooter = shot ? shot->node().getComponent<ReadyBubble>() : nullptr;
        return shooter && shooter->move;
    }

    BotOptions options_;
    std::mt19937_64 rng_;
    std::unique_ptr<engine::Engine> e_;
    bool swapped_ = false;
    double stuckSince_ = -1;  // since when a panel has stood over the board
    double lastTap_ = -1;
    double usedAt_ = -1;      // when the bot last tapped a charged bucket
};

}  // namespace

BotPlay LevelBot::Play(int levelId, std::uint64_t seed) const {
    ::Play play(levelId, seed, options_);
    return play.run();
}

std::string LevelBot::Describe(const BotPlay& p) {
    std::ostringstream s;
    s << (p.won ? "won" : p.undecided ? "undecided" : "lost") << " shots " << p.shotsFired << " left " << p.shotsLeft << " score " << p.score
      << (p.capped ? " capped" : "") << " seconds " << p.seconds;
    return s.str();
}
