/*
 * Builds text records of play, purchases, adverts and panel use, and hands them on by type. The
 * public calls collect values from LevelManager, DataManager and the pay table and join them as
 * "name,value" fields separated by "|". UpdateAliYun is the one way out: it drops the record on
 * desktop, otherwise writes it to the debug log and gives it to the sink if one is set. The time
 * of the last "enter" is kept between LevelLog calls to work out how long a level took.
 */
#include "core/platform/aliyunlog.h"

#include <charconv>
#include <concepts>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// Records are built often (every panel, every grant): plain appends, no streams.
void put(std::string& out, std::string_view s) { out.append(s); }
// Takes whole numbers only. There is no overload for a float, so a price has to pass through money
// first.
template <std::integral I>
void put(std::string& out, I n) {
    // The longest 64-bit number takes 20 characters with its sign, so 24 are enough. to_chars
    // writes no terminator, hence the append up to result.ptr.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, result.ptr);
}
template <class... Args>
void append(std::string& out, const Args&... args) {
    (put(out, args), ...);
}
template <class... Args>
std::string join(const Args&... args) {
    std::string out;
    append(out, args...);
    return out;
}

// Works in one pass and never searches the text it has inserted: replacing "%" with "%25" in "5%%"
// gives "5%25%25" and ends.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern would be found at the same place again and again, and the loop would not
    // end.
    if (from.empty()) return;
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, at)) {
        out.append(text, at, hit - at);
        out.append(to);
        at = hit + from.size();
    }
    out.append(text, at, std::string::npos);
    text.swap(out);
}

// A pay-table price as the record writes it: the shortest form of the number ("6", "0.99").
std::string money(float value) {
    // Without a precision, to_chars writes the fewest digits that read back as the same float, so
    // 0.99f does not show its rounding tail.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A pay key may stand in several rows, one for each booster it gives.
struct PaidBooster {
    std::string_view paykey;
    int booster;
};

// The pay keys that buy boosters, and the booster ids their purchase logs as
// paid uses, in the order they are logged.
constexpr PaidBooster kPaidBoosters[] = {
    {"GameSkill4", 6}, {"GameSkill5", 4}, {"GameSkill5", 5}, {"BuyGang1", 10},  {"BuyGang2", 11},
    {"BuyGang3", 11},  {"BuyGang4", 12},  {"BuyBubble1", 8}, {"BuyBubble2", 9},
};

}  // namespace

// For example, "free", "ResultCdKey", 3 and 2 give
// "sendtype,free|localid,ResultCdKey|skillid,3|skillcount,2".
void aliyunlog::rewardSkill(std::string_view sendtype, std::string_view localid, int skillid, int skillcount) {
    UpdateAliYun("rewardskill", join("sendtype,", sendtype, "|localid,", localid, "|skillid,", skillid,
                                                  "|skillcount,", skillcount),
                 true);
}

// The record grows with the state: "enter" has the common fields only, other states add run time
// and ball count, and "quit", "win" and "lose" also add score, stars and the booster counters. An
// "enter" has to come first for the run time to mean anything.
void aliyunlog::LevelLog(std::string_view levelstate) {
    const LevelManager& level = LevelManager::Instance();
    const DataManager& data = DataManager::Instance();
    std::string record = join("levelstate,", levelstate, "|thislevelid,", level.iNowSelectLevelIndex,
                                           "|losecount,", level.iFailureAll, "|levelnowid,",
                                           level.iNowSelectLevelIndex, "|");
    const long long now = Util::GetNowTime();
    if (levelstate == "enter") {
        levelEnterTime = now;
    } else {
        // Entered at 1000 and won at 1090 gives 90. With no enter time yet, or a clock set back
        // since then, the run time is 0 rather than negative.
        const long long runtime = levelEnterTime > 0 && now >= levelEnterTime ? now - levelEnterTime : 0;
        // A win reports iBubbleCountOver; the other states report the current iBubbleCount.
        append(record, "runtime,", runtime, "|game_ball,",
                                    levelstate == "win" ? level.iBubbleCountOver : level.iBubbleCount, "|");
    }
    if (levelstate == "quit" || levelstate == "win" || levelstate == "lose") {
        append(record, "score,", level.iNowScore, "|star1,", level.star1, "|star2,", level.star2,
                                    "|star3,", level.star3, "|starlv,", level.iNowStar, "|");
        for (int n = 1; n <= 13; ++n) {
            // The bar goes between the boosters only, so an ending record has none after its last
            // field.
            if (n > 1) record += "|";
            const std::string number = std::to_string(n);
            append(record, "levelusefree", n, ",", data.GetUserDataI("DB_freeUseSkill" + number),
                                        "|levelusepay", n, ",", data.GetUserDataI("DB_payUseSkill" + number));
        }
    }
    UpdateAliYun("levellog", record, true);
}

