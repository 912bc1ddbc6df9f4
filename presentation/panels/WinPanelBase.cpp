/*
 * Describes the level-won panel as a table of rows, each pairing a slash-separated template path
 * with a member of WinPanelDetail, and for the three buttons also with a handler. Binding builds
 * that table on its first call and hands out the same one afterwards. Bind is the step that fills
 * the members of one panel object, through SetAllMemberValue, and turns an exception from it into
 * a logged false. Until Bind has run, the members of the detail struct are unset.
 */
#include "presentation/panels/WinPanelBase.h"

#include <string>
#include <vector>

#include "engine/Log.h"

// The rows hold pointers to members, not addresses inside a panel, so one table serves all panel
// objects.
const WinPanelBase::Table& WinPanelBase::Binding() {
    using D = WinPanelDetail;
    using P = WinPanelBase;
    // A function-local static: the lambda runs once, on the first call, and the returned reference
    // stays valid until the program ends.
    static const Table table = [] {
        std::vector<Table::Row> rows;
        // Shortens the label rows: a path, then the members for its Text, Shadow and
        // ContentSizeFitter. A label whose fitter has no member in WinPanelDetail passes nullptr
        // in the last place.
        auto text = [&rows](auto&&... parts) { Table::text(rows, parts...); };
        text("Top/WinLevelTitle/LevelText", &D::LevelText_Text, &D::LevelText_Shadow, &D::LevelText_ContentSizeFitter);
        rows.push_back(Table::widget("Top/WinLevelTitle", &D::WinLevelTitle_Image));
        rows.push_back(Table::widget("Top/CenterImg/CenterImgTitle", &D::CenterImgTitle_Image));
        rows.push_back(Table::widget("Top/CenterImg", &D::CenterImg_Image));
        rows.push_back(Table::widget("Top", &D::Top_Image));
        // This node also carries a Gradient, which the label calls here have no place for, so its
        // four widgets get one row each under the same path.
        const std::string title = "Top/CenterImg/CenterImgTitle/WinUITitle";
        rows.push_back(Table::widget(title, &D::WinUITitle_Text));
        rows.push_back(Table::widget(title, &D::WinUITitle_Gradient));
        rows.push_back(Table::widget(title, &D::WinUITitle_Shadow));
        rows.push_back(Table::widget(title, &D::WinUITitle_ContentSizeFitter));
        rows.push_back(Table::widget("Top/StarPanel/starbg1", &D::starbg1_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg2", &D::starbg2_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg3", &D::starbg3_Image));
        rows.push_back(Table::widget("Top/StarPanel/star1", &D::star1_Image));
        rows.push_back(Table::widget("Top/StarPanel/star2", &D::star2_Image));
        rows.push_back(Table::widget("Top/StarPanel/star3", &D::star3_Image));
        // The prefix ends in a slash so that a child name can be appended directly, giving
        // "Top/ScorePanel/ScoreBg/ScoreBgWinScoreText". The row for the parent itself is written
        // out without the slash.
        const std::string plain = "Top/ScorePanel/ScoreBg/";
        text(plain + "ScoreBgWinUILevelScoreText", &D::ScoreBgWinUILevelScoreText_Text,
             &D::ScoreBgWinUILevelScoreText_Shadow, &D::ScoreBgWinUILevelScoreText_ContentSizeFitter);
        text(plain + "ScoreBgWinScoreText", &D::ScoreBgWinScoreText_Text, &D::ScoreBgWinScoreText_Shadow, nullptr);
        rows.push_back(Table::widget("Top/ScorePanel/ScoreBg", &D::ScoreBg_Image));
        // A sibling of ScoreBg under ScorePanel. The rows for all three score blocks are in the
        // table regardless of which one is used, so the template has to contain them all.
        const std::string china = "Top/ScorePanel/ScoreBgChina/";
        text(china + "ScoreBgChinaWinUILevelScoreText", &D::ScoreBgChinaWinUILevelScoreText_Text,
             &D::ScoreBgChinaWinUILevelScoreText_Shadow, nullptr);
        text(china + "ScoreBgChinaWinScoreText", &D::ScoreBgChinaWinScoreText_Text,
             &D::ScoreBgChinaWinScoreText_Shadow, nullptr);
        text(china + "ScoreBgChinaAddGB", &D::ScoreBgChinaAddGB_Text, &D::ScoreBgChinaAddGB_Shadow, nullptr);
        rows.push_back(Table::widget(china + "ScoreBgChinaImage", &D::ScoreBgChinaImage_Image));
        rows.push_back(Table::widget("Top/ScorePanel/ScoreBgChina", &D::ScoreBgChina_Image));
        // Like the block above, with one more label (ScoreBgChinaHuaAddHua) and a second image.
        const std::string hua = "Top/ScorePanel/ScoreBgChinaHua/";
        text(hua + "ScoreBgChinaHuaWinUILevelScoreText", &D::ScoreBgChinaHuaWinUILevelScoreText_Text,
             &D::ScoreBgChinaHuaWinUILevelScoreText_Shadow, nullptr);
        text(hua + "ScoreBgChinaHuaWinScoreText", &D::ScoreBgChinaHuaWinScoreText_Text,
             &D::ScoreBgChinaHuaWinScoreText_Shadow, nullptr);
        text(hua + "ScoreBgChinaHuaAddGB", &D::ScoreBgChinaHuaAddGB_Text, &D::ScoreBgChinaHuaAddGB_Shadow, nullptr);
        text(hua + "ScoreBgChinaHuaAddHua", &D::ScoreBgChinaHuaAddHua_Text, &D::ScoreBgChinaHuaAddHua_Shadow, nullptr);
        rows.push_back(Table::widget(hua + "ScoreBgChinaHuaImage", &D::ScoreBgChinaHuaImage_Image));
        rows.push_back(Table::widget(hua + "ScoreBgChinaHuaImage2", &D::ScoreBgChinaHuaImage2_Image));
        rows.push_back(Table::widget("Top/ScorePanel/ScoreBgChinaHua", &D::ScoreBgChinaHua_Image));
        rows.push_back(Table::widget("Top/NextBtn/NextBtnfinger", &D::NextBtnfinger_SkeletonAnimation));
        text("Top/NextBtn/NextText", &D::NextText_Text, &D::NextText_Shadow, &D::NextText_ContentSizeFitter);
        rows.push_back(Table::widget("Top/NextBtn", &D::NextBtn_Image));
        // The same node as the row before, now for its Button and click handler. The handler is a
        // pointer to a virtual method, so a subclass that overrides OnNextBtn gets the click
        // without a change to the table.
        rows.push_back(Table::button("Top/NextBtn", &D::NextBtn_Button, NewBtnType::NONE, &P::OnNextBtn));
        rows.push_back(Table::widget("Top/Close", &D::Close_Image));
        rows.push_back(Table::button("Top/Close", &D::Close_Button, NewBtnType::NONE, &P::OnClose));
        rows.push_back(Table::widget("Top/haoping", &D::haoping_Image));
        rows.push_back(Table::button("Top/haoping", &D::haoping_Button, NewBtnType::NONE, &P::Onhaoping));
        // Moves the finished rows into the table; nothing may use rows, or the helper that refers
        // to it, after this.
        return Table(std::move(rows));
    }();
    return table;
}

bool WinPanelBase::Bind() {
    if (bound_) return true;
    // Set before the read rather than after it, so that the widgets are read and the buttons wired
    // at most once per panel object, even when the read throws.
    bound_ = true;
    try {
        SetAllMemberValue();
        return true;
    } catch (const std::exception& e) {
        // Handles std::exception and types derived from it; anything else thrown passes on to the
        // caller.
        engine::Log::error("UI error :", e.what());
        return false;
    }
}
