// The content of pause and quit, the older level start, the level-won
// windows and the win banners agrees with their code: every window and panel
// kind they open has a template, the widgets and names their code looks for
// are there, every picture, effect and animator they load ships, and every
// text key they write has a text in all eleven languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/template/TemplateLibrary.h"
#include "level/PauseUI.h"
#include "level/PlayUI.h"
#include "level/QuitUI.h"
#include "level/SoundSwitches.h"
#include "level/TipWinPanel.h"
#include "level/TipWinUI.h"
#include "level/WinPanel.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIPathDefines.h"
#include "tests/level/LevelStartSupport.h"
#include "tests/support/TemplateCheck.h"

namespace levelstart {
namespace {

using PauseWinContentTest = LevelStartTest;

// One node that a template must hold, looked up by name at any depth. An empty component, as in
// {"fx_life", ""}, asks only that the node exists. The pointer must never be null, because the
// loop below dereferences it to test for the empty string.
struct Named {
    const char* name;
    const char* component;  // "" for the node alone
};

TEST_F(PauseWinContentTest, EveryKindTheseWindowsOpenHasATemplate) {
    // These are the panel kinds, whose paths come from the panel registry. The window kinds
    // further down have their own enum and their own path table, which is why QuitUI is checked
    // once in each list.
    for (const UIPanelType kind : {UIPanelType::QuitUI, UIPanelType::TipWin, UIPanelType::WinPanel,
                                   UIPanelType::SaleAdUI, UIPanelType::BuySkillUI}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::string* path = UI::Instance().PanelPath(kind);
        // The lookup answers with a pointer, so a kind without a path has to stop the test here,
        // before the next line dereferences it.
        ASSERT_NE(path, nullptr);
        // Registered paths carry no extension, so ".json" is added to get the resource name. This
        // asks only whether the template ships and does not build it.
        EXPECT_TRUE(eng().resources().exists(*path + ".json")) << *path;
    }
    for (const EnumUIType kind : {EnumUIType::QuitUI, EnumUIType::PlayUI, EnumUIType::WinUI, EnumUIType::TipWinUI,
                                  EnumUIType::BuyLivesChinaUI}) {
        SCOPED_TRACE(std::string(UIPathDefines::Name(kind)));
        const std::string path = UIPathDefines::GetPrefabPathByType(kind);
        EXPECT_TRUE(eng().resources().exists(path + ".json")) << path;
    }
}

TEST_F(PauseWinContentTest, TheLevelWonPanelsBindingFindsItsWidgets) {
    std::vector<testsupport::BoundWidget> widgets;
    // The list is taken from the binding itself, so a slot added to WinPanelBase is checked
    // without an edit here.
    for (const auto& slot : WinPanelBase::Binding().outline()) widgets.push_back({slot.path, slot.component});
    // An empty path means the template's root, which must carry the WinPanel component itself.
    widgets.push_back({"", "WinPanel"});
    // Comparing with an empty list, rather than asking whether the result is empty, makes a
    // failure print the widgets that are missing.
    EXPECT_EQ(testsupport::missingTemplateWidgets(eng(), "Prefabs/Panels/WinPanel", widgets),
              std::vector<std::string>{});
}

TEST_F(PauseWinContentTest, TheNamesTheOlderWindowsAndThePauseMenuLookForAreInTheirTemplates) {
    // These templates are checked by node name, not through a binding, so the list is kept by
    // hand. A name that the windows' code starts to look for must be added to its row, or its
    // absence from the template goes unnoticed.
    const struct {
        const char* path;
        const char* behaviour;
        std::vector<Named> names;
    } windows[] = {
        {"Prefabs/UI/QuitUI", "QuitUI",
         {{"QuitUITitle", "Text"}, {"QuitUIRemark", "Text"}, {"QuitUIContinueBtn", "Button"},
          {"QuitUIContinuebtn", "Text"}, {"QuitUIQuitBtn", "Button"}, {"QuitUIQuitbtn", "Text"},
          {"CloseBtn", "Button"}, {"QuitUIbg", "Image"}, {"mask", "Image"}}},
        {"Prefabs/UI/TipWinUI", "TipWinUI", {{"TipWinUITitle", "Text"}, {"TipWinUIbg", "Image"}, {"mask", "Image"}}},
        {"Prefabs/UI/PlayUI", "PlayUI",
         {{"LevelRemark", "Text"}, {"LevelTitle", "Text"}, {"StartBtn", "Button"}, {"Star1", "Image"},
          {"Star2", "Image"}, {"Star3", "Image"}, {"SelectSkillFather", "GridLayoutGroup"}, {"CloseBtn", "Button"},
          {"AdBtn", "Button"}, {"AdBtnText", "Text"}, {"PlayUIStarBtnText", "Text"},
          {"PlayUILevelFaceBookConn", "Text"}, {"PlayUIFaceBookConAwardText", "Text"}, {"ConnectObj", "Button"},
          {"ImageGuideObj", "Image"}, {"fingerObj", "SkeletonAnimation"}, {"LoveMoveObj", "Image"},
          {"fx_life", ""}, {"ChinaLoveImage", "Image"}, {"TopObj", "Image"}, {"HaopingObj", "Button"},
          {"FaceBookObj", ""}}},
        {"Prefabs/UI/WinUI", "WinUI",
         {{"LevelTitle", "Text"}, {"WinScoreText", "Text"}, {"WinScoreTextChina", "Text"},
          {"WinScoreTextChinaHua", "Text"}, {"WinUITitle", "Text"}, {"WinUILevelScoreText", "Text"},
          {"WinUILevelScoreTextChina", "Text"}, {"WinUINext", "Text"}, {"WinUIShare", "Text"},
          {"WinUILevelFaceBookConn", "Text"}, {"WinUIFaceBookConAwardText", "Text"}, {"AddGBText", "Text"},
          {"AddGBTextHua", "Text"}, {"AddHuaBiText", "Text"}, {"NextBtn", "Button"}, {"CloseBtn", "Button"},
          {"FaceBookShareBtn", "Button"}, {"FaceBookConnbtn", "Button"}, {"Star1", "Image"}, {"Star2", "Image"},
          {"Star3", "Image"}, {"ScoreObj", ""}, {"ScoreObj_ChinaAddGold", ""}, {"ScoreBgChinaHua", ""},
          {"fingerObj", "SkeletonAnimation"}, {"HaopingObj", ""}, {"FaceBookObj", ""}}},
        {"Prefabs/Game/PauseUI", "PauseUI",
         {{"mask", "Image"}, {"MusicSwitch", "Image"}, {"SoundSwitch", "Image"}, {"CloseBtn", "Image"},
          {"QuitBtn", "Image"}, {"QQ", "Image"}, {"ExitBtn", ""}, {"FaceBookConn", "Text"},
          {"PauseUIQuitLevel", "Text"}, {"PauseUITitle", "Text"}, {"PauseUIResStartText", "Text"},
          {"PauseUIbg", "Image"}, {"FaceBookConnBtn", "Image"}}},
    };
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(eng());
    for (const auto& w : windows) {
        SCOPED_TRACE(w.path);
        // The template is built for real because findDeep and path work on live nodes. The null
        // check must stop the test, since the rest of the loop uses root.
        engine::Node* root = templates.instantiate(w.path);
        ASSERT_NE(root, nullptr);
        // The behaviour belongs on the root, hence the empty path.
        std::vector<testsupport::BoundWidget> found{{"", w.behaviour}};
        EXPECT_EQ(testsupport::missingTemplateWidgets(eng(), w.path, found), std::vector<std::string>{});
        for (const Named& n : w.names) {
            engine::Node* child = root->findDeep(n.name);
            // A missing name does not end the test, so one run reports all of them. The check for
            // child in the next condition then keeps the missing node from being dereferenced.
            EXPECT_NE(child, nullptr) << n.name;
            if (child && *n.component) {
                // Turns the node's full path into one relative to the template by cutting off the
                // root's path and the separator after it: with a root path of "A", "A/B/mask"
                // becomes "B/mask". This needs a node strictly below the root. For the root itself
                // the start would lie past the end of the string and substr would throw.
                const std::string path = child->path().substr(root->path().size() + 1);
                EXPECT_EQ(testsupport::missingTemplateWidgets(eng(), w.path, {{path, n.component}}),
                          std::vector<std::string>{});
            }
        }
        // The pause menu's touches go by name: each control must dispatch as meant.
        if (std::string(w.behaviour) == "PauseUI") {
            using T = PauseUI::Touch;
            // Dispatch depends on the node's name, and the name need not tell the action: "QQ"
            // restarts the level and the background "PauseUIbg" counts as the menu. Renaming one
            // of these nodes in the template would change what a touch on it does.
            EXPECT_EQ(PauseUI::TouchOf(root->findDeep("MusicSwitch")), T::Music);
            EXPECT_EQ(PauseUI::TouchOf(root->findDeep("SoundSwitch")), T::Sound);
            EXPECT_EQ(PauseUI::TouchOf(root->findDeep("QQ")), T::Restart);
            EXPECT_EQ(PauseUI::TouchOf(root->findDeep("PauseUIbg")), T::Menu);
        }
        // The tree is removed only after the last use of root, so each row starts without the
        // nodes of the row before.
        eng().destroy(root);
    }
    // The game scene carries the pause menu.
    EXPECT_EQ(testsupport::missingTemplateWidgets(eng(), "Prefabs/Game/GameScene", {{"Canvas/PauseUI", "PauseUI"}}),
              std::vector<std::string>{});
}

TEST_F(PauseWinContentTest, EveryPictureEffectAndAnimatorTheyLoadShips) {
    using K = SoundSwitches::Kind;
    for (const K kind : {K::Music, K::Effects})
        for (const bool on : {false, true}) {
            // Two kinds in two states give four pictures. Their paths are used as they are, while
            // the effects and templates below need ".json" added.
            const engine::Sprite picture = SoundSwitches::Picture(kind, on);
            EXPECT_TRUE(eng().resources().exists(picture.path)) << picture.path;
        }
    for (const char* path : {WinBanner::kEffect, WinStars::kStarEffect, "Prefabs/Panels/PlaySkillSelect"})
        EXPECT_TRUE(eng().resources().exists(std::string(path) + ".json")) << path;
    EXPECT_TRUE(eng().resources().exists("Animator/UI/PauseMenu.json"));
    // The two button sprites are default values of PlayUI's fields, so a component on a bare node
    // is enough to read them and no template is involved.
    const PlayUI* defaults = eng().createNode("PlayUIProbe")->addComponent<PlayUI>();
    EXPECT_TRUE(eng().resources().exists(defaults->StartBtnSprite.path));
    EXPECT_TRUE(eng().resources().exists(defaults->PlayStartBtnSprite.path));
}

TEST_F(PauseWinContentTest, EveryTextKeyTheyWriteHasATextInEveryLanguage) {
    // The names must match the table's column names exactly, because they are passed to find as
    // they stand.
    const std::vector<std::string> columns = {"English",  "Simplified_Chinese", "French",  "German",
                                              "Japanese", "Korean",             "Spanish", "Portuguese",
                                              "Russian",  "Thai",               "Traditional_Chinese"};
    // With 31 keys and 11 columns the loop makes 341 lookups. A key newly written by one of the
    // windows has to be added here to be covered.
    const char* keys[] = {"QuitUITitle", "QuitUIRemark", "QuitUIQuitbtn", "QuitUIContinuebtn", "QuitUIRestart1",
                          "QuitUIRestart2", "QuitGame1", "QuitUIReplay", "QuitUIExitGame", "PauseUIQuitLevel",
                          "PauseUITitle", "PauseUIResStartText", "PauseUICon", "PauseUIOut", "WinUITitle",
                          "WinUILevelScoreText", "WinUINext", "WinUILevelScoreTextChina", "WinUILevelLevelTitle",
                          "WinUIBossLevelTitle", "TipWinUITitle", "WinUIFaceBookConAwardText", "WinUIShare",
                          "WinUILevelFaceBookConn", "PlayUIRemark", "PlayUILevelTitle", "PlayUIStarBtnText",
                          "PlayUIFaceBookConAwardText", "PlayUILevelFaceBookConn", "PlayUIAdGift", "PlayUIAdLive"};
    for (const char* key : keys)
        for (const std::string& column : columns) {
            // A missing cell comes back as null and an untranslated one as an empty string. Both
            // count as failures, and the message names key and column so that one run lists every
            // gap.
            const std::string* cell = data().dDataLanguage.find(key, column);
            EXPECT_TRUE(cell && !cell->empty()) << key << " in " << column;
        }
    // The fixed texts of the older quit window and the flower boss level are these keys' own.
    EXPECT_EQ(*data().dDataLanguage.find("QuitUIReplay", "Simplified_Chinese"), "重 玩");
    // The comparison is exact, so the leading space is part of the expected text, as is the space
    // inside the replay text above.
    EXPECT_EQ(*data().dDataLanguage.find("QuitUIExitGame", "Simplified_Chinese"), " 确定要退出游戏？");
    EXPECT_EQ(*data().dDataLanguage.find("WinUIBossLevelTitle", "Simplified_Chinese"), "蝗虫关卡");
}

}  // namespace
}  // namespace levelstart
