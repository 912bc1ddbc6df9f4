#pragma once
// The older advert holder: persistent, published in `action` (a later copy
// takes the slot over rather than going). It pays advert awards of lives,
// boosters or diamonds under daily caps and shows them in the older award
// window; its other advert operations have nothing to do in this edition.
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class AdManagerss : public engine::Component {
public:
    static inline engine::Weak<AdManagerss> action;
    // How long the award window is waited for after it was asked to open.
    static constexpr double kAwardWindowWait = 2.0;
    static constexpr double kAwardWindowPoll = 0.01;

    bool InitOver = false;
    int iLoveMaxAdCount = 5;
    int iSkillMaxAdCount = 2;
    bool hasIcon = true;
    bool bOpenVideo = false;
    bool bCheckShowIcon = false;

    void awake() override;
    void start() override;

    // One life, at most iLoveMaxAdCount a day.
    void LoveAward();
    // A booster or diamonds drawn, at most iSkillMaxAdCount a day.
    void SkillAward();
    // What a draw of 0..99 pays: 0..5 booster 1, ..15 booster 4, ..30 three
    // diamonds, ..60 two, else one.
    void PaySkillDraw(int draw);
    void AddGoldforAd(int iAddGold);
    // Opens the award window and fills it once it is there.
    void ShowAdAwardUI(int iType, int iCount);
    // Stores "DB_ADFreeLevel" from a price and the highest passed level.
    void SavePayLog(std::string_view sMoney, std::string_view text);
    void PlatformShowVideo();
    bool checkPayState() const;
    bool hasIconAd() const { return hasIcon; }
    void HasInterAd(bool openVideo, bool checkShowIcon) {
        bOpenVideo = openVideo;
        bCheckShowIcon = checkShowIcon;
    }
    // Called when a window with a rewarded advert ready opens; nothing to do.
    void OpenShowVideoManager(int /*itype*/) {}
    void OpenPlatformShowVideo(int /*iAdType*/) {}
    // Operations with no effect in this edition.
    void InitSDK() {}
    void ShowAd() {}
    void bubbleenAdchaping() {}
    void PlatformShowInterstitial() {}
    void PlatformShowInterstitialSPECIAL() {}
    void PlatformShowNativeAd() {}
    void ShowIconAd() {}
    void PlatformSetIcon() {}
    void TestBanner() {}
    void HideIconAd() {}
    void HideNativeAd() {}
    void HideAd() {}
    void VideoAward() {}
    void AdManagerShowButton() {}
    void ReadyShowLoveAd() {}
    void ReadyShowSkillaward() {}
    void opadShowbanner() {}
    void opadHidebanner() {}
    void CloseAllAdOstrel() {}
    void opadshowcp() {}

private:
    engine::Routine fillAwardWindow(int type, int count);
};
