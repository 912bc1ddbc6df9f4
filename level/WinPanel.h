#pragma once
// The level-won panel (kind WinPanel) and what it shares with the older win
// window: the stars landing one by one, the Next button popping in, and the
// flower-coin line.
//
// The panel's binding does nothing when the panel opens: the panel comes up
// empty, and its set-up (`InitUI`) runs only when invoked. It then reads its
// widgets, shows the title, score and flower line, lands the stars, records
// the win once, and offers Next, which leads to the map.
#include <array>
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/panels/WinPanelBase.h"

namespace engine::ui {
class Text;
}

// The stars and the Next button of the two win windows.
namespace WinStars {
constexpr double kFirstStar = 0.6;
constexpr double kStarGap = 0.5;
constexpr double kNextAfterLast = 0.3;
constexpr float kStarLandScale = 5;
// The star effect laid on each landing star.
constexpr const char* kStarEffect = "Prefabs/Effect/fx_winui_star";

struct Stars {
    std::array<engine::Weak<engine::Node>, 3> star;
    engine::Weak<engine::Node> next;
    engine::Weak<engine::Node> window;  // the effect copies start at its place
    const char* effect = kStarEffect;
};
// Hides the three stars and the Next button (at scale 0).
void Reset(const Stars& stars);
// Waits 0.6 s, lands each earned star 0.5 s apart, and 0.3 s after the last
// (at once with none) pops Next in; `nextShown` runs then.
engine::Routine PalyStar(Stars stars, int earned, std::function<void()> nextShown);
// The Next button's pop-in.
void nextShow(engine::Node* next);
}  // namespace WinStars

// The score boxes' flower-coin line.
namespace WinFlowerLine {
// Seconds left in the running flower-event window; tests replace it.
inline int (*SecondsLeft)() = nullptr;
// The line for a win of `level` with `passed` levels passed before it:
// "+" and the flower coins of a new level (row "5") or a replayed one ("6").
std::string Text(int level, int passed);
// Whether a flower-event window runs.
bool Running();
}  // namespace WinFlowerLine

class WinPanel : public WinPanelBase {
public:
    static inline engine::Weak<WinPanel> panel;
    const char* fx_winui_starObj = WinStars::kStarEffect;
    // Draws the sale pack from the two thresholds (tests replace it).
    std::function<int(int, int)> drawPack;

    void InitUI() override;
    void OnNextBtn() override;
    void OnExit() override;
    void OnClose() override {}
    void Onhaoping() override;
    void CloseHaoping();
    void OpenHaoping();
    void OstrelCheck();
    // The sale offered after the win; true when one was chosen (its key in DataManager.sale_adKey).
    bool openSale();
    void AddGB() {}
    void showAnim() {}

    // The set-up has run; Next has been pressed.
    bool SetUp() const { return setUp_; }

private:
    void FlowerLine(int passedBefore);
    bool setUp_ = false;
    bool next_ = false;
};
