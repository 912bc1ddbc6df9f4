#pragma once
// The cloud account of the phone, on the desktop: signed out by default.
//
// Calls (target "Cloud"):
//   "signIn"                -> when sign-in is allowed: <wallet>.SaveGoogleID with the account id
//   "UCheckCdKey" [code]    -> <receiver>.ResultCdKey with the code's counts when the code is
//                              known ("standins.cloud.redeemCodes": code to counts), else ErrorCdKey
//   "UnityCheckVip7"        -> signed in with a VIP date set: <receiver>.ReturnVip7 "yyyyMMdd"
// Every other call (score uploads, log sinks) is recorded and not answered.
// Answers go after "standins.cloud.delay" (0.5 s) to "standins.cloud.receiver"
// ("FireBase") and "standins.cloud.walletReceiver" ("PayManager"). Tests can
// also push what a cloud would send: a download, the cloud's level.
#include <map>
#include <string>
#include <vector>

#include "engine/NativeBridge.h"

namespace engine {

class PhoneStandIns;

class CloudStandIn {
public:
    explicit CloudStandIn(PhoneStandIns& phone);
    void handle(const NativeCall& call);

    // ---- scripting
    void allowSignIn(bool allow, std::string accountId = "desktop-account") {
        allowSignIn_ = allow;
        accountId_ = std::move(accountId);
    }
    bool signedIn() const { return signedIn_; }
    void setRedeemCode(const std::string& code, const std::string& counts) { redeem_[code] = counts; }
    void setVipDate(std::string yyyymmdd) { vipDate_ = std::move(yyyymmdd); }
    // A download: each record ("lv" + level "," stars "," score), then "ReturnOver".
    void sendDownload(const std::vector<std::string>& records);
    void sendCloudLevel(int level);
    const std::vector<NativeCall>& calls() const { return calls_; }

private:
    PhoneStandIns& phone_;
    bool allowSignIn_ = false;
    bool signedIn_ = false;
    std::string accountId_;
    std::string vipDate_;
    std::map<std::string, std::string> redeem_;
    std::string receiver_;
    std::string walletReceiver_;
    double delay_ = 0.5;
    std::vector<NativeCall> calls_;
};

}  // namespace engine
