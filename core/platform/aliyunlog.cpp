#include "core/platform/aliyunlog.h"

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/Util.h"
#include "engine/Log.h"

void aliyunlog::rewardSkill(std::string_view sendtype, std::string_view localid, int skillid, int skillcount) {
    Send("rewardskill", engine::Log::join("sendtype,", sendtype, "|localid,", localid, "|skillid,", skillid,
                                          "|skillcount,", skillcount));
}

void aliyunlog::LevelLog(std::string_view levelstate) {
    const LevelManager& level = LevelManager::Instance();
    const DataManager& data = DataManager::Instance();
    std::string record = engine::Log::join("levelstate,", levelstate, "|thislevelid,", level.iNowSelectLevelIndex,
                                           "|losecount,", level.iFailureAll, "|levelnowid,",
                                           level.iNowSelectLevelIndex, "|");
    const long long now = Util::GetNowTime();
    if (levelstate == "enter") {
        levelEnterTime = now;
    } else {
        const long long runtime = levelEnterTime > 0 && now >= levelEnterTime ? now - levelEnterTime : 0;
        record += engine::Log::join("runtime,", runtime, "|game_ball,",
                                    levelstate == "win" ? level.iBubbleCountOver : level.iBubbleCount, "|");
    }
    if (levelstate == "quit" || levelstate == "win" || levelstate == "lose") {
        record += engine::Log::join("score,", level.iNowScore, "|star1,", level.star1, "|star2,", level.star2,
                                    "|star3,", level.star3, "|starlv,", level.iNowStar, "|");
        for (int n = 1; n <= 13; ++n) {
            if (n > 1) record += "|";
            record += engine::Log::join("levelusefree", n, ",", data.GetUserDataI("DB_freeUseSkill" + std::to_string(n)),
                                        "|levelusepay", n, ",", data.GetUserDataI("DB_payUseSkill" + std::to_string(n)));
        }
    }
    Send("levellog", record);
}

void aliyunlog::UseSkill(std::string_view source, int skillid) { UseSkillLog(engine::Log::join(source, skillid)); }

void aliyunlog::UseSkillLog(std::string_view s) {
    const LevelManager& level = LevelManager::Instance();
    Send("useskilllog", engine::Log::join("skillid,", s, "|thislevelid,", level.iNowSelectLevelIndex, "|score,",
                                          level.iNowScore, "|star1,", level.star1, "|star2,", level.star2, "|star3,",
                                          level.star3, "|starlv,", level.iNowStar, "|game_ball,", level.iBubbleCount));
}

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
        record += engine::Log::join("levelusefree", b + 1, ",", data.GetUserDataI("DB_Skill_Count_" + std::to_string(b)));
    }
    Send("userbag", record);
}

void aliyunlog::OpenAndClickBtn(std::string_view pname, std::string_view btnname, std::string_view serror) {
    std::string record = engine::Log::join("pname,", pname, "|bname,", btnname);
    if (!serror.empty()) record += engine::Log::join("|panel_errors,", serror);
    Send("panelandbtn", record);
}

void aliyunlog::Send(std::string_view kind, const std::string& record) {
    engine::Log::info("aliyunlog ", kind, ": ", record);
}
