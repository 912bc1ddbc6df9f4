/*
 * Brings the game from launch to a playable state and then keeps the session's records. The
 * published instance registers its native messages in `awake`; `start` leads through `StartTow` to
 * the coroutine `IEInit`, which loads the data, waits for the services, seeds the store and sets
 * `bStartFlag` last. Afterwards `update` and each resume look for a new day, while pause and quit
 * close the foreground span that start or resume opened. Lasting state goes through `DataManager`
 * and `TestScript`, and the handling of the network day is left to `day_`.
 */
#include "core/InitGame.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <random>

#include "core/DataManager.h"
#include "core/InLevelDisplay.h"
#include "core/Keys.h"
#include "core/LanguageDetection.h"
#include "core/StoreProducts.h"
#include "core/LevelManager.h"
#include "core/LoadingSceneUI.h"
#include "core/LoginScene.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "core/TestScript.h"
#include "core/UserLevelManager.h"
#include "core/UserManager.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/FireBase.h"
#include "core/platform/FirebaseController.h"
#include "core/platform/GamePush.h"
#include "core/platform/InitAndroid.h"
#include "core/platform/aliyunlog.h"
#include "core/Singleton.h"
#include "core/Util.h"
#include "core/Vip7Pass.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
// The latest Unix time a stored int can hold; a stored time must lie in [0, this].
constexpr int kMaxStamp = std::numeric_limits<int>::max();
}  // namespace


void InitGame::awake() {
    // A duplicate copy stops here, so it registers no native receivers and reports no second
    // login.
    if (!publishPersistent(this, Action)) return;
    engine().bridge().receive(
        "InitGame", "InitTimeChina", [this](const std::string& text) { InitTimeChina(text); }, this);
    engine().bridge().receive(
        "InitGame", "SetOppoAdState", [this](const std::string& text) { SetOppoAdState(text); }, this);
    engine().bridge().receive(
        "InitGame", "SetLevelBubble", [this](const std::string& text) { SetLevelBubble(text); }, this);
    FirebaseController::Initialize();
    FirebaseController::LoginOrOutGame(1);
}

// The log subscription captures `this`, so it has to end before the object is gone.
void InitGame::onDestroy() {
    if (logSubscribed_) engine::Log::unsubscribe(logSubscription_);
    logSubscribed_ = false;
}

void InitGame::start() {
    // A duplicate copy can reach `start` as well; only the published one may run the start-up.
    if (Action.get() != this) return;
    StartTow();
}

void InitGame::StartTow() {
    // An exception skips the rest of this block, but it is logged and the foreground span below is
    // still opened.
    try {
        // The flag keeps a repeated call from subscribing twice, which would record each log entry
        // double.
        if (!logSubscribed_) {
            logSubscription_ = engine::Log::subscribe(
                [this](engine::LogKind kind, const std::string& text) { MyLogCallback(kind, text); });
            logSubscribed_ = true;
        }
        // At the first start no network day is known yet, so this is the device's day.
        DataManager::Instance().iDareCount =
            DataManager::Instance().GetUserDataI("DB_DareCount" + Util::GetNowTime_Day());
        GetTimeNetTime();
        init_Game();
        storeDeviceId();
    } catch (const std::exception& e) {
        engine::Log::exception("StartTow: ", e.what());
    }
    if (!Action) Action = this;
    RecordForegroundStart();
}

void InitGame::init_Game() {
    engine::Engine& e = engine();
    e.platform().targetFrameRate = 60;
    LanguageDetection::ApplyStoredLanguage();
    startRoutine(IEInit());
    if (e.platform().kind != engine::PlatformKind::Android) netTime = Util::DeviceDay();
}

// Creates the installation id on the first run and reuses the stored one afterwards, so it stays
// the same for as long as the store survives.
void InitGame::storeDeviceId() {
    DataManager& data = DataManager::Instance();
    std::string id = data.GetUserDataS("DB_MACCODE");
    if (id.empty()) {
        // A random id of this installation: nothing of the device or the player is in it.
        std::random_device entropy;
        // Four numbers of eight hex digits make 32 characters, plus the terminating zero.
        char text[33];
        std::snprintf(text, sizeof text, "%08x%08x%08x%08x", entropy(), entropy(), entropy(), entropy());
        id = text;
        data.SaveUserDate("DB_MACCODE", id);
    }
    data.MACCODE = id;
}

