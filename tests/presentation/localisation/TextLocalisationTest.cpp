// Localised texts and their styles: the lookups, the three text transforms,
// the style rows on plain and distance-field texts, colours and the gradient.
#include <gtest/gtest.h>

#include "core/ConfigTable.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/standins/RecordingStandIn.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/localisation/StyleColor.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// Feeds small hand-made tables to the localisation service and reads the result off a text
// component. Most tests replace the language and style tables, set the static Language that picks
// the column, call SetLanguageFont and then compare words, font, size, colours and added
// components. The rest cover the colour parser, the raw lookup, the loading of a language and the
// mesh gradient. Language, LanguageTp and the service's font asset are shared state, so a test
// sets the ones it depends on before the call. This header gives the style cells their names and
// has to match the order of the cells in the rows below.
constexpr const char* kStyleHeader =
    "styles,\nkey,Color,VerifyLocal,FontSize,outColor,outline,ID_FaceDilate,ID_OutlineSoftness,characterSpacing,"
    "FaceTexture2D,\n";

// Builds the two kinds of text under test and swaps in tables of a few rows. A replaced table
// holds nothing but the given rows, so the shipped keys are gone for the rest of that test.
class TextLocalisationTest : public WindowTest {
protected:
    // The text starts as "before", so a test can tell a text that was left alone from one that was
    // rewritten.
    engine::ui::Text* plainText(const char* name = "Label") {
        auto* t = eng().createNode(name)->addComponent<engine::ui::Text>();
        t->setText("before");
        return t;
    }
    // A distance-field text is the same component with one flag set. The service takes another
    // path for it.
    engine::ui::Text* sdfText() {
        engine::ui::Text* t = plainText("Title");
        t->distanceField = true;
        return t;
    }
    // Cells are split at "|", and only the English and Russian columns exist. Any other language
    // therefore finds no cell in this table.
    void languageRows(const std::string& rows) {
        data().dDataLanguage = ConfigTable::Parse("Language", "texts|\nkey|English|Russian|\n" + rows);
    }
    // Style cells are split at commas, which leaves "|" free to separate values inside one cell,
    // as in "3|-4".
    void styleRows(const std::string& rows) {
        data().dDataLanguageStyle = ConfigTable::Parse("LanguageStyle_Simplified_Chinese", kStyleHeader + rows);
    }
};

TEST_F(TextLocalisationTest, TransformsLineBreaksCommasAndTheLevelNumber) {
    // A "|" cannot stand in a table cell (it splits the cells); texts handed in otherwise may hold one.
    EXPECT_EQ(BaseUIAnimation::TransformText("Level LEVELID<BR>a|b", "12"), "Level 12\na,b");
    // With an empty level the placeholder stays in the text, while the line break and the comma
    // are still replaced.
    EXPECT_EQ(BaseUIAnimation::TransformText("Level LEVELID<BR>a|b", ""), "Level LEVELID\na,b");
    EXPECT_EQ(BaseUIAnimation::TransformText("LEVELID<BR><BR>LEVELID", "3"), "3\n\n3");

    languageRows("levelText|Level LEVELID<BR>go|Уровень LEVELID|\n");
    engine::ui::Text* text = plainText();
    // The third argument is the level number put in place of LEVELID. The false after it asks for
    // the words without a style row.
    service().SetLanguageFont("levelText", text, "12", false);
    EXPECT_EQ(text->text(), "Level 12\ngo");
    // Changing the static language is enough for the next call to read the other column. Nothing
    // has to be loaded again.
    BaseUIAnimation::Language = "Russian";
    service().SetLanguageFont("levelText", text, "7", false);
    EXPECT_EQ(text->text(), "Уровень 7");
}

