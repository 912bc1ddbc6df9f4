#pragma once
// The cloud account of the phone, on the desktop: signed out by default.
//
// Calls (target "Cloud"):
//   "signIn"                -> when sign-in is allowed: <wallet>.SaveGoogleID with the account id
//   "UCheckCdKey" [code]    -> <receiver>.ResultCdKey with the code's counts when the code is
//                              known ("standins.cloud.redeemCodes": code to counts), else ErrorCdKey
//   "UnityCheckVip7"        -> signed in with a VIP date set: <receiver>.ReturnVip7 "yyyyMMdd"
//   "FileBaseSave"          -> InitAndroid.firebasereturn "1" (saved)
//   "DownLoadGoogleScore"   -> the cloud's level (when set), the stored records, "ReturnOver"
//   "UnitySearchRankScore" [friend-level,...] -> one <receiver>.ReturnRankScore per friend:
//                              "id,score" for a friend with a score set, else "Null"
// Calls to target "Partner":
//   "checkKey" [code]       -> InitAndroid.OstrelKey with the partner's answer for the code
//                              ("standins.cloud.partnerCodes"), else "invalid"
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
    void setPartnerAnswer(const std::string& code, const std::string& answer) { partner_[code] = answer; }
    void setFriendScore(const std::string& friendId, int score) { friendScores_[friendId] = score; }
    // What a confirmed load sends: these records and, when above 0, the cloud's level.
    void setCloudCopy(std::vector<std::string> records, int level = 0) {
        cloudRecords_ = std::move(records);
        cloudLevel_ = level;
    }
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
    std::map<std::string, std::string> partner_;
    std::map<std::string, int> friendScores_;
    std::vector<std::string> cloudRecords_;
    int cloudLevel_ = 0;
    std::string receiver_;
    std::string walletReceiver_;
    double delay_ = 0.5;
    std::vector<NativeCall> calls_;
};

}  // namespace engine
