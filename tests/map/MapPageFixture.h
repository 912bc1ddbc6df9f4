#pragma once
// The real map scene with fixture tables for the page layout and the chests:
// every chapter laid out with as many positions as it has levels (unless a
// test breaks a cell), chests on levels 5 and 251.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "tests/map/MapSceneFixture.h"

class BtnManager;
class LevelBtnScript;

namespace maptest {

// The fixture's position of a page's button `row` (1-based).
engine::Vec2 FixturePosition(int row);
// A "MapBtnConfig" text: (chapter, row) -> cell overrides, and chapters whose
// column ends after the given number of rows.
std::string LayoutTable(const std::map<std::pair<int, int>, std::string>& cells = {},
                        const std::map<int, int>& shortColumns = {});

class MapPageTest : public MapSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void useLayout(const std::string& text);
    BtnManager& layer();
    LevelBtnScript* button(int level);
    // The avatar's page position, or (-9999, -9999) without an avatar.
    engine::Vec2 avatarAt();
    // The new profile's first entry from the title screen.
    void enterAsNewPlayer(int passed, int page);
    // Back from the first win of `level`, with the flags the win record writes.
    void enterAfterFirstWin(int level);
    // A real tap on a level's button; false when the page has none.
    bool tapLevel(int level);
    // A press and release on an empty spot of the screen.
    void tapNowhere();
    int sounds(const std::string& clip);
    bool openedPanel(UIPanelType type, int level = -1) const;
    std::vector<std::string> errors;

private:
    std::size_t logId_ = 0;
};

}  // namespace maptest
