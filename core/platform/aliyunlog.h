#pragma once
// The remote event-log facade: game logic and windows of every subsystem report
// what happens (panels opened, grants, boosters used, purchases by code, level
// states, the booster bag) as small records of a type and a body. A body is
// key "," value fields joined by "|"; values are not escaped, except a panel's
// error text.
//
// The send step composes the line a remote log would take and hands (type,
// body) to the attached sink. The game attaches none: no record leaves the
// device. Off the phone platforms the send step does nothing.
#include <string>
#include <string_view>

// Where finished records go. Kept by pointer; the owner detaches it (nullptr)
// before it goes away.
class aliyunlogSink {
public:
    virtual ~aliyunlogSink() = default;
    virtual void Receive(std::string_view type, std::string_view body) = 0;
};

class aliyunlog {
public:
    // ---- records
    // A reward grant: "sendtype,..|localid,..|skillid,..|skillcount,..".
    static void rewardSkill(std::string_view sendtype, std::string_view localid, int skillid, int skillcount);
    // The current level's state: "levelstate,..|thislevelid,..|losecount,..|levelnowid,..|";
    // past "enter" also "runtime,..|game_ball,..|" (seconds since the level's
    // "enter", shots left); for "quit", "win" and "lose" also the score, the
    // stars and the boosters used ("levelusefree" n and "levelusepay" n, n 1 to 13).
    static void LevelLog(std::string_view levelstate);
    // A booster used: "skillid," + source + id, then the level's score and stars.
    static void UseSkill(std::string_view source, int skillid);
    static void UseSkillLog(std::string_view s);
    // A bucket's booster used: buckets 1, 2, 4, 5 are free boosters 10 to 13.
    static void UseGang(int index);
    // The seven booster counts: "levelusefree1,..|...|levelusefree7,..".
    static void UserBag();
    // A panel opened or a button pressed: "pname,..|bname,.." and, when there
    // is an error text, "|panel_errors," and the text escaped by GetError.
    static void OpenAndClickBtn(std::string_view pname, std::string_view btnname, std::string_view serror);
    // A product paid another way than the store (a redeem code: "cdkey"): the
    // pay-table row of the key, closed by "|". Pay keys that carry boosters
    // first log those boosters as paid uses.
    static void PayLog(std::string_view paykey, std::string_view paytype);
    // "levelnowid," + level + "|" + the text.
    static void GameInLogic(std::string_view text);
    // Bodies the caller writes whole.
    static void GamebaseInfo(std::string_view text);
    static void UpdateDaR(std::string_view text);
    static void UpdateSuipian(std::string_view text);
    // An advert event: "adress,..|stype,..|".
    static void AdLog(std::string_view address, std::string_view kind);

    // ---- hooks without a record
    // A spend in a window ("gold" or another currency); spends send no record.
    static void GameUseLog(std::string_view currency, int amount, std::string_view itemname, int itemcount);
    // Forgets the boosters used in the level.
    static void ClearUseSkill() {}
    static void EnterGameLog() {}
    static void Cutbubble() {}
    // The highest level passed.
    static int GetNowLevelID();
    // The lifetime totals a sink would report beside a record; nothing adds to them yet.
    static float SaveUserAllPayMoney();
    static int SaveUserAllUseGold();
    static int SaveUserAllUseDiamond();

    // An error text made safe for a record and a query: "%" first, then "+",
    // "/", "?", "# ", "&" and "=" percent-escaped, each character once; quotes,
    // angle brackets, line breaks, "," and "|" removed.
    static std::string GetError(std::string_view text);

    // ---- sending
    // The send step: on the phone platforms it composes the remote log's line
    // (written to the debug log) and hands the record to the sink, if any.
    static void UpdateAliYun(std::string_view type, const std::string& body, bool bBase);
    // "init_time" "logtypes,  " type "|" body.
    static std::string PhoneLine(std::string_view type, std::string_view body);
    static void AttachSink(aliyunlogSink* sink) { sink_ = sink; }
    static aliyunlogSink* Sink() { return sink_; }

    // Unix seconds of the current level's "enter" (0: none yet).
    static inline long long levelEnterTime = 0;

private:
    static inline aliyunlogSink* sink_ = nullptr;
};
