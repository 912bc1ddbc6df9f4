/*
 * Fills one chapter entry from the player's progress. SetIcon stores the index, chooses the
 * picture, captions and star count, and ends by handing the heads beside the entry to
 * SetFacebookIcon. Odd and even indexes are laid out as opposite sides, hence the paired
 * coordinates. When logged in, SetFacebookIcon only counts LFriendID, so LoadFacebookFriendIcon
 * has to run before SetIcon for the same chapter. SelectMap later uses the index SetIcon stored.
 */
#include "map/MapIconUI.h"

#include "core/DataManager.h"
#include "core/UserManager.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/MapRewardRule.h"
#include "map/MapUI.h"
#include "map/MapWidgets.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/SoundController.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/FireBase.h"

using namespace mapwidgets;

namespace {

engine::ui::Text* textAt(engine::Node* n) { return n ? n->getComponent<engine::ui::Text>() : nullptr; }
engine::ui::Image* imageAt(engine::Node* n) { return n ? n->getComponent<engine::ui::Image>() : nullptr; }

void place(engine::Node* n, engine::Vec3 at) {
    if (n) n->setLocalPosition(at);
}

// Mirrors a picture left to right.
void mirror(engine::Node* n) {
    if (n) n->setLocalScale({-1, 1, 1});
}

}  // namespace

void MapIconUI::start() { SetLanguage("YunRemark", textAt(child("yunObj/YunRemark"))); }

// Rebuilds the list on each call and stops at three, the number of slots SetFacebookIcon fills.
// The level table holds chapters counted from 1, so index 4 collects friends whose level maps to
// chapter 5; a level absent from the table is passed over.
void MapIconUI::LoadFacebookFriendIcon(int index) {
    LFriendID.clear();
    const DataManager& data = DataManager::Instance();
    for (const auto& [id, level] : FireBase::dDataFBFriendlevel) {
        if (LFriendID.size() >= 3) break;
        const auto chapter = data.dDataLevel_Map.find(level);
        if (chapter != data.dDataLevel_Map.end() && chapter->second == index + 1) LFriendID.push_back(id);
    }
}

void MapIconUI::SetIcon(int index) {
    iMapindex = index;
    const int chapter = index + 1;
    const UserManager& user = UserManager::Instance();
    const bool locked = index > user.iNowMapID;
    Show(child("lock"), locked);
    // The underscore at the end of the prefix separates two picture sets: index 6 reads
    // "Img/mapEn/level_map7" while locked and "Img/mapEn/level_map_7" once open.
    SetPicture(imageAt(child("icon")),
               (locked ? "Img/mapEn/level_map" : "Img/mapEn/level_map_") + std::to_string(chapter), kPictureWidth,
               kPictureHeight);
    const bool odd = index % 2 == 1;
    if (engine::Node* icon = child("icon")) place(icon, {odd ? 87.0f : -131.0f, icon->localPosition().y, 0});
    if (engine::Node* line = child("line")) {
        place(line, odd ? engine::Vec3{-14.5f, 0, 0} : engine::Vec3{-20, 0, 0});
        line->setLocalRotation(odd ? 0.0f : 180.0f);
    }
    SetLanguage("MapIconUIMapName" + std::to_string(chapter), textAt(child("MapName")));
    // The total assumes three stars per level, so 20 levels with 45 stars read "45/60".
    SetText(textAt(child("StarCount")), std::to_string(user.GetMapStar(index)) + "/" +
                                            std::to_string(3 * MapRewardRule::LevelCount(index)));
    Show(child("BtnImage"), index == 0);
    const bool last = index == UserManager::iMapCount - 1;
    Show(child("yunObj"), last);
    if (last && !odd) place(child("yunObj"), {-19, 182, 0});
    const bool current = index == user.iNowMapID;
    engine::Node* head = child("MyHead");
    Show(head, current);
    // The head goes on the side away from the picture: x -170 against a picture at 87 on odd
    // entries, 160 against -131 on even ones.
    if (current && head) {
        if (odd) {
            place(head, {-170, 0, 0});
        } else {
            place(head, {160, 0, 0});
            if (engine::Node* bg = head->findChild("bg")) {
                place(bg, {-20, 0, 0});
                mirror(bg);
            }
        }
        if (BaseUIAnimation* service = BaseUIAnimation::action.get())
            service->SetLanguageFont("MapIconUIMapLevelNum", textAt(head->findChild("LevelNum")),
                                     std::to_string(user.iNowPassLevelID), false);
    }
    SetFacebookIcon(index, !current);
}

// The whole group stays hidden on the last chapter and on the player's current one, whatever the
// caller passes in show.
void MapIconUI::SetFacebookIcon(int index, bool show) {
    engine::Node* friends = child("FriendIcons");
    const bool last = index == UserManager::iMapCount - 1;
    if (!friends || last || index == UserManager::Instance().iNowMapID || !show) {
        Show(friends, false);
        return;
    }
    friends->setActive(true);
    const bool odd = index % 2 == 1;
    static constexpr engine::Vec2 kOdd[] = {{-133, 59}, {-143, -8}, {-143, -72}};
    static constexpr engine::Vec2 kEven[] = {{100, 58}, {90, -67}, {80, -1}};
    engine::Random& random = engine().random();
    const FaceBookApi* social = FaceBookApi::Action.get();
    const bool loggedIn = social && social->bLoginState;
    for (int k = 0; k < 3; ++k) {
        engine::Node* slot = friends->findChild("icon" + std::to_string(k + 1));
        if (!slot) continue;
        const engine::Vec2 at = odd ? kOdd[k] : kEven[k];
        // The offset is drawn anew on every call, so the heads shift whenever the entry is
        // refreshed. On an odd entry, slot 1 with offsets 7 and -4 lands at (-126, 55).
        const float dx = static_cast<float>(random.range(-20, 20)), dy = static_cast<float>(random.range(-20, 20));
        place(slot, {at.x + dx, at.y + dy, 0});
        if (!odd) {
            mirror(slot->findChild("bg"));
            place(slot->findChild("icon"), {20, 0, 0});
        }
        if (loggedIn) {
            // A friend's picture comes with the social login, which this game does not have.
            slot->setActive(k < static_cast<int>(LFriendID.size()));
        } else if (k < 2) {
            slot->setActive(true);
            // HeadCount is shared by all entries, so neighbours continue the cycle instead of
            // repeating the same heads. Starting at 3, the two slots take robot_head_4 and
            // robot_head_5 and leave 0 for the next entry. The modulus has to match the length of
            // LRobot_head.
            SetPicture(imageAt(slot->findChild("icon")), LRobot_head[static_cast<std::size_t>(HeadCount)], 0, 0);
            HeadCount = (HeadCount + 1) % 5;
        } else {
            slot->setActive(false);
        }
    }
}

void MapIconUI::SelectMap() {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
    MapUI* map = MapUI::action.get();
    // The sound has already been requested here, so a tap on the chapter shown, or one made while
    // bClickButton is false, is heard but changes nothing.
    if ((map && iMapindex == map->iMapIndex) || !BaseUIAnimation::bClickButton) return;
    // The page is copied and the map looked up again inside the callback, so the callback depends
    // neither on this entry nor on the map pointer found above.
    const int page = iMapindex;
    BaseUIAnimation::ClickThen(*this, child("icon"), [page] {
        if (MapUI* live = MapUI::action.get()) live->GoMap(page);
        if (ChangeMapCloseSetting) ChangeMapCloseSetting();
    });
}
