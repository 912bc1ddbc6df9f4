#pragma once
// The social network of the phone, on the desktop: logged out unless allowed.
//
// Calls (target "Social"): "login" -> OnLoginResult "1#userId" when logins are
// allowed, else "0#Not available"; "logout" -> OnLoginResult "0#Logged out".
// Every other call (app events, friend queries) is recorded and not answered.
// Answers go to "standins.social.receiver" ("FaceBookApi") after
// "standins.social.delay" (0.5 s). "standins.social.allowLogin" (false) and
// "standins.social.userId" set the account.
#include <string>
#include <vector>

#include "engine/NativeBridge.h"

namespace engine {

class PhoneStandIns;

class SocialStandIn {
public:
    explicit SocialStandIn(PhoneStandIns& phone);
    void handle(const NativeCall& call);

    void allowLogin(bool allow, std::string userId = "desktop-player") {
        allowLogin_ = allow;
        userId_ = std::move(userId);
    }
    bool loggedIn() const { return loggedIn_; }
    const std::vector<NativeCall>& calls() const { return calls_; }

private:
    PhoneStandIns& phone_;
    bool allowLogin_ = false;
    bool loggedIn_ = false;
    std::string userId_;
    std::string receiver_;
    double delay_ = 0.5;
    std::vector<NativeCall> calls_;
};

}  // namespace engine
