/*
 * Ties one window's rewarded advert to its payment. Enable hooks three listeners of the advert
 * front, Offer raises indexads and asks for an advert, and each ending the front reports lowers it
 * again. Only Complete runs the stored callback, and only if this placement was waiting.
 */
#include "presentation/RewardedPlacement.h"

#include <utility>

#include "core/DataManager.h"
#include "engine/Log.h"
#include "presentation/panels/UI.h"

RewardedPlacement::RewardedPlacement(NotReady rule, std::string notReadyLine)
    : rule_(rule), notReadyLine_(std::move(notReadyLine)) {}

// The listeners capture this, so they must be gone before the object is.
RewardedPlacement::~RewardedPlacement() { Disable(); }

void RewardedPlacement::Enable(const engine::Object* owner, std::function<void()> pay) {
    // Drops earlier listeners first; enabling twice would otherwise lose their ids and leave them
    // hooked.
    Disable();
    pay_ = std::move(pay);
    completed_ = AdvertFront::ListenRewardedCompleted([this](const std::string&, const std::string&) { Complete(); },
                                                      owner);
    closedEarly_ = AdvertFront::ListenRewardedClosedEarly([this] { Abandon(); }, owner);
    failedToShow_ = AdvertFront::ListenRewardedFailedToShow([this] { Abandon(); }, owner);
}

void RewardedPlacement::Disable() {
    // An id of 0 means not listening, which lets Disable run repeatedly or before any Enable.
    if (completed_) AdvertFront::StopRewardedCompleted(completed_);
    if (closedEarly_) AdvertFront::StopRewardedClosedEarly(closedEarly_);
    if (failedToShow_) AdvertFront::StopRewardedFailedToShow(failedToShow_);
    completed_ = closedEarly_ = failedToShow_ = 0;
}

bool RewardedPlacement::Offer() {
    if (indexads == 1) return false;
    if (!AdvertFront::IsRewardedReady()) {
        applyNotReady();
        return false;
    }
    // Raised before the show call, so an ending reported during that call already finds it set.
    indexads = 1;
    if (AdvertFront::ShowRewarded()) return true;
    indexads = 0;
    return false;
}

bool RewardedPlacement::Complete() {
    if (indexads != 1) return false;
    indexads = 0;
    // The flag is down before paying: a pay that opens or closes windows
    // cannot reach this placement's payment twice.
    if (pay_) pay_();
    return true;
}

void RewardedPlacement::Abandon() {
    if (indexads == 1) engine::Log::info("rewarded advert ended without its reward");
    indexads = 0;
}

void RewardedPlacement::applyNotReady() const {
    switch (rule_) {
        case NotReady::Nothing:
            break;
        case NotReady::Log:
            engine::Log::info(notReadyLine_);
            break;
        case NotReady::Notice:
            DataManager::Instance().iNoticePanelType = kNoAdvertNotice;
            UI::Instance().OpenPanel(UIPanelType::NoticePanel);
            break;
    }
}