// The start-up sequence, as a coroutine: each `co_await` hands control back to the engine, so
// other components can start and report ready in between. The order matters, because later steps
// read what earlier ones loaded or stored.
engine::Routine InitGame::IEInit() {
    DataManager& data = DataManager::Instance();
    data.iLoveMaxAll = 5;
    data.iLoveUse = 1;
    LevelManager::Instance().ResTime = 1800;
    if (LanguageDetection::Language) *LanguageDetection::Language = "Simplified_Chinese";
    CheckLanguage();
    co_await engine::wait(0.0001);

    DataManager::Instance().LocalStaticLoadData();
    // Every product a window sells needs its row and its store listing; a gap shows here, not at a purchase.
    StoreProducts::CheckCatalogue();
    co_await engine::wait(0.0001);

    if (LevelManager::bWwwDataFlag) co_await engine::wait(3.0);
    co_await engine::wait(0.001);

    // Polls until no service is missing or the time limit is reached, so one that never reports
    // delays the start but cannot block it. Two missing services are logged as "PayManager,
    // GamePush".
    const double pollStart = engine().clock().utcNow();
    for (;;) {
        const std::vector<std::string> missing = CheckInit();
        if (missing.empty()) break;
        if (engine().clock().utcNow() - pollStart >= kReadyTimeoutSeconds) {
            std::string names;
            for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
            engine::Log::error("IEInit: no ready report after ", kReadyTimeoutSeconds, " s from ", names,
                               "; starting without them");
            break;
        }
        co_await engine::wait(0.001);
    }
    // A balance the store holds below 0 reads as 0 (logged); writing the 0 back mends the store.
    for (const char* balance : {"DB_GOLD", "DB_GB"})
        if (TestScript::Instance().i_HasKey(Keys::Plain(balance)) && TestScript::Instance().GetInt(Keys::Plain(balance), -1) < 0)
            DataManager::Instance().SaveUserDate(balance, 0);
    co_await engine::wait(0.001);

    // Has to come before `InitData`, which reads the first-login stamp set here. With the stamp
    // still unset, 0 would be subtracted from the current time and a new player would count as
    // more than ten days old.
    if (bChinaVersion) {
        OpenSkill();
        InitFistLoginGameDay();
    }
    SceneManager::Instance().InitSceneInfo();
    InitData();
    UserLevelManager::Instance().LoginGame();
    if (bChinaVersion) wwwGetBubble();
    LanguageDetection::FinishStartLanguage();
    // The VIP pass is known again from its stored last day, and pays for today.
    CheckVip7Daily();
    // Set after all the steps above, so it also means that the store has been seeded.
    bStartFlag = true;
}

// Names the services that are not ready; an empty list ends the wait. An object that does not
// exist counts the same as one that has not finished, and Facebook is left out in the domestic
// edition.
std::vector<std::string> InitGame::CheckInit() const {
    std::vector<std::string> missing;
    if (!PayManager::action || !PayManager::action->InitOver) missing.push_back("PayManager");
    if (!FireBase::Action || !FireBase::Action->InitOver) missing.push_back("FireBase");
    if (!bChinaVersion && (!FaceBookApi::Action || !FaceBookApi::Action->InitOver)) missing.push_back("FaceBookApi");
    if (!MusicController::action || !MusicController::action->InitOver) missing.push_back("MusicController");
    if (!SoundController::action || !SoundController::action->InitOver) missing.push_back("SoundController");
    if (!InitAndroid::action || !InitAndroid::action->InitOver) missing.push_back("InitAndroid");
    if (!GamePush::action || !GamePush::action->InitOver) missing.push_back("GamePush");
    if (!LoginScene::action || !LoginScene::action->InitOver) missing.push_back("LoginScene");
    return missing;
}

