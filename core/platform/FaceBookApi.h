#pragma once
// The social-network state. No social login is provided here: `bLoginState`
// stays false (tests may set it), and what would talk to the network does
// nothing. The overtaking fields are filled by the level's friend-rank check.
#include <map>
#include <string>
#include <vector>

#include "core/JoinList.h"
#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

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
    engine::Sprite MyFacebookImage;                    // the player's picture, once a login loads it
    std::map<std::string, engine::Sprite> dFacebookImage;  // friend id -> picture
    // Friends found playing; raised by the cloud's friend-count answers.
    static inline int FacebookFriendOnline = 0;
    // The invite window's logged-in branch invites through a web page.
    static inline bool bWeb = true;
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

    // The player used an invite button ("DB_DYCYQ").
    void Invite();
    // The share award: 25 diamonds, once ever ("DB_FaceBookShareAward25").
    void FaceBookShareAward();
    // Today's list of friends sent a life: "," + id appended per friend.
    void SaveSendLove(const std::string& friendId);
    void DeleteMsg(const std::string& friendId) { SaveSendLove(friendId); }
    bool SendLoveList(const std::string& friendId) const;
    static std::string SendLoveKey(const std::string& userId);
    // Refreshes what shows the login state: the settings, mail tab, ranking
    // strip, map's invite and mail icons and avatar; each joins when its window registers.
    using Step = void (*)();
    static inline JoinList<Step> LoginStateViews;
    void ResUI();
    // The social network's own screen covers the game (false) or leaves it (true).
    // The game's speed: 0 while covered (nothing of the game moves on).
    void OnHideUnity(bool isGameShown);
    float GameTimeScale = 1.0f;
    // A test aid: fills the overtaking fields with sample values (debug builds).
    void TestRank();

    // Hooks toward the social network; empty while no login is provided.
    void ResEmail() {}
    void ReadMailFB() {}
    void LoadImageFB(engine::Sprite* /*image*/) {}
    void LoadMyImg(engine::Sprite* /*image*/) {}
    void LoadFrImgFB(const std::string& /*friendId*/, engine::Sprite* /*image*/) {}
    void MailUILoad() {}
    void AskFriendsFB() {}
    void FBFacebookAskString() {}
    void SendLiveFB(const std::vector<std::string>& /*friends*/) {}
    void SendMessageFB(engine::Node* /*row*/, const std::string& /*friendId*/) {}
    void ReceiveLoveFB(const std::string& /*requestId*/) {}
    void Delmsg(const std::string& /*requestId*/) {}
    void SetImage(const std::string& /*friendId*/, engine::Sprite* /*image*/) {}
    void InitImage(const std::string& /*friendId*/) {}
    void FBFeedShare() {}
    void LoadF() {}
    void LoginOutExit() {}
    void InitCallback() {}
    void FaceBookLoginAward() {}
    void LoadFacebookData() {}
    void CheckWeb() {}

    // An app event's parameters, built and not sent.
    using EventParameters = std::map<std::string, std::string>;
    EventParameters lastEvent;
    void LogAddedToWishlistEvent(const std::string& contentId, const std::string& contentType,
                                 const std::string& currency, double price);
    void LogAddedPaymentInfoEvent(int success);
    void LogCompletedRegistrationEvent(const std::string& method);
    void LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType, double total);

    // Hooks with no effect here: a login button's icon, the share of a win.
    void CheckLoginIcon(engine::Node* /*obj*/) {}
    void FBFeedSharewin1() {}
    void LogAchievedLevelEvent(const std::string& level);
    void LogCompletedTutorialEvent(const std::string& contentId, int success);
    void LoginSuccess() {}
    // The app event of a real-money purchase.
    virtual void FbEvPay(float price, const std::string& currency, const std::string& packageName);
    // The app event of a rating; the callers pass no rating the player did not give.
    void LogRatedEvent(const std::string& contentType, const std::string& contentId, int maxRating, int rating);
    // The checkout event of a purchase button press.
    virtual void LogInitiatedCheckoutEvent(const std::string& contentId, const std::string& contentType,
                                           int numItems, int paymentInfoAvailable, const std::string& currency,
                                           double totalPrice);
};
