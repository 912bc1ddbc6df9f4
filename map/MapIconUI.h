#pragma once
// A chapter entry with the chapter's picture and up to three friends'
// pictures beside it. No screen of the game fills one; its start only sets
// its caption. Its rules stay ready for a friends' map: the friends whose
// level lies in the chapter, the chapter picture laid out by the side the
// entry stands on, the player's head on the current chapter and robot heads
// while not logged in to the social network.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"

class MapIconUI : public engine::Component {
public:
    // The chapter picture's size.
    static constexpr float kPictureWidth = 298, kPictureHeight = 288;
    // Shared by every entry: the next robot head, 0 to 4.
    static inline int HeadCount = 0;
    // The map drawer closes after a chapter is chosen; the drawer fills it.
    static inline void (*ChangeMapCloseSetting)() = nullptr;

    std::vector<std::string> LRobot_head = {"Img/mapEn/robot_head_1", "Img/mapEn/robot_head_2",
                                            "Img/mapEn/robot_head_3", "Img/mapEn/robot_head_4",
                                            "Img/mapEn/robot_head_5"};
    std::vector<std::string> LFriendID;
    int iMapindex = 0;

    void start() override;

    // Up to three friends whose level lies in chapter index + 1, in the table's order.
    void LoadFacebookFriendIcon(int index);
    void SetIcon(int index);
    void SetFacebookIcon(int index, bool show);
    // Shows the chapter on the map and closes the drawer; the chapter shown only sounds.
    void SelectMap();

private:
    engine::Node* child(std::string_view path) const { return node().find(path); }
};