TEST_F(TextLocalisationTest, AMissingKeyKeepsTheTextAndIsLoggedAndReported) {
    auto& crash = engine::PhoneStandIns::of(eng()).crashReporter();
    engine::LogRecorder log;
    engine::ui::Text* text = plainText();

    service().SetLanguageFont("NoSuchKey", text, "", false);
    // The two failures differ: first the key is unknown, then the key exists but the language has
    // no column.
    BaseUIAnimation::Language = "Klingon";
    service().SetLanguageFont("SettingsBtn5", text, "", false);

    EXPECT_EQ(text->text(), "before");
    // Asserted, not just expected, because the first two lines are read by index further down.
    ASSERT_GE(log.lines().size(), 2u);
    for (const auto& line : log.lines()) {
        // rfind with position 0 can only match at the very start, so this asks whether the line
        // begins with "Font".
        EXPECT_EQ(line.text.rfind("Font", 0), 0u) << line.text;
    }
    EXPECT_TRUE(log.lines()[0].text.ends_with("key = NoSuchKey"));
    EXPECT_TRUE(log.lines()[1].text.ends_with("key = SettingsBtn5"));
    // The crash reports are counted after one more engine step. Two failed lookups must give two
    // reports.
    eng().step(1.0f / 60);
    EXPECT_EQ(crash.calls("recordException").size(), 2u);
}

TEST_F(TextLocalisationTest, TheNullKeyDoesNothing) {
    engine::LogRecorder log;
    engine::ui::Text* text = plainText();
    // A default string_view has a null data pointer, which sets it apart from an empty string. The
    // call is made with and without the style argument, as both forms must return early.
    service().SetLanguageFont(std::string_view{}, text, "", false);
    service().SetLanguageFont(std::string_view{}, text, "");
    EXPECT_EQ(text->text(), "before");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(service().GetLanguage(std::string_view{}), "");
}

TEST_F(TextLocalisationTest, ThePlayButtonReadsTheTitleScenesTable) {
    engine::ui::Text* text = plainText();
    BaseUIAnimation::Language = "Japanese";
    // The last argument selects the title scene's table in place of the main one.
    service().SetLanguageFont("Login_Play", text, "", false, true);
    EXPECT_EQ(text->text(), "プレイ");
    // The main table has no such key.
    service().SetLanguageFont("Login_Play", text, "", false, false);
    EXPECT_EQ(text->text(), "プレイ");
}

TEST_F(TextLocalisationTest, APlainTextTakesItsStyleRowOnRequest) {
    languageRows("styled|Great|Отлично|\n");
    // Read by the header, this row gives the gradient 255-250-220 to 300-100-2.5, the outline
    // offset 3|-4 and the size 52. The FaceTexture2D cell is empty.
    styleRows("styled,0-0-0|255-250-220|300-100-2.5,3|-4,52,0-0-0,0.2,0.1,0,0,,\n");
    engine::ui::Text* text = plainText();
    // The Gradient has to be on the node already. Styling fills in its colours but does not add
    // one, as the next test shows.
    auto* gradient = text->node().addComponent<Gradient>();

    service().SetLanguageFont("styled", text, "", true);

    EXPECT_EQ(text->text(), "Great");
    EXPECT_EQ(text->fontSize(), 52);
    EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleCenter);
    // The text's own colour becomes fully transparent, while both gradient colours are opaque.
    EXPECT_EQ(text->color(), (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(gradient->topColor, (Color32{255, 250, 220, 255}));
    // 300 is clamped to 255, and 2.5 is rounded to the even neighbour 2.
    EXPECT_EQ(gradient->bottomColor, (Color32{255, 100, 2, 255}));
    auto* outline = text->node().getComponent<engine::ui::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->effectDistance.x, 3);
    EXPECT_EQ(outline->effectDistance.y, -4);
    // On a plain text the outline comes out white, although the outColor cell of this row says
    // 0-0-0.
    EXPECT_EQ(outline->effectColor, (engine::Color{1, 1, 1, 1}));
    auto* fitter = text->node().getComponent<engine::ui::ContentSizeFitter>();
    // Nothing in the test adds a fitter, so finding one shows that the styling created it.
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->horizontalFit, engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_EQ(fitter->verticalFit, engine::ui::ContentSizeFitter::FitMode::PreferredSize);

    // Styling again adds no second outline or fitter.
    service().SetLanguageFont("styled", text, "", true);
    EXPECT_EQ(text->node().getComponents<engine::ui::Outline>().size(), 1u);
    EXPECT_EQ(text->node().getComponents<engine::ui::ContentSizeFitter>().size(), 1u);
}

