#pragma once
// The start-up object of the first scene: persistent, published in `Action`,
// a later copy destroying itself. It keeps the network day, the day suffix of
// every per-day key, and the routine that asks a time service for it.
//
// The day is asked for at start, on demand (`GetTimeNetTime`), and again
// whenever the device's date has moved on since the last request (checked on
// resume and once a minute), so daily features follow midnight while the game
// stays open. The requests and their answers are NetworkDay's.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>
#include <optional>
#include <string>
#include <string_view>

#include "core/Edition.h"
#include "core/FontAsset.h"
#include "core/LanguageDetection.h"
#include "core/NetworkDay.h"
#include "core/GameSceneType.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class InitGame : public engine::Component {
public:
    static inline engine::Weak<InitGame> Action;

    static constexpr bool bChinaVersion = kEdition.bChinaVersion;
    static constexpr bool bEnios = kEdition.bEnios;
    static constexpr bool bCloseLBForEnIos = kEdition.bCloseLBForEnIos;
    static inline bool bVip7 = false;
    static inline bool bHideSign7Task = false;
    // The start-up routine has finished; the title's Play waits for it. Never cleared.
    static inline bool bStartFlag = false;

    // The readiness poll gives up after this long and starts without the silent services.
    static constexpr double kReadyTimeoutSeconds = 10.0;
    // Log capture: entries kept, and the most of them handed on with one error.
    static constexpr std::size_t kLogKeep = 300;
    static constexpr std::size_t kLogContext = 40;
    // Native message bounds.
    static constexpr int kMaxMapLevel = 600;
    static constexpr int kMaxLevelBubbles = 999;

    // The network day: "yyyyMMdd" of the last answer, or the device day when the
    // answer failed. `netTime` reads "0" until the first answer; `sNetTime` is
    // empty until then. `resultTime` is 1 while the day came from an answer.
    std::string netTime = "0";
    std::string sNetTime;
    std::int64_t resultTime = 0;
    // What the next game scene plays; written by the scene change.
    GameSceneType gameSceneType = GameSceneType::normal;

    // Where the time service lives: settings "time.scheme" (default "http"),
    // "time.host" (empty: the device clock is the answer), "time.timeoutSeconds".
    static constexpr std::string_view kTimePath = "/cgi-bin/gts/time5a.pr?a=1";
    static constexpr std::size_t kTimeReplyMaxBytes = 4096;
    static constexpr double kDayCheckSeconds = 60.0;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void onDestroy() override;

    // ---- start-up
    void init_Game();
    engine::Routine IEInit();
    // The services that have not reported ready, in the order they are polled; empty when ready.
    std::vector<std::string> CheckInit() const;
    void InitData();
    void XiuzhengData();
    void OpenSkill();
    void InitFistLoginGameDay();
    void wwwGetBubble();
    void SetGameAward();

    // ---- log capture: the entries kept (each error goes to the crash reporter's
    // log with the entries before it, kLogContext in all)
    const std::deque<std::string>& message() const { return message_; }

    // ---- foreground minutes
    void RecordForegroundStart();
    void AddForegroundSpan();

    // ---- native messages
    void SetOppoAdState(const std::string& text);
    void SetLevelBubble(const std::string& text);

    // ---- a won level's bookkeeping
    void WInData();

    // The start step of the first frame.
    void StartTow();
    // The network-day request; waits 0.1 s first.
    engine::Routine GetTimewww();
    // Starts the request again (online-only features call it when the day is in doubt).
    void GetTimeNetTime();
    // Native message: the native side's own network time, Unix seconds in the first ten characters.
    void InitTimeChina(const std::string& text);

    // ---- the language at start (the same steps as the title scene's; see LanguageDetection)
    void SetLang(std::string_view name) { LanguageDetection::SetLang(name); }
    void LoadLanguage() { LanguageDetection::LoadLanguage(); }
    void CheckLanguage() { LanguageDetection::CheckLanguage(LanguageDetection::kFirstLanguageInitGame); }
    // The font asset of a language.
    static std::optional<FontAsset> getLanguage(LanguageType type) { return LanguageDetection::getLanguage(type); }

    // The Unix time of a time-service reply: the ten characters from index 2,
    // all digits, within 2020 to 2100. Anything else is no time.
    static std::optional<std::int64_t> ParseTimeReply(std::string_view reply);
    // Ten digits of Unix seconds within 2020 to 2100.
    static std::optional<std::int64_t> ParseUnixSeconds(std::string_view digits);

private:
    void checkDayRollover();

    NetworkDay day_{*this};
    double sinceDayCheck_ = 0;

    void MyLogCallback(engine::LogKind kind, const std::string& text);
    void storeDeviceId();

    std::deque<std::string> message_;
    std::size_t logSubscription_ = 0;
    bool logSubscribed_ = false;
    bool inLogCallback_ = false;
    bool foregroundOpen_ = false;  // a span started and not yet added
};
