// The friends' chapter entry: which friends it lists, how it lays the chapter
// out by its side, and the robot heads it shows while not logged in.
#include <string>

#include "core/DataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/MapIconUI.h"
#include "core/platform/FireBase.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

// Builds a chapter entry from bare nodes, calls its methods directly and reads the result from its
// children by name. Friend levels come from a static table in FireBase, while the player's
// progress is set before the map is entered. The turn of the robot heads is shared by all entries
// through the static MapIconUI::HeadCount, so the order in which entries are filled decides which
// heads they get.
class MapIconUITest : public MapSceneTest {
protected:
    void TearDown() override {
        // The table is static and outlives the test, so friends left in it would show up in later
        // ones.
        FireBase::dDataFBFriendlevel.clear();
        MapSceneTest::TearDown();
    }
    engine::Node* add(engine::Node* parent, const char* name, bool image = true) {
        engine::Node* n = eng().createNode(name, parent);
        // A child gets either an image or a text, matching the component that is later asked of
        // it.
        if (image) n->addComponent<engine::ui::Image>();
        else n->addComponent<engine::ui::Text>();
        return n;
    }
    // An entry with the children its rules reach.
    MapIconUI& makeEntry() {
        engine::Node* root = eng().createNode("MapIconUI");
        // The names are the paths by which children are found, so a renamed child in the entry has
        // to be renamed here as well.
        for (const char* name : {"icon", "line", "lock", "BtnImage"}) add(root, name);
        for (const char* name : {"MapName", "StarCount"}) add(root, name, false);
        add(add(root, "yunObj"), "YunRemark", false);
        engine::Node* head = add(root, "MyHead");
        add(head, "bg");
        add(head, "LevelNum", false);
        engine::Node* friends = add(root, "FriendIcons");
        for (const char* slot : {"icon1", "icon2", "icon3"}) {
            engine::Node* s = add(friends, slot);
            add(s, "bg");
            add(s, "icon");
        }
        // Added last, so the whole tree of children already exists when the component joins the
        // node.
        return *root->addComponent<MapIconUI>();
    }
};

TEST_F(MapIconUITest, ListsUpToThreeFriendsOfTheChapter) {
    enterMap();
    // Levels 1 to 10 belong to page 0 and 11 to 20 to page 1, so level 10 still counts for the
    // first. Page 0 has four matches (a, c, d, e); the list is full after three, which leaves out
    // e.
    FireBase::dDataFBFriendlevel = {{"a", 3}, {"b", 12}, {"c", 7}, {"d", 10}, {"e", 1}, {"f", 15}};
    MapIconUI& entry = makeEntry();
    entry.LoadFacebookFriendIcon(0);
    EXPECT_EQ(entry.LFriendID, (std::vector<std::string>{"a", "c", "d"}));
    // Called on the same entry to show that the list is replaced and not added to.
    entry.LoadFacebookFriendIcon(1);
    EXPECT_EQ(entry.LFriendID, (std::vector<std::string>{"b", "f"}));
}

TEST_F(MapIconUITest, LaysTheChapterOutByItsSide) {
    // Puts the player on page 1, so the cases cover a chapter behind, the current one, a locked
    // one and the last.
    setPlayer(12, 1);
    enterMap();
    // Even indexes put the icon at -131 and odd ones at 87. Picture numbers are the index plus 1,
    // but the names differ in form: the first two have an underscore before the number and the
    // later two do not, so each path is written out.
    const struct {
        int index;
        float iconX;
        bool locked, head, friends, cloud;
        const char* picture;
    } cases[] = {
        {0, -131, false, false, true, false, "Img/mapEn/level_map_1"},
        {1, 87, false, true, false, false, "Img/mapEn/level_map_2"},
        {4, -131, true, false, true, false, "Img/mapEn/level_map5"},
        {25, 87, true, false, false, true, "Img/mapEn/level_map26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        MapIconUI& entry = makeEntry();
        engine::Node& root = entry.node();
        // The new component gets one frame before it is asked to lay itself out.
        run(kFrame);
        entry.SetIcon(c.index);
        EXPECT_FLOAT_EQ(root.find("icon")->localPosition().x, c.iconX);
        EXPECT_EQ(root.find("icon")->getComponent<engine::ui::Image>()->sprite().path, c.picture);
        EXPECT_EQ(root.find("lock")->activeSelf(), c.locked);
        EXPECT_EQ(root.find("MyHead")->activeSelf(), c.head);
        EXPECT_EQ(root.find("FriendIcons")->activeSelf(), c.friends);
        EXPECT_EQ(root.find("yunObj")->activeSelf(), c.cloud);
        EXPECT_EQ(root.find("BtnImage")->activeSelf(), c.index == 0);
        if (c.friends) {
            // Not logged in: robot heads in the first two slots, the third hidden.
            EXPECT_TRUE(root.find("FriendIcons/icon1")->activeSelf());
            EXPECT_TRUE(root.find("FriendIcons/icon2")->activeSelf());
            EXPECT_FALSE(root.find("FriendIcons/icon3")->activeSelf());
        }
    }
}

TEST_F(MapIconUITest, RobotHeadsTakeTurnsAcrossEntries) {
    setPlayer(1, 0);
    enterMap();
    // Earlier entries may have moved the shared counter on; from 0 the first head is number 1.
    MapIconUI::HeadCount = 0;
    std::vector<std::string> heads;
    for (int page : {1, 2, 3}) {
        MapIconUI& entry = makeEntry();
        entry.SetFacebookIcon(page, true);
        for (const char* slot : {"FriendIcons/icon1/icon", "FriendIcons/icon2/icon"})
            heads.push_back(entry.node().find(slot)->getComponent<engine::ui::Image>()->sprite().path);
    }
    // Each entry takes two heads, so three entries take six. There are five pictures, so the sixth
    // head starts again at number 1.
    EXPECT_EQ(heads, (std::vector<std::string>{"Img/mapEn/robot_head_1", "Img/mapEn/robot_head_2",
                                               "Img/mapEn/robot_head_3", "Img/mapEn/robot_head_4",
                                               "Img/mapEn/robot_head_5", "Img/mapEn/robot_head_1"}));
}

}  // namespace