// The source and the id are run together into one value, so "pay" and 6 are logged as "pay6".
void aliyunlog::UseSkill(std::string_view source, int skillid) {
    // The per-source use counter is read as a sink would report it; nothing keeps it up yet.
    (void)DataManager::Instance().GetUserDataI(join("DB_", source, "UseSkill", skillid));
    UseSkillLog(join(source, skillid));
}

void aliyunlog::UseSkillLog(std::string_view s) {
    const LevelManager& level = LevelManager::Instance();
    UpdateAliYun("useskilllog",
                 join("skillid,", s, "|thislevelid,", level.iNowSelectLevelIndex, "|score,",
                                   level.iNowScore, "|star1,", level.star1, "|star2,", level.star2, "|star3,",
                                   level.star3, "|starlv,", level.iNowStar, "|game_ball,", level.iBubbleCount),
                 true);
}

// Translates the index into a booster id and logs it as a free use; index 1 becomes "free10". An
// index without a case sends no record.
void aliyunlog::UseGang(int index) {
    int skillid = 0;
    switch (index) {
        case 1: skillid = 10; break;
        case 2: skillid = 11; break;
        case 4: skillid = 12; break;
        case 5: skillid = 13; break;
        default: return;
    }
    UseSkill("free", skillid);
}

void aliyunlog::UserBag() {
    const DataManager& data = DataManager::Instance();
    std::string record;
    for (int b = 0; b <= 6; ++b) {
        if (b > 0) record += "|";
        // Storage counts from 0 and the record from 1: DB_Skill_Count_0 is written as
        // levelusefree1, and DB_Skill_Count_6 as levelusefree7.
        append(record, "levelusefree", b + 1, ",", data.GetUserDataI("DB_Skill_Count_" + std::to_string(b)));
    }
    UpdateAliYun("userbag", record, true);
}

void aliyunlog::OpenAndClickBtn(std::string_view pname, std::string_view btnname, std::string_view serror) {
    std::string record = join("pname,", pname, "|bname,", btnname);
    // The error text goes through GetError because a comma or bar in it would be read as the start
    // of another field. With no error the field is left out.
    if (!serror.empty()) append(record, "|panel_errors,", GetError(serror));
    UpdateAliYun("panelandbtn", record, true);
}

// One purchase can send several records: first a use record for each matching booster, then the
// paylog itself. "GameSkill5" sends "pay4" and "pay5" before it.
void aliyunlog::PayLog(std::string_view paykey, std::string_view paytype) {
    for (const PaidBooster& paid : kPaidBoosters)
        if (paid.paykey == paykey) UseSkill("pay", paid.booster);

    const ConfigTable& pay = DataManager::Instance().dDataChinaPay;
    // The booster records above do not need the table row; only the paylog is skipped when it is
    // absent.
    if (!pay.contains(paykey)) {
        engine::Log::error("aliyunlog PayLog: the pay table has no row \"", paykey.substr(0, 40), "\"; no record");
        return;
    }
    auto cell = [&](std::string_view column) { return pay.get(paykey, column); };
    const LevelManager& level = LevelManager::Instance();
    // The key "fzgz24" reports a fixed 1000 as payigold instead of its table cell.
    std::string record = join("paykey,", paykey, "|paytype,", paytype, "|paymoney,",
                                           money(pay.getFloat(paykey, "iMoney")), "|paydesc,", cell("desc"),
                                           "|payid,", cell("payid"), "|payigold,",
                                           paykey == "fzgz24" ? std::string("1000") : cell("igold"), "|payigb,",
                                           cell("igb"), "|");
    // Writes payskill1 to payskill6; payskill7 follows separately, after losecount, so the fields
    // are not in plain number order.
    for (int n = 1; n <= 6; ++n) append(record, "payskill", n, ",", cell("skill" + std::to_string(n)), "|");
    append(record, "losecount,", level.iFailureAll, "|payskill7,", cell("skill7"), "|thislevelid,",
                                level.iNowSelectLevelIndex, "|payiLoveInfinite,", cell("iLoveInfinite"),
                                "|payiLoveInfinite05,", cell("iLoveInfinite05"), "|");
    UpdateAliYun("paylog", record, true);
}

