#pragma once
// What the level-start tests share: the panels' scene (canvas, mask, texts,
// the shared animation service) with the wallet and reward granter, every
// booster unlocked, five lives, a map top bar that records its lives preview,
// and a loading scene that counts the scene changes.
#include <string>
#include <string_view>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include <algorithm>

#include "engine/Log.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/standins/RecordingStandIn.h"
#include "level/PlayPanel.h"
#include "level/PlaySkillSelect.h"
#include "presentation/panels/UI.h"
#include "tests/presentation/WindowFixture.h"

namespace levelstart {

constexpr float kFrame = 1.0f / 60.0f;

class PreviewMap : public windowtest::RecordingMap {
public:
    std::vector<int> previews;
    int loads = 0;
    void ShowLoveCount(int lives) override { previews.push_back(lives); }
    void LoadLove() override { ++loads; }
};

class LevelStartTest : public windowtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::PhoneStandIns::of(eng());
        data().dDataLevelTypeAndRemark = data().LoadData("levelTypeAndRemark");
        engine::Node* wallet = eng().createNode("PayManager");
        wallet_ = wallet->addComponent<PayManager>();
        wallet->addComponent<ChinaPay>();
        sound_ = &installSound();
        eng().registerScene("LoadingScene", [this](engine::Engine&) { ++sceneChanges; });
        for (int id = 0; id <= 6; ++id) data().SaveUserDate("DB_SkillOpen_" + std::to_string(id), 1);
        setLives(5);
        frames(2);
    }

    void frames(int n) { eng().runFrames(n, kFrame); }
    void run(double seconds) { eng().runFor(seconds, kFrame); }

    void setLives(int lives) { data().SaveUserDate("DB_LoveCount", lives); }
    void setPassed(int passed) { data().SaveUserDate("DB_iNowPassLevelID", passed); }
    void own(int booster, int count) { data().SaveUserDate("DB_Skill_Count_" + std::to_string(booster), count); }
    int stored(const std::string& key) { return data().GetUserDataI(key); }
    int chosen(int booster) { return stored("DB_Skill_Select_" + std::to_string(booster)); }

    // A map top bar whose lives corner the heart flies from.
    PreviewMap& installPreviewMap() {
        engine::Node* n = eng().createNode("MapUI");
        eng().keepAcrossLoads(n);  // read after the start's scene change
        auto* map = n->addComponent<PreviewMap>();
        MapUI::action = map;
        engine::Node* corner = eng().createNode("TopLeftObj", eng().find("Canvas"));
        corner->setLocalPosition({-380, 860, 0});
        map->TopLeftObj = corner;
        return *map;
    }

    // Selects `level` with `passed` levels passed and opens the start panel.
    PlayPanel* open(int level, int passed) {
        setPassed(passed);
        LevelManager::Instance().iNowSelectLevelIndex = level;
        UI::Instance().OpenPanel(UIPanelType::Play);
        frames(2);
        return PlayPanel::panel.get();
    }
    PlaySkillSelect* toggle(PlayPanel& panel, int booster) {
        for (auto& t : panel.skills)
            if (t && t->iSkillType == booster) return t.get();
        return nullptr;
    }
    std::string countText(PlaySkillSelect& t) { return t.SkillCountText ? t.SkillCountText->text() : "?"; }

    // Analytics events naming `what` (the event or its content type).
    int events(std::string_view what) {
        int n = 0;
        for (const auto& call : engine::PhoneStandIns::of(eng()).analytics().calls("logEvent"))
            n += std::find(call.args.begin(), call.args.end(), what) != call.args.end();
        return n;
    }
    // Level-start events of the level (any level for 0).
    int levelStarts(int level = 0) {
        int n = 0;
        for (const auto& call : engine::PhoneStandIns::of(eng()).analytics().calls("logEvent")) {
            if (call.args.empty() || call.args[0] != "LevelStart") continue;
            const auto at = std::find(call.args.begin(), call.args.end(), "level_id");
            n += level == 0 || (at != call.args.end() && at + 1 != call.args.end() && *(at + 1) == std::to_string(level));
        }
        return n;
    }

    PayManager* wallet_ = nullptr;
    windowtest::RecordingSound* sound_ = nullptr;
    int sceneChanges = 0;
    engine::LogRecorder log_;
};

}  // namespace levelstart
