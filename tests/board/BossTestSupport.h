#pragma once
// Boards for the turns and boss tests: a board text from a few cells, and an
// in-level display that notes every number it is asked to show.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/rules/BoardGrid.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GameUI.h"

namespace boardtest {

// `rows` rows of ".", with the given cells filled.
inline std::string boardOf(int rows, const std::map<std::pair<int, int>, std::string>& cells) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < BoardGrid::cols - (r % 2); ++c) {
            auto it = cells.find({r, c});
            text += (it == cells.end() ? std::string(".") : it->second) + " ";
        }
        text += "\n";
    }
    return text;
}

// A display that notes each number the board asks it to show and where (the
// display's own later showing of a boss score is not the board's); the hit
// points and the win are the display's own.
class RecordingUI : public GameUI {
public:
    struct Shown {
        int score;
        engine::Weak<engine::Node> at;
    };
    void ShowScore(int score, engine::Node* obj, bool isMuTong, bool bShow, float dtime, bool bPos) override {
        if (bShow) shown.push_back({score, obj});
        GameUI::ShowScore(score, obj, isMuTong, bShow, dtime, bPos);
    }
    std::vector<Shown> shown;
};

// Puts a recording display in place of the level's own, with a background
// sprite named "GameBG" for the tints.
inline RecordingUI* recordDisplay(engine::Engine& eng) {
    engine::Node* level = &GameUI::action->node();
    eng.destroy(GameUI::action.get());
    auto* ui = level->addComponent<RecordingUI>();
    engine::Node* bg = eng.find("GameBG");
    if (!bg) {
        bg = eng.createNode("GameBG", level);
        bg->addComponent<engine::SpriteRenderer>()->size = {12, 20};
    }
    ui->GameBG = bg;
    return ui;
}

}  // namespace boardtest