// Fills in missing values and resets the per-start ones. It relies on `IEInit` having set
// `iLoveMaxAll`, and on `InitFistLoginGameDay` having run in the domestic edition.
void InitGame::InitData() {
    DataManager& data = DataManager::Instance();
    TestScript& store = TestScript::Instance();
    // The default of -1 tells "never stored" from a real 0: a player who ran out of lives keeps 0,
    // while a new player gets the full `iLoveMaxAll`.
    if (store.GetInt(Keys::Plain("DB_LoveCount"), -1) < 0) data.SaveUserDate("DB_LoveCount", data.iLoveMaxAll);
    data.SaveUserDate("DB_HideSettingBtnUI", 0);
    data.SaveUserDate("DB_FacebookLogin", 0);
    if (bChinaVersion) {
        const std::int64_t now = Util::GetNowTime();
        if (data.GetUserDataI("DB_24hRewardTime") <= 0) data.SaveUserStamp("DB_24hRewardTime", now);
        XiuzhengData();
        if (data.GetUserDataI("DB_newUser1218") == 0) data.SaveUserDate("DB_newUser1218", 1);
        // 1 once the sign-in day has passed 7: day 7 still gives 0, day 8 gives 1.
        data.SaveUserDate("DB_Sign7State", data.GetUserDataI("DB_Sign7") > 7 ? 1 : 0);
        // 864000 seconds are ten days, so the state turns 1 exactly ten days after the first login
        // and is 0 before that.
        data.SaveUserDate("DB_NewTask1UIObjState", now - data.GetUserDataI("DB_InitFistLoginGameDay", 0, kMaxStamp) > 863999 ? 1 : 0);
    }
    SetGameAward();
}

// Repairs gaps in the progress: a level below the last passed one that has no stars gets 3 stars
// and a fixed score. Levels with stars are left alone, so running it at each start is harmless.
// With a stored level of 4 it looks at 1, 2 and 3, but not at 4 itself.
void InitGame::XiuzhengData() {
    DataManager& data = DataManager::Instance();
    const int passed = data.GetUserDataI("DB_iNowPassLevelID", 0, LevelManager::iMaxLevelID);
    for (int n = 1; n < passed; ++n) {
        const std::string star = "DB_LevelStar_" + std::to_string(n);
        if (data.GetUserDataI(star) != 0) continue;
        data.SaveUserDate(star, 3);
        data.SaveUserDate("DB_LevelScore_" + std::to_string(n), 88888);
    }
}

void InitGame::OpenSkill() {
    for (int id : {6, 2, 1, 4, 0, 5, 3}) DataManager::Instance().SaveUserDate("DB_SkillOpen_" + std::to_string(id), 1);
}

// Sets the stamps and days that other rules count from. Apart from the timed list at the top, each
// value is written only while it is unset, so later starts keep the first-login dates.
void InitGame::InitFistLoginGameDay() {
    DataManager& data = DataManager::Instance();
    const std::int64_t now = Util::GetNowTime();
    // 28800 seconds are eight hours; after that the list is emptied and a new period begins. An
    // unset stamp reads as 0, so the first run starts a period too.
    if (now - data.GetUserDataI("DB_RDaojuList_Time", 0, kMaxStamp) > 28800) {
        data.SaveUserStamp("DB_RDaojuList_Time", now);
        data.SaveUserDate("DB_RDaojuList", "");
    }
    if (data.GetUserDataI("DB_InitFistLoginGameDayOppoAd") == 0)
        data.SaveUserStamp("DB_InitFistLoginGameDayOppoAd", now);
    if (data.GetUserDataI("DB_InitFistLoginGameDay") == 0) data.SaveUserStamp("DB_InitFistLoginGameDay", now);
    if (data.GetUserDataS("DB_InitFistLoginGameDayT").empty())
        data.SaveUserDate("DB_InitFistLoginGameDayT", Util::GetNowTime_Day());
    if (data.GetUserDataS("DB_FistLoginSignRewardDay").empty())
        data.SaveUserDate("DB_FistLoginSignRewardDay",
                          engine::Clock::format(engine().clock().localNow(), "yyyy-MM-dd"));
    if (data.GetUserDataI("DB_Sign7") == 0) data.SaveUserDate("DB_Sign7", 1);
}

// Marks today under a key that contains the day; a value already stored for today is kept.
void InitGame::wwwGetBubble() {
    DataManager& data = DataManager::Instance();
    const std::string key = "DB_ToDayGetBubble" + Util::GetNowTime_Day();
    if (data.GetUserDataI(key) == 0) data.SaveUserDate(key, 1);
}

void InitGame::SetGameAward() {
    DataManager& data = DataManager::Instance();
    if (data.GetUserDataI("DB_NewUser50") != 0) return;
    // The mark is stored before anything is granted and in both editions, so the gift is attempted
    // at most once per store.
    data.SaveUserDate("DB_NewUser50", 1);
    if (!bChinaVersion && PayManager::action) PayManager::action->AwardAddGold(5, "NewUser");
}

