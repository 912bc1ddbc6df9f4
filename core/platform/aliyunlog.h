#pragma once
// The remote event-log facade. So far it builds the records the game core and
// the presentation layer hand it and writes them to the debug log; the
// services layer sends them on. Records are key "," value pairs joined by "|".
#include <string>
#include <string_view>

class aliyunlog {
public:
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
    // Forgets the boosters used in the level.
    static void ClearUseSkill() {}
    // A panel opened or a button pressed: "pname,..|bname,.." and, when there
    // is an error text, "|panel_errors,..". Kind "panelandbtn".
    static void OpenAndClickBtn(std::string_view pname, std::string_view btnname, std::string_view serror);

    // Unix seconds of the current level's "enter" (0: none yet).
    static inline long long levelEnterTime = 0;

    // Hands one record of a kind to the remote log.
    static void Send(std::string_view kind, const std::string& record);
};
