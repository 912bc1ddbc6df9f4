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
    // The current level's state ("enter", "win", "lose", "quit").
    static void LevelLog(std::string_view levelstate);
    // Forgets the boosters used in the level.
    static void ClearUseSkill() {}
    // A panel opened or a button pressed: "pname,..|bname,.." and, when there
    // is an error text, "|panel_errors,..". Kind "panelandbtn".
    static void OpenAndClickBtn(std::string_view pname, std::string_view btnname, std::string_view serror);

    // Hands one record of a kind to the remote log.
    static void Send(std::string_view kind, const std::string& record);
};