// Keeps a short history of warnings and failures, and sends the recent part of it to the crash
// reporter when an error arrives. Plain log entries are dropped, since they would push out the
// useful ones.
void InitGame::MyLogCallback(engine::LogKind kind, const std::string& text) {
    // Something logged while an entry is being handled would call back into here; the flag breaks
    // that loop.
    if (inLogCallback_) return;
    const char* shape = nullptr;
    switch (kind) {
        case engine::LogKind::Error: shape = "      receive an Error log,condition="; break;
        case engine::LogKind::Assert: shape = "      receive an assert log,condition="; break;
        case engine::LogKind::Warning: shape = "      receive an Warning log,condition="; break;
        case engine::LogKind::Exception: shape = "      receive an Exception log,condition="; break;
        case engine::LogKind::Log: return;
    }
    inLogCallback_ = true;
    message_.push_back(std::string(shape) + text + ",stackTrace=");
    // One entry is added per call, so removing one is enough to hold the limit.
    if (message_.size() > kLogKeep) message_.pop_front();
    if (kind == engine::LogKind::Error) {
        // The error and the entries just before it go to the crash reporter's log.
        std::string report;
        // The range includes the entry just added. The size test comes first because the
        // subtraction is unsigned and would wrap around with a short history.
        const std::size_t from = message_.size() > kLogContext ? message_.size() - kLogContext : 0;
        for (std::size_t i = from; i < message_.size(); ++i) report += message_[i];
        engine().bridge().call("CrashReporter", "log", {std::move(report)});
    }
    inLogCallback_ = false;
}

// Adds up frame times so that the day is checked once per `kDayCheckSeconds` and not in each
// frame.
void InitGame::update(float dt) {
    sinceDayCheck_ += dt;
    if (sinceDayCheck_ < kDayCheckSeconds) return;
    sinceDayCheck_ = 0;
    checkDayRollover();
}

// A pause closes the foreground span and a resume opens a new one, so time in the background is
// not counted. The resume also checks the day at once, without waiting for the timer in `update`.
void InitGame::onApplicationPause(bool paused) {
    DataManager::Instance().SaveUserDate("DB_CFTC", 0);
    if (paused) {
        AddForegroundSpan();
        FirebaseController::LoginOrOutGame(0);
        return;
    }
    RecordForegroundStart();
    checkDayRollover();
}

void InitGame::onApplicationQuit() {
    DataManager::Instance().SaveUserDate("DB_CFTC", 0);
    // Adds nothing if a pause has already closed the span.
    AddForegroundSpan();
    FirebaseController::ExitLevel(4);
    FirebaseController::LoginOrOutGame(0);
}

// Stores the start of a span under today's keys and marks it open; `AddForegroundSpan` later reads
// the hour and minute back.
void InitGame::RecordForegroundStart() {
    const engine::CivilTime now = engine().clock().localNow();
    TestScript& store = TestScript::Instance();
    store.SetInt(Keys::PerMonthDayToday("DB_zaixian_start_hour"), now.hour);
    store.SetInt(Keys::PerMonthDayToday("DB_zaixian_start_minute"), now.minute);
    store.SetInt(Keys::PerMonthDayToday("DB_zaixian_start_Second"), now.second);
    foregroundOpen_ = true;
}

void InitGame::AddForegroundSpan() {
    // A quit right after a pause would count the same span twice.
    if (!foregroundOpen_) return;
    foregroundOpen_ = false;
    const engine::CivilTime now = engine().clock().localNow();
    TestScript& store = TestScript::Instance();
    // The span is counted in whole minutes from hour and minute: 09:50 to 10:05 gives 60 + 5 - 50
    // = 15.
    const int startHour = store.GetInt(Keys::PerMonthDayToday("DB_zaixian_start_hour"));
    const int startMinute = store.GetInt(Keys::PerMonthDayToday("DB_zaixian_start_minute"));
    const std::string total = Keys::PerMonthDayToday("DB_zaixian_");
    // Saturating at the minutes of a day: a damaged total or a clock set back stays in range.
    store.AddInt(total, (now.hour - startHour) * 60LL + now.minute - startMinute);
}

