/*
 * Plays the cloud account and the redeem side of the partner from in-memory maps filled by
 * settings or by scripting. Each call is stored first, then matched by method name, and replies go
 * through PhoneStandIns with one shared delay. Because that delay is the same for all, replies
 * queued in one call keep their order. Signing in matters only to the VIP check; the other calls
 * answer without it.
 */
#include "engine/standins/CloudStandIn.h"

#include "engine/Log.h"
#include "engine/standins/PhoneStandIns.h"

namespace engine {

CloudStandIn::CloudStandIn(PhoneStandIns& phone) : phone_(phone) {
    const Settings& s = phone.engine().settings();
    allowSignIn_ = s.getBool("standins.cloud.allowSignIn", false);
    accountId_ = s.getString("standins.cloud.accountId", "desktop-account");
    vipDate_ = s.getString("standins.cloud.vipDate", "");
    receiver_ = s.getString("standins.cloud.receiver", "FireBase");
    walletReceiver_ = s.getString("standins.cloud.walletReceiver", "PayManager");
    delay_ = std::max(0.0, s.getDouble("standins.cloud.delay", 0.5));
    // "standins.cloud.<name>": code to answer.
    auto readCodes = [&s](const char* name, std::map<std::string, std::string>& into) {
        const nlohmann::json* node = &s.all();
        for (const char* part : {"standins", "cloud", name}) {
            if (!node->is_object() || !node->contains(part)) return;
            node = &(*node)[part];
        }
        if (!node->is_object()) return;
        for (auto it = node->begin(); it != node->end(); ++it)
            if (it.value().is_string()) into[it.key()] = it.value().get<std::string>();
    };
    readCodes("redeemCodes", redeem_);
    readCodes("partnerCodes", partner_);
}

void CloudStandIn::handle(const NativeCall& call) {
    calls_.push_back(call);
    if (call.method == "signIn") {
        if (!allowSignIn_) {
            Log::info("Cloud stand-in: sign-in is not available on this desktop");
            return;
        }
        // Set at once, while the account id follows after delay_. No call here signs out again.
        signedIn_ = true;
        phone_.answer(delay_, walletReceiver_, "SaveGoogleID", accountId_);
    } else if (call.method == "UCheckCdKey") {
        const std::string code = call.args.empty() ? std::string() : call.args[0];
        auto it = redeem_.find(code);
        if (it == redeem_.end()) phone_.answer(delay_, receiver_, "ErrorCdKey", "");
        else phone_.answer(delay_, receiver_, "ResultCdKey", it->second);
    } else if (call.method == "UnityCheckVip7") {
        // Signed out or without a date, the caller gets no reply at all, not a negative one.
        if (signedIn_ && !vipDate_.empty()) phone_.answer(delay_, receiver_, "ReturnVip7", vipDate_);
    } else if (call.method == "checkKey") {
        const std::string code = call.args.empty() ? std::string() : call.args[0];
        auto it = partner_.find(code);
        phone_.answer(delay_, "InitAndroid", "OstrelKey", it == partner_.end() ? "invalid" : it->second);
    } else if (call.method == "FileBaseSave") {
        phone_.answer(delay_, "InitAndroid", "firebasereturn", "1");
    } else if (call.method == "DownLoadGoogleScore") {
        // The level is queued ahead of the records so that "ReturnOver" stays the last message of
        // the download.
        if (cloudLevel_ > 0) sendCloudLevel(cloudLevel_);
        sendDownload(cloudRecords_);
    } else if (call.method == "UnitySearchRankScore") {
        const std::string request = call.args.empty() ? std::string() : call.args[0];
        std::size_t start = 0;
        while (start < request.size()) {
            std::size_t end = request.find(',', start);
            if (end == std::string::npos) end = request.size();
            const std::string entry = request.substr(start, end - start);
            // Cuts at the last dash, so an id may hold dashes itself: "a-b-12" gives "a-b". An
            // entry without a dash is taken whole as the id.
            const std::string id = entry.substr(0, entry.rfind('-'));
            auto it = friendScores_.find(id);
            // For "ann-12,bob-3" with only bob's score set to 40, the replies are "Null" and then
            // "bob,40". "Null" carries no id, so only the order of replies tells which friend it
            // belongs to.
            phone_.answer(delay_, receiver_, "ReturnRankScore",
                          it == friendScores_.end() ? "Null" : id + "," + std::to_string(it->second));
            start = end + 1;
        }
    }
}

// The end marker is sent even when there are no records, so an empty download still finishes.
void CloudStandIn::sendDownload(const std::vector<std::string>& records) {
    for (const auto& r : records) phone_.answer(delay_, receiver_, "ReturnDownLoadGoogleScore", r);
    phone_.answer(delay_, receiver_, "ReturnDownLoadGoogleScore", "ReturnOver");
}

void CloudStandIn::sendCloudLevel(int level) {
    phone_.answer(delay_, receiver_, "ReturnReadFBNowLevel", std::to_string(level));
}

}  // namespace engine
