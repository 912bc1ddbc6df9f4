/*
 * Gives map page tests a predictable page and the means to enter it, tap it and read it. Layout,
 * chests and dots are written as table text and parsed into `DataManager` during `SetUp`, before a
 * test enters the map. The two entry helpers then write the player and the `LevelManager` flags
 * and call `enterMap` last. After that the tests look at the buttons, the avatar, the recorded
 * sounds and the opened panels, while error lines from the log gather in `errors`.
 */
#include "tests/map/MapPageFixture.h"

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/UserManager.h"
#include "engine/Log.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "map/BtnManager.h"
#include "map/LevelBtnScript.h"
#include "map/Map1.h"
#include "tests/support/MapLevelTap.h"

namespace maptest {

// Four columns in turn, each row 62 higher than the last, so no two rows share a position. Row 1
// is (-220, -800) and row 6 is (-80, -490). `row` must be at least 1, or the column index turns
// negative.
engine::Vec2 FixturePosition(int row) {
    static constexpr float kColumns[] = {-220, -80, 80, 220};
    return {kColumns[(row - 1) % 4], -800.0f + static_cast<float>(row - 1) * 62};
}

// Writes a title line, a header line and 25 rows of 26 chapter cells. A cell reads "x#y", such as
// "-220#-800", or "0" where the chapter has no button.
std::string LayoutTable(const std::map<std::pair<int, int>, std::string>& cells, const std::map<int, int>& shortColumns) {
    std::string text = "Level button positions,\nid,";
    for (int c = 1; c <= 26; ++c) text += "map" + std::to_string(c) + ",";
    text += "\n";
    const DataManager& data = DataManager::Instance();
    for (int row = 1; row <= 25; ++row) {
        text += std::to_string(row) + ",";
        for (int c = 1; c <= 26; ++c) {
            // Chapters count from 1 in the table but from 0 in this list, which needs an entry for
            // all 26.
            const int size = data.LMapBtnCount[static_cast<std::size_t>(c - 1)];
            const auto cut = shortColumns.find(c);
            std::string cell = "0";
            // With `shortColumns` {3, 10}, chapter 3 keeps its position in row 10 and gets "0"
            // from row 11 on.
            if (row <= size && (cut == shortColumns.end() || row <= cut->second)) {
                const engine::Vec2 p = FixturePosition(row);
                cell = std::to_string(static_cast<int>(p.x)) + "#" + std::to_string(static_cast<int>(p.y));
            }
            // Applied last, so an override wins even in a row past the chapter's end or its cut.
            if (auto it = cells.find({c, row}); it != cells.end()) cell = it->second;
            text += cell + ",";
        }
        text += "\n";
    }
    return text;
}

void MapPageTest::SetUp() {
    MapSceneTest::SetUp();
    // The callback holds `this`, so it must be unsubscribed before the fixture is destroyed.
    logId_ = engine::Log::subscribe([this](engine::LogKind kind, const std::string& line) {
        if (kind == engine::LogKind::Error) errors.push_back(line);
    });
    DataManager& data = DataManager::Instance();
    useLayout(LayoutTable());
    data.dDataMapicon = ConfigTable::Parse("Mapicon", "Chests,\nid,icon,unicon,\n5,box_open,box_lock,\n251,box_big,box_big_lock,\n");
    data.dDataLevelReward = ConfigTable::Parse(
        "LevelReward", "Chest rewards,\nid,RewardID,RewardCount,Remark,\n5,2,200,Reach level 5,\n251,1,3,The big chest,\n");
    // Names the same levels as the rows of the two chest tables above; keep the three in step.
    data.LevelRewardDataCache = {"5", "251"};
    // A header without rows, so the table has its columns but no dots.
    data.dDataMapBtnConfig_min = ConfigTable::Parse("MapBtnConfig_min", "Dots,\nid,Pos1,Pos2,Pos3,\n");
}

void MapPageTest::TearDown() {
    engine::Log::unsubscribe(logId_);
    // A static that would otherwise carry over into the next test.
    Map1::TextureSize = nullptr;
    MapSceneTest::TearDown();
}

void MapPageTest::useLayout(const std::string& text) {
    DataManager::Instance().dDataMapBtnConfig = ConfigTable::Parse("MapBtnConfig", text);
}

// Valid only once the map has been entered; unlike `button`, it does not check for a missing
// layer.
BtnManager& MapPageTest::layer() { return *BtnManager::action; }

LevelBtnScript* MapPageTest::button(int level) { return BtnManager::action ? BtnManager::action->ButtonOf(level) : nullptr; }

engine::Vec2 MapPageTest::avatarAt() {
    engine::Node* girl = BtnManager::action ? BtnManager::action->Girl.get() : nullptr;
    if (!girl) return {-9999, -9999};
    return girl->localPosition().xy();
}

void MapPageTest::enterAsNewPlayer(int passed, int page) {
    setPlayer(passed, page);
    LevelManager& flags = LevelManager::Instance();
    flags.bFirstInMap = true;
    flags.bOpenNewLevel = flags.bGoNextMap = false;
    enterMap();
}

void MapPageTest::enterAfterFirstWin(int level) {
    UserManager& user = UserManager::Instance();
    // Puts the player one level short of the win, on the page index that is one less than the
    // level's chapter number. The win is recorded afterwards, on top of this state.
    setPlayer(level - 1, user.GetMapForLevelID(level) - 1);
    LevelManager& flags = LevelManager::Instance();
    flags.bFirstInMap = false;
    flags.iNowSelectLevelIndex = level;
    flags.bLastWin = true;
    user.SetNowPassLevelNumber(level, 2, 900);
    enterMap();
}

bool MapPageTest::tapLevel(int level) {
    engine::Vec2 at;
    // Gives up before any input is sent, so a false result leaves the scene untouched.
    if (!testsupport::LevelButtonOnScreen(eng(), level, at)) return false;
    engine::InputSystem& input = engine::InputSystem::of(eng());
    input.pointerDown(at);
    run(kFrame);
    input.pointerUp(at);
    run(kFrame);
    return true;
}

void MapPageTest::tapNowhere() {
    engine::InputSystem& input = engine::InputSystem::of(eng());
    input.pointerDown({1070, 1000});
    run(kFrame);
    input.pointerUp({1070, 1000});
    run(kFrame);
}

// Counts every recorded effect whose clip contains the given text, from the start of the
// recording; -1 means there is no recorder.
int MapPageTest::sounds(const std::string& clip) {
    auto* recorder = engine::AudioPlayer::of(eng()).recorder();
    if (!recorder) return -1;
    int n = 0;
    for (const auto& call : recorder->calls("playEffect"))
        if (call.clip.find(clip) != std::string::npos) ++n;
    return n;
}

bool MapPageTest::openedPanel(UIPanelType type, int level) const {
    // A negative `level` accepts an opening of this type for any level.
    for (const Opened& o : opened)
        if (o.type == type && (level < 0 || o.level == level)) return true;
    return false;
}

}  // namespace maptest