namespace {
// A whole decimal number of the text, nothing else around it.
std::optional<int> parseWhole(std::string_view text) {
    int value = 0;
    // Leading spaces and a plus sign are refused, and a number too large for an int sets `error`.
    // "12a" parses as 12 but stops before the end, so it is refused as well. A minus sign is
    // accepted, which is why the callers check the range themselves.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

// Takes a percentage and draws once whether this installation gets the flag. At 30, a draw of 25
// stores the flag and a draw of 70 stores nothing.
void InitGame::SetOppoAdState(const std::string& text) {
    if (text.empty()) return;
    const auto percent = parseWhole(text);
    if (!percent || *percent < 0 || *percent > 100) {
        engine::Log::warning("SetOppoAdState: \"", text.substr(0, 16), "\" is no percentage; ignored");
        return;
    }
    DataManager& data = DataManager::Instance();
    const int draw = engine().random().range(0, 100);
    const int old = data.GetUserDataI("DB_boppoAdOldNumb");
    // The same percentage sent again causes no new draw, otherwise repeated messages would raise
    // the odds. A stored 0 cannot be told from "never set", so after 0 the draw is repeated.
    if (old != 0 && old == *percent) return;
    data.SaveUserDate("DB_boppoAdOldNumb", *percent);
    // A lost draw writes nothing, so a flag won earlier stays set.
    if (*percent >= draw) data.SaveUserDate("DB_boppoAd", 1);
}

// Reads items of the form "level,count" separated by bars: "12,30|15,25" stores 30 under
// DB_Level12 and 25 under DB_Level15. A bad item is logged and skipped without stopping the ones
// after it.
void InitGame::SetLevelBubble(const std::string& text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        // Without a further bar this takes all the remaining text, and the next line then empties
        // `rest`, which ends the loop.
        const std::string_view item = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
        // The shortest usable item, such as "1,5", has three characters; shorter pieces, like the
        // empty one between two bars, are passed over without a warning.
        if (item.size() <= 2) continue;
        const std::size_t comma = item.find(',');
        const auto id = comma == std::string_view::npos ? std::nullopt : parseWhole(item.substr(0, comma));
        // The split is at the first comma, so "1,2,3" leaves "2,3" as the count, which is no whole
        // number and gets the item skipped.
        const auto count = comma == std::string_view::npos ? std::nullopt : parseWhole(item.substr(comma + 1));
        if (!id || !count || *id < 1 || *id > kMaxMapLevel || *count < 1 || *count > kMaxLevelBubbles) {
            engine::Log::warning("SetLevelBubble: item \"", item.substr(0, 24), "\" skipped");
            continue;
        }
        DataManager::Instance().SaveUserDate("DB_Level" + std::to_string(*id), *count);
    }
}

// Books a won level: failure count, tasks, life, logs, then the result itself. It reads level,
// stars and score from `LevelManager`, so these must still describe the level just won.
void InitGame::WInData() {
    LevelManager& level = LevelManager::Instance();
    UserManager& user = UserManager::Instance();
    level.iFailureAll = 0;
    user.SetPassTask("PassLevel", 1);
    UserLevelManager::Instance().GameWin();
    // The life is added only while no infinite lives are active.
    if (user.getLoveInfinite() <= 0) level.AddLove(1);
    aliyunlog::LevelLog("win");
    if (FireBase::Action) {
        // Levels up to 30 are logged with tier 0, later ones with the user level: level 30 gives
        // "30|0", level 31 at user level 2 gives "31|2".
        const int tier = level.iNowSelectLevelIndex <= 30 ? 0 : UserLevelManager::Instance().GetUserLevel();
        FireBase::Action->UnityWriteLog("LOG_LevelWin",
                                        std::to_string(level.iNowSelectLevelIndex) + "|" + std::to_string(tier));
    }
    if (InLevelGoal* goal = InLevelGoal::Get()) goal->SaveUserTask();
    user.SetNowPassLevelNumber(level.iNowSelectLevelIndex, level.iNowStar, level.iNowScore);
}

// This and the functions below hold no logic of their own; start, request, rollover check and
// native time all pass to `day_`, so they work on the same state.
void InitGame::GetTimeNetTime() { day_.start(); }

engine::Routine InitGame::GetTimewww() { return day_.request(); }

void InitGame::checkDayRollover() { day_.checkRollover(); }

void InitGame::InitTimeChina(const std::string& text) { day_.fromNative(text); }

// Both parsers use no state of this object, so calling them changes nothing about the current day.
std::optional<std::int64_t> InitGame::ParseTimeReply(std::string_view reply) { return NetworkDay::parseReply(reply); }

std::optional<std::int64_t> InitGame::ParseUnixSeconds(std::string_view digits) {
    return NetworkDay::parseUnixSeconds(digits);
}
