#pragma once
// Redeem codes: a code goes out for checking (22 characters to the partner's
// service, 32 to the cloud account) and its one answer is applied whole or
// not at all. An answer is validated before anything changes; what it grants
// lands in one grouped write, a product it names is fulfilled once as that
// purchase. The success text shows only after an answer took effect, the
// rejection otherwise. Codes are never logged.
#include <string>
#include <string_view>

#include "core/JoinList.h"

class RedeemCodes {
public:
    static constexpr std::size_t kPartnerLength = 22;
    static constexpr std::size_t kCloudLength = 32;
    // A cloud answer: at most one count per reward type 1 to 17, each 0 to 10,000.
    static constexpr std::size_t kMaxFields = 17;
    static constexpr long long kMaxCount = 10000;
    static constexpr long long kMaxPayDiamonds = 10000;
    static constexpr long long kMaxOpenLevel = 600;
    static constexpr int kOpenStars = 3;
    static constexpr int kOpenScore = 88888;
    // The success and the two rejection texts (language keys).
    static constexpr const char* kSuccessText = "CdkeySuccessText";
    static constexpr const char* kWrongLengthText = "CdkeyErrorText1";
    static constexpr const char* kRejectedText = "CdkeyErrorText2";

    // A code was sent: the redeem request opens, with a token of its own.
    static void Begin();
    // An answer arrived: true (and the request ends) when one was open.
    static bool Answered(std::string_view what);
    // The token of the last answered request, for a product it fulfils.
    static const std::string& AnsweredToken();

    // The cloud's counts by reward type, "c1,c2,...".
    static void ApplyCounts(std::string_view counts);
    // The partner's answer: "open N", "pay D", or a product's pay id.
    static void ApplyPartnerAnswer(std::string_view answer);

    // The open entry windows show the result; each joins when it registers.
    using View = void (*)(bool success);
    static inline JoinList<View> ResultViews;
    static void ShowSuccess();
    static void ShowRejection();
};