TEST_F(TextLocalisationTest, ABrokenStyleLeavesThePlainTextsLookAlone) {
    languageRows("styled|Great|Отлично|\nbadColor|Fine|Хорошо|\n");
    // The first row is sound, and its text merely lacks a Gradient. In the second row the top
    // colour "255-250" has two channels where three are needed.
    styleRows("styled,0-0-0|255-250-220|255-100-0,3|-4,52,0-0-0,0.2,0.1,0,0,,\n"
              "badColor,0-0-0|255-250|255-100-0,3|-4,52,0-0-0,0.2,0.1,0,0,,\n");
    engine::LogRecorder log;
    engine::ui::Text* text = plainText();
    // Red serves as a marker: any styling that got through would replace it.
    text->setColor({1, 0, 0, 1});

    service().SetLanguageFont("styled", text, "", true);  // no Gradient on the text
    EXPECT_EQ(text->text(), "Great");
    EXPECT_EQ(text->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(log.contains("has no Gradient"));

    // With the Gradient added, the faulty colour is the only reason left for the style to be
    // refused.
    text->node().addComponent<Gradient>();
    service().SetLanguageFont("badColor", text, "", true);
    EXPECT_EQ(text->text(), "Fine");
    EXPECT_EQ(text->color(), (engine::Color{1, 0, 0, 1}));
    // No outline either, so a row that fails on its colours is not half applied.
    EXPECT_EQ(text->node().getComponent<engine::ui::Outline>(), nullptr);
}

TEST_F(TextLocalisationTest, ADistanceFieldTextTakesTheLanguagesFontAndItsStyleRow) {
    languageRows("title|Shop|Магазин|\n");
    // In header order: face colour 250-200-100, VerifyLocal 2|-2, size 64.5, outline colour
    // 138-59-0, outline width 0.25, dilate 0.1, softness 0.05, spacing 2 and no face texture.
    styleRows("title,250-200-100,2|-2,64.5,138-59-0,0.25,0.1,0.05,2,,\n");
    // Set by hand here. In normal use LoadLanguage stores the asset it is given in this field.
    service().MyFontAsset = FontAsset{"European SDF"};
    BaseUIAnimation::Language = "Russian";
    engine::ui::Text* text = sdfText();
    // A texture is put on first so that the test can see it removed, since the row's FaceTexture2D
    // cell is empty.
    text->setFaceTexture("Img/fontstyle/3");

    service().SetLanguageFont("title", text, "");

    EXPECT_EQ(text->text(), "Магазин");
    EXPECT_EQ(text->font(), "European SDF");
    EXPECT_EQ(text->fontSize(), 64.5f);
    EXPECT_EQ(text->faceColor(), (Color32{250, 200, 100, 255}.toColor()));
    const engine::ui::Text::Style& s = text->style();
    EXPECT_EQ(s.outlineColor, (Color32{138, 59, 0, 255}.toColor()));
    EXPECT_EQ(s.outlineWidth, 0.25f);
    EXPECT_EQ(s.faceDilate, 0.1f);
    EXPECT_EQ(s.outlineSoftness, 0.05f);
    EXPECT_EQ(s.characterSpacing, 2);
    EXPECT_EQ(s.faceTexture, "");
}

TEST_F(TextLocalisationTest, AFaceTextureRowKeepsTheFaceColourAndOutlinesInWhite) {
    languageRows("gold|Gold|Золото|\n");
    // The 7 in the FaceTexture2D cell is what changes the outcome. The row's face colour is then
    // not applied, and the outline turns white instead of 138-59-0.
    styleRows("gold,250-200-100,2|-2,40,138-59-0,0.3,0.2,0.1,1,7,\n");
    engine::ui::Text* text = sdfText();
    // Green differs from the row's 250-200-100, so a kept colour can be told from an applied one.
    text->setFaceColor({0, 1, 0, 1});

    service().SetLanguageFont("gold", text, "");

    EXPECT_EQ(text->text(), "Gold");
    EXPECT_EQ(text->faceColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(text->style().outlineColor, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(text->style().outlineWidth, 0.3f);
    // There is no "Img/fontstyle/7": the text has no face texture.
    EXPECT_EQ(text->style().faceTexture, "");
    EXPECT_EQ(service().GetGameStyleColorTexture(7), std::nullopt);
}

TEST_F(TextLocalisationTest, ADistanceFieldTextWithoutAUsableStyleRowOnlyChangesFont) {
    languageRows("plain|Plain|Просто|\nbroken|Broken|Сломано|\n");
    // Only "broken" has a row, and the middle channel of its colour is not a number. The key
    // "plain" has no row at all, and both must end the same way.
    styleRows("broken,250-x-100,2|-2,40,138-59-0,0.3,0.2,0.1,1,,\n");
    service().MyFontAsset = FontAsset{"hanyu SDF"};
    for (const char* key : {"plain", "broken"}) {
        SCOPED_TRACE(key);
        engine::ui::Text* text = sdfText();
        // Style and size are copied before the call, so the comparison does not depend on what the
        // defaults are.
        const engine::ui::Text::Style before = text->style();
        const float size = text->fontSize();
        engine::LogRecorder log;

        service().SetLanguageFont(key, text, "");

        EXPECT_EQ(text->font(), "hanyu SDF");
        // The words stay as well: on a distance-field text they are not written when the style row
        // cannot be used.
        EXPECT_EQ(text->text(), "before");
        EXPECT_EQ(text->style(), before);
        EXPECT_EQ(text->fontSize(), size);
        EXPECT_TRUE(log.contains(std::string("key = ") + key));
    }
}

// The counterpart of the distance-field case above. A plain text without a style row still gets
// its words, with the level number filled in, and only the look stays as it was.
TEST_F(TextLocalisationTest, APlainTextWithNoStyleRowTakesItsWordsAndKeepsItsLook) {
    languageRows("caption|Level LEVELID|Уровень LEVELID|\nbroken|Broken|Сломано|\n");
    styleRows("broken,250-x-100,2|-2,40,138-59-0,0.3,0.2,0.1,1,,\n");
    BaseUIAnimation::Language = "Russian";
    engine::ui::Text* text = plainText();
    const engine::ui::Text::Style before = text->style();
    const float size = text->fontSize();
    service().SetLanguageFont("caption", text, "7");
    EXPECT_EQ(text->text(), "Уровень 7");
    EXPECT_EQ(text->style(), before);
    EXPECT_EQ(text->fontSize(), size);
    // A style row that is there but broken still leaves the text alone.
    engine::ui::Text* styled = plainText();
    // Called without the style argument, a row with a bad colour holds back the words too. When
    // the style was asked for with true, the badColor text above did receive its words.
    service().SetLanguageFont("broken", styled, "");
    EXPECT_EQ(styled->text(), "before");
    // Language is static and outlives this test's texts, so it is set back.
    BaseUIAnimation::Language = "English";
}

TEST_F(TextLocalisationTest, StyleColoursAreClampedAndRoundedHalfToEven) {
    const struct {
        // Ties go to the even number, so 1.5 becomes 2 but 128.5 becomes 128. In "10--20-30" the
        // first dash separates and the second is a minus sign, which gives -20 and is clamped to
        // 0.
        const char* cell;
        std::optional<Color32> colour;
    } cases[] = {
        {"300-0-2.5", Color32{255, 0, 2, 255}},
        {"1.5-128.5-255", Color32{2, 128, 255, 255}},
        {"-3-0-0", Color32{0, 0, 0, 255}},
        {"10--20-30", Color32{10, 0, 30, 255}},
        {"1-2", std::nullopt},
        {"1-2-3-4", std::nullopt},
        {"red-0-0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // Both sides are optionals, so a cell that must be refused is compared with an empty one.
        EXPECT_EQ(ParseStyleColor(c.cell), c.colour);
    }
}

TEST_F(TextLocalisationTest, GetLanguageGivesTheRawCellOrTheEmptyTextWithALog) {
    languageRows("raw|Level LEVELID<BR>go|x|\n");
    // The raw cell comes back with LEVELID and <BR> still in it. Replacing them is left to
    // TransformText.
    EXPECT_EQ(service().GetLanguage("raw"), "Level LEVELID<BR>go");

    engine::LogRecorder log;
    EXPECT_EQ(service().GetLanguage("missing"), "");
    // The key exists, but the small table has no Thai column, which gives the second of the two
    // errors counted below.
    BaseUIAnimation::Language = "Thai";
    EXPECT_EQ(service().GetLanguage("raw"), "");
    EXPECT_EQ(log.count(engine::LogKind::Error), 2u);
}

TEST_F(TextLocalisationTest, LoadLanguageTakesTheColumnOfTheChosenLanguageAndStoresIt) {
    const struct {
        LanguageType type;
        const char* column;
    } cases[] = {
        {LanguageType::English, "English"},
        {LanguageType::Simplified_Chinese, "Simplified_Chinese"},
        {LanguageType::Simplified_French, "French"},
        {LanguageType::Simplified_German, "German"},
        {LanguageType::Simplified_Japanese, "Japanese"},
        {LanguageType::Simplified_Korean, "Korean"},
        {LanguageType::Simplified_Spanish, "Spanish"},
        {LanguageType::Simplified_Portuguese, "Portuguese"},
        {LanguageType::Simplified_Russian, "Russian"},
        {LanguageType::Simplified_Thai, "Thai"},
        {LanguageType::Traditional_Chinese, "Traditional_Chinese"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Each round starts from English, so for the other languages the new column must come from
        // this call.
        BaseUIAnimation::Language = "English";
        BaseUIAnimation::LanguageTp = c.type;
        service().LoadLanguage(FontAsset{"European SDF"});
        EXPECT_EQ(BaseUIAnimation::Language, c.column);
        // The column name is what gets stored, not the enum value, so the saved choice is written
        // in the same words as the table header.
        EXPECT_EQ(data().GetUserDataS("DB_Language"), c.column);
        EXPECT_EQ(service().MyFontAsset, FontAsset{"European SDF"});
    }
}

TEST_F(TextLocalisationTest, GradientColoursTheMeshFromBottomToTop) {
    auto* g = eng().createNode("Label")->addComponent<Gradient>();
    g->topColor = {255, 255, 255, 255};
    g->bottomColor = {0, 100, 201, 0};
    // The heights run from -10 to 30, a span of 40. The vertex at 10 lies halfway and the one at 0
    // a quarter of the way up, and x plays no part.
    std::vector<Gradient::Vertex> mesh = {
        {{0, -10, 0}, {}}, {{5, 30, 0}, {}}, {{9, 10, 0}, {}}, {{3, 0, 0}, {}}};

    g->ModifyMesh(mesh);

    EXPECT_EQ(mesh[0].color, (Color32{0, 100, 201, 0}));
    EXPECT_EQ(mesh[1].color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(mesh[2].color, (Color32{127, 177, 228, 127}));  // halfway, each channel truncated
    // A quarter of the way, red is 63.75 and green is 100 + 38.75, which are cut to 63 and 138.
    EXPECT_EQ(mesh[3].color, (Color32{63, 138, 214, 63}));

    // All vertices share one height, so the span is zero and there is no fraction to work out. The
    // bottom colour is used.
    std::vector<Gradient::Vertex> flat = {{{0, 4, 0}, {1, 2, 3, 4}}, {{8, 4, 0}, {1, 2, 3, 4}}};
    g->ModifyMesh(flat);
    EXPECT_EQ(flat[0].color, g->bottomColor);

    // A disabled Gradient must leave the mesh as it is, including the colours already in it.
    g->setEnabled(false);
    std::vector<Gradient::Vertex> untouched = {{{0, 0, 0}, {9, 9, 9, 9}}, {{0, 1, 0}, {9, 9, 9, 9}}};
    g->ModifyMesh(untouched);
    EXPECT_EQ(untouched[1].color, (Color32{9, 9, 9, 9}));
}

}  // namespace
