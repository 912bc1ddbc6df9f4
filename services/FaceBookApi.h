#pragma once
// The social-network state. So far only what the game core reads and calls;
// the services layer fills these in.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "core/Singleton.h"
#include "engine/Object.h"

class FaceBookApi : public engine::Component {
public:
    static inline engine::Weak<FaceBookApi> Action;
    // Set on its first frame; the start-up waits for it.
    bool InitOver = false;

    void awake() override { publishPersistent(this, Action); }
    void start() override {
        if (publishPersistent(this, Action)) InitOver = true;
    }

    bool bLoginState = false;
    std::vector<std::string> LFacebookFriend;  // friend ids

    // Builds the checkout event of a purchase button press.
    virtual void LogInitiatedCheckoutEvent(const std::string& /*contentId*/, const std::string& /*contentType*/,
                                           int /*numItems*/, int /*paymentInfoAvailable*/,
                                           const std::string& /*currency*/, double /*totalPrice*/) {}
};