void aliyunlog::GameInLogic(std::string_view text) {
    UpdateAliYun("gamelogic",
                 join("levelnowid,", LevelManager::Instance().iNowSelectLevelIndex, "|", text), true);
}

// This and the next two pass the text on unchanged, so the caller has to supply it already in
// field form.
void aliyunlog::GamebaseInfo(std::string_view text) { UpdateAliYun("gamebaseinfo", std::string(text), true); }
void aliyunlog::UpdateDaR(std::string_view text) { UpdateAliYun("dardata", std::string(text), true); }
void aliyunlog::UpdateSuipian(std::string_view text) { UpdateAliYun("suipian", std::string(text), true); }

void aliyunlog::AdLog(std::string_view address, std::string_view kind) {
    UpdateAliYun("adlog", join("adress,", address, "|stype,", kind, "|"), true);
}

void aliyunlog::GameUseLog(std::string_view currency, int amount, std::string_view /*itemname*/,
                           int /*itemcount*/) {
    if (amount <= 0) return;
    // Spends are counted where a sink would need the totals; they send no record.
    if (currency == "gold")
        (void)SaveUserAllUseGold();
    else
        (void)SaveUserAllUseDiamond();
}

// Returns the saved progress, not the level currently selected, which the records above use.
int aliyunlog::GetNowLevelID() { return DataManager::Instance().GetUserDataI("DB_iNowPassLevelID"); }

// This and the next two only read the stored totals and change nothing.
float aliyunlog::SaveUserAllPayMoney() { return DataManager::Instance().GetUserDataF("DB_aliLogAllMoney"); }
int aliyunlog::SaveUserAllUseGold() { return DataManager::Instance().GetUserDataI("DB_aliLogAllGold"); }
int aliyunlog::SaveUserAllUseDiamond() { return DataManager::Instance().GetUserDataI("DB_aliLogAllDiamond"); }

// Makes free text fit for a record by escaping some characters and then deleting those that would
// break the fields: "a=50%|b" becomes "a%3D50%25b".
std::string aliyunlog::GetError(std::string_view text) {
    std::string out(text);
    // The percent sign goes first, so that no escape written below is escaped again.
    replaceAll(out, "%", "%25");
    replaceAll(out, "+", "%2B");
    replaceAll(out, "/", "%2F");
    replaceAll(out, "?", "%3F");
    replaceAll(out, "# ", "%23");
    replaceAll(out, "&", "%26");
    replaceAll(out, "=", "%3D");
    // Deletion comes after the escapes, which contain none of these characters and so stay whole.
    for (std::string_view gone : {"\"", "<", ">", "'", "\n", "\n\r", "\r", ",", "|", "\\,", "\\|"})
        replaceAll(out, gone, "");
    return out;
}

std::string aliyunlog::PhoneLine(std::string_view type, std::string_view body) {
    std::string line;
    // The fixed parts take 21 characters, so the reserved size covers the line without growing it.
    line.reserve(24 + type.size() + body.size());
    line.append("init_time").append("logtypes,  ").append(type).append("|").append(body);
    return line;
}

// Every record passes through here, so a change of output or filtering made here reaches all
// record types.
void aliyunlog::UpdateAliYun(std::string_view type, const std::string& body, bool /*bBase: every record is one*/) {
    // Returns before both outputs, so on desktop neither the debug log nor the sink sees a record.
    if (engine::Engine::get().platform().kind == engine::PlatformKind::Desktop) return;
    // The line a remote log would take goes to the debug log, for whoever checks the records by hand.
    engine::Log::write(engine::LogKind::Log, "aliyunlog " + PhoneLine(type, body));
    // The sink gets type and body separately, without the prefix PhoneLine adds; with no sink set,
    // the debug log is the only output.
    if (sink_) sink_->Receive(type, body);
}
