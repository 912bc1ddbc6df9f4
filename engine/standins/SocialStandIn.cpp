/*
 * Records the call first, then answers login and logout through the phone's delayed queue. The
 * logged-in state changes at once, so it is ahead of the answer until the delay has passed.
 */
#include "engine/standins/SocialStandIn.h"

#include "engine/standins/PhoneStandIns.h"

namespace engine {

SocialStandIn::SocialStandIn(PhoneStandIns& phone) : phone_(phone) {
    const Settings& s = phone.engine().settings();
    allowLogin_ = s.getBool("standins.social.allowLogin", false);
    userId_ = s.getString("standins.social.userId", "desktop-player");
    receiver_ = s.getString("standins.social.receiver", "FaceBookApi");
    delay_ = std::max(0.0, s.getDouble("standins.social.delay", 0.5));
}

void SocialStandIn::handle(const NativeCall& call) {
    calls_.push_back(call);
    if (call.method == "login") {
        // A login attempted while logins are not allowed also ends an earlier session.
        loggedIn_ = allowLogin_;
        phone_.answer(delay_, receiver_, "OnLoginResult", loggedIn_ ? "1#" + userId_ : "0#Not available");
    } else if (call.method == "logout") {
        loggedIn_ = false;
        phone_.answer(delay_, receiver_, "OnLoginResult", "0#Logged out");
    }
}

}  // namespace engine
