#pragma once
// The social-network state. No social login is provided here: `bLoginState`
// stays false (tests may set it), and what would talk to the network does
// nothing. The overtaking fields are filled by the level's friend-rank check.
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"

class FaceBookApi : public engine::Component {
public:
    static inline engine::Weak<FaceBookApi> Action;
    // Set on its first frame; the start-up waits for it.
    bool InitOver = false;

    void awake() override { publishPersistent(this, Action); }
    void start() override;

    bool bLoginState = false;
    std::string UserId;  // "DB_FaceBookID" when first run
    std::string MyFaceBookName;
    std::vector<std::string> LFacebookFriend;          // friend ids
    std::map<std::string, std::string> dFacebookName;  // friend id -> name
    // The friend just overtaken on a level, and the player's own entry and new place.
    std::string Rank1FID, Rank1Name, Rank1Score;
    std::string Rank2FID, Rank2Name, Rank2Score, Rank2Rank;

    // Whether a social login can take place on this computer; none can on the
    // desktop (null), and the settings say so instead of doing nothing.
    static inline bool (*LoginHere)() = nullptr;
    // Builds the permission list of a login request; no login takes place.
    void FackBookLogin();
    // Forgets the stored id ("DB_FaceBookID"); `UserId` keeps its value.
    void FackBookLoginOut();
    std::vector<std::string> lastPermissions;

    // Hooks with no effect here: a login button's icon, the share of a win and
    // the app events of a level reached and the tutorial completed.
    void CheckLoginIcon(engine::Node* /*obj*/) {}
    void FBFeedSharewin1() {}
    void LogAchievedLevelEvent(const std::string& /*level*/) {}
    void LogCompletedTutorialEvent(const std::string& /*contentId*/, int /*success*/) {}
    void LoginSuccess() {}
    // The app event of a real-money purchase; no social SDK takes it here.
    virtual void FbEvPay(float /*price*/, const std::string& /*currency*/, const std::string& /*key*/) {}
    // The app event of a rating; empty, so no rating the player did not give is reported.
    void LogRatedEvent(const std::string& /*contentType*/, const std::string& /*contentId*/, int /*maxRating*/,
                       int /*rating*/) {}

    // Builds the checkout event of a purchase button press.
    virtual void LogInitiatedCheckoutEvent(const std::string& /*contentId*/, const std::string& /*contentType*/,
                                           int /*numItems*/, int /*paymentInfoAvailable*/,
                                           const std::string& /*currency*/, double /*totalPrice*/) {}
};
