/*
 * Formats game events as text records and passes them to Send, the single place that writes them
 * out, at info level. No state is kept between calls.
 */
#include "services/aliyunlog.h"

#include "core/LevelManager.h"
#include "engine/Log.h"

void aliyunlog::rewardSkill(std::string_view sendtype, std::string_view localid, int skillid, int skillcount) {
    Send("rewardskill", engine::Log::join("sendtype,", sendtype, "|localid,", localid, "|skillid,", skillid,
                                          "|skillcount,", skillcount));
}

void aliyunlog::LevelLog(std::string_view levelstate) {
    // Level and failure count are read at the moment of the call, so log before changing them.
    const LevelManager& level = LevelManager::Instance();
    Send("levellog", engine::Log::join("levelstate,", levelstate, "|thislevelid,", level.iNowSelectLevelIndex,
                                       "|losecount,", level.iFailureAll, "|levelnowid,", level.iNowSelectLevelIndex));
}

void aliyunlog::OpenAndClickBtn(std::string_view pname, std::string_view btnname, std::string_view serror) {
    std::string record = engine::Log::join("pname,", pname, "|bname,", btnname);
    // An empty error adds no field: "pname,Shop|bname,Close" ends there.
    if (!serror.empty()) record += engine::Log::join("|panel_errors,", serror);
    Send("panelandbtn", record);
}

void aliyunlog::Send(std::string_view kind, const std::string& record) {
    engine::Log::info("aliyunlog ", kind, ": ", record);
}
