#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/render/BubblePainter.h"
#include "engine/render/Camera.h"
#include "engine/render/MediaDemo.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

class RenderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        render_ = RenderSystem::installHeadless(eng());
        ASSERT_NE(render_, nullptr);
    }
    // Draws a frame and reads its pixels back.
    PixelImage shot() {
        eng().step(1.0f / 60.0f);
        return render_->renderer().capture();
    }
    // The same through a PNG file, as --screenshot writes it.
    PixelImage pngShot() {
        eng().step(1.0f / 60.0f);
        const auto file = dir_.path() / "shot.png";
        EXPECT_TRUE(render_->saveScreenshot(file));
        auto img = readImageFile(file);
        EXPECT_TRUE(img.has_value());
        return img ? *img : PixelImage{};
    }
    Node* canvas() {
        Node* n = eng().createNode("Canvas");
        n->addComponent<ui::Canvas>();
        return n;
    }
    // Pixels in a band bright in every channel (text drawn light on dark).
    static int brightPixels(const PixelImage& img, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.red(x, y) > 200 && img.green(x, y) > 200 && img.blue(x, y) > 200) ++n;
        return n;
    }

    RenderSystem* render_ = nullptr;
    testsupport::TempDir dir_;
};

struct Expect {
    const char* what;
    int x, y;  // in the picture, from its top left
    bool (*ok)(int r, int g, int b);
};

}  // namespace

TEST_F(RenderTest, DemoSceneScreenshotShowsWidgetsTextsAndBubbles) {
    registerMediaDemoScene(eng());
    eng().loadScene(kMediaDemoScene);
    eng().runFrames(2);
    const PixelImage img = pngShot();
    ASSERT_EQ(img.width, 1080);
    ASSERT_EQ(img.height, 1920);

    // The screen centre is (540, 960); the template places things from there, y up.
    const Expect expects[] = {
        {"red bubble", 180, 1560, [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; }},
        {"yellow bubble", 360, 1560, [](int r, int g, int b) { return r > 180 && g > 140 && b < 90; }},
        {"blue bubble", 540, 1560, [](int r, int g, int b) { return b > 150 && r < 90 && g < b; }},
        {"green bubble", 720, 1560, [](int r, int g, int b) { return g > 120 && r < 100 && b < 100; }},
        {"purple bubble", 900, 1560, [](int r, int g, int b) { return r > 100 && b > 150 && g < 100; }},
        {"filled part of the bar", 200, 1380, [](int r, int g, int b) { return r > 200 && g > 130 && g < 190 && b < 80; }},
        {"empty part of the bar", 760, 1380, [](int r, int g, int b) { return r < 30 && g < 30 && b < 50; }},
        {"play button", 690, 1170, [](int r, int g, int b) { return g > 150 && r < 100 && b < 100; }},
        {"background", 20, 1900, [](int r, int g, int b) { return r == 0x1C && g == 0x2A && b == 0x4D; }},
    };
    for (const auto& e : expects)
        EXPECT_TRUE(e.ok(img.red(e.x, e.y), img.green(e.x, e.y), img.blue(e.x, e.y)))
            << e.what << " at " << e.x << "," << e.y << ": " << img.red(e.x, e.y) << " " << img.green(e.x, e.y) << " "
            << img.blue(e.x, e.y);

    // The missing coin icon shows as a placeholder in its own colour.
    const Color coin = placeholderColor("Img/Test/icon_coin");
    const int px = 60, py = 1150;
    EXPECT_NEAR(img.red(px, py), coin.r * 255, 3);
    EXPECT_NEAR(img.green(px, py), coin.g * 255, 3);
    EXPECT_NEAR(img.blue(px, py), coin.b * 255, 3);

    // Each of the six text lines (Latin, Chinese, Japanese, Korean, Thai, Cyrillic) draws glyphs.
    for (int line = 0; line < 6; ++line) {
        const int centre = 425 + line * 110;
        EXPECT_GT(brightPixels(img, centre - 30, centre + 30), 1500) << "text line " << line;
    }
    // Between the lines the panel stays dark.
    EXPECT_LT(brightPixels(img, 476, 484), 50);
}

TEST_F(RenderTest, DemoTextsHaveAFaceForEveryCharacter) {
    SdlFonts fonts(eng().resources());
    ASSERT_TRUE(fonts.available());
    const std::pair<const char*, const char*> texts[] = {
        {"Level 12 \u2014 Ready? Go!", "Rounded_Regular SDF"},
        {"\u6ce1\u6ce1\u9f99 \u7b2c12\u5173", "Rounded_Bold_SDF"},
        {"\u6ce1\u6ce1\u9f8d \u7b2c12\u95dc", "European SDF"},
        {"\u30d0\u30d6\u30eb\u30b7\u30e5\u30fc\u30bf\u30fc", "hanyu SDF"},
        {"\ubc84\ube14 \uc288\ud130", "Rounded_Regular SDF"},
        {"\u0e22\u0e34\u0e07\u0e1a\u0e31\u0e1a\u0e40\u0e1a\u0e34\u0e49\u0e25", "taiyu SDF"},
        {"\u041f\u0443\u0437\u044b\u0440\u044c\u043a\u0438", "European SDF"},
        // A script outside a font's own faces still finds one in the fallback faces.
        {"\u0e22\u0e34\u0e07 \u6ce1\u6ce1", "Rounded_Regular SDF"},
    };
    for (const auto& [text, font] : texts) EXPECT_TRUE(fonts.covers(text, font)) << font << ": " << text;
}

// Texts wrap between words (between characters in scripts without spaces),
// and one too large for its box shrinks until it fits.
TEST_F(RenderTest, TextsBreakBetweenWordsAndShrinkToFitTheirBox) {
    SdlFonts fonts(eng().resources());
    ASSERT_TRUE(fonts.available());
    const struct {
        const char* name;
        const char* text;
        float width, height;
        bool shrinks;
    } rows[] = {
        {"two words that fit", "Sound on", 400, 80, false},
        {"one long word in a narrow box", "Notifications", 150, 120, true},
        {"lines that run out of the box", "Invite your friends and win together", 220, 60, true},
        {"Japanese breaks between characters", "お知らせを受け取る", 150, 200,
         false},
        {"a line wider than a box that does not wrap", "Luxury Pack", 120, 60, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TextRequest request;
        request.text = r.text;
        request.font = "Rounded_Regular SDF";
        request.pixelSize = 40;
        request.width = r.width;
        request.height = r.height;
        request.wrap = std::string_view(r.name).find("not wrap") == std::string_view::npos;
        const TextRequest fit = fonts.fitted(request);
        EXPECT_EQ(fit.pixelSize < request.pixelSize, r.shrinks) << fit.pixelSize;
        SdlFonts::Layout l;
        fonts.layout(fit, l);
        EXPECT_FALSE(l.brokeWord);
        EXPECT_LE(static_cast<float>(l.width), r.width + 1);
        if (l.lines.size() > 1) {
            EXPECT_LE(static_cast<float>(l.height), r.height + 1);
        }
    }
}

// Each row: a text built to stall the layout, and how it is laid out.
TEST_F(RenderTest, LongTextsLayOutInTimeLinearInTheirLength) {
    SdlFonts fonts(eng().resources());
    ASSERT_TRUE(fonts.available());
    struct Row {
        const char* name;
        std::string text;
        std::size_t laidOutBytes;  // bytes that reach the lines
        bool cut;
    };
    std::string words;
    while (words.size() < 20000) words += "bubble ";
    const Row rows[] = {
        {"a short line", "Level 12", 8, false},
        {"20,000 characters without a break point", std::string(20000, 'w'), SdlFonts::kMaxChars, true},
        {"100,000 characters without a break point", std::string(100000, 'w'), SdlFonts::kMaxChars, true},
        {"100,000 Chinese characters", [] {
             std::string t;
             for (int i = 0; i < 100000; ++i) t += "\u6ce1";
             return t;
         }(), 3 * SdlFonts::kMaxChars, true},
        {"20,000 characters of words", words, SdlFonts::kMaxChars, true},
        {"a text at the cap", std::string(SdlFonts::kMaxChars, 'w'), SdlFonts::kMaxChars, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::LogRecorder log;
        TextRequest request;
        request.text = row.text;
        request.font = "Rounded_Regular SDF";
        request.pixelSize = 28;
        request.width = 400;
        SdlFonts::Layout layout;
        fonts.layout(request, layout);
        std::size_t bytes = 0;
        for (const auto& run : layout.runs) bytes += run.end - run.begin;
        // Spaces at line ends are left out of the runs.
        EXPECT_LE(bytes, row.laidOutBytes);
        EXPECT_GE(bytes, row.laidOutBytes * 8 / 10);
        for (const auto& line : layout.lines) EXPECT_LE(line.width, 400);
        EXPECT_EQ(log.contains(engine::LogKind::Warning, "is cut to 4096 characters"), row.cut);
        fonts.layout(request, layout);  // said once for each text
        EXPECT_LE(log.count(engine::LogKind::Warning), 1u);
    }
}

// Each row: a log line and how it is echoed.
TEST(LogEcho, EveryByteShowsAndLongLinesAreCapped) {
    struct Row {
        std::string text;
        std::string echoed;
    };
    const Row rows[] = {
        {"plain", "[error] plain\n"},
        {std::string("before\0after", 12), "[error] before\\x00after\n"},
        {"tab\there\nand a line", "[error] tab\\x09here\\x0aand a line\n"},
        {"back\\slash", "[error] back\\\\slash\n"},
        {"\x1b[31mred", "[error] \\x1b[31mred\n"},
        {std::string(Log::kEchoBytes + 500, 'k'), "[error] " + std::string(Log::kEchoBytes, 'k') + "... (500 more bytes)\n"},
    };
    for (const Row& row : rows) EXPECT_EQ(Log::echoLine(LogKind::Error, row.text), row.echoed);
}

TEST_F(RenderTest, SpriteRectangleCountsFromTheTexturesLowerLeft) {
    // The test picture: red upper left, green upper right, blue lower left, white lower right.
    Node* c = canvas();
    Node* a = eng().createNode("A", c);
    a->setSize({200, 200});
    a->setLocalPosition({-200, 0, 0});
    a->addComponent<ui::Image>()->setSprite(Sprite::file("Img/Test/quadrants", Rect{0, 0, 32, 32}));
    Node* b = eng().createNode("B", c);
    b->setSize({200, 200});
    b->setLocalPosition({200, 0, 0});
    b->addComponent<ui::Image>()->setSprite(Sprite::file("Img/Test/quadrants", Rect{32, 32, 32, 32}));
    const PixelImage img = shot();
    EXPECT_EQ(img.at(340, 960) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(img.at(740, 960) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(render_->renderer().spriteSize(Sprite::file("Img/Test/quadrants")), (Vec2{64, 64}));
}

TEST_F(RenderTest, SlicedImageKeepsItsMarginsUnstretched) {
    // The test picture's quadrants: red upper left, green upper right, blue lower left, white lower right.
    // With a 32-pixel left and bottom margin, a 400 x 200 frame shows the lower-left quadrant at
    // its own size in the corner and stretches the rest; stretched whole, the corner's
    // neighbours 40 pixels in would still be blue.
    Node* c = canvas();
    Node* frame = eng().createNode("Frame", c);
    frame->setSize({400, 200});
    auto* img = frame->addComponent<ui::Image>();
    img->setSprite(Sprite::file("Img/Test/quadrants"));
    img->type = ui::Image::Type::Sliced;
    img->border = {32, 0, 0, 32};
    PixelImage p = shot();
    const int left = 340, bottom = 1059;
    EXPECT_EQ(p.at(left + 16, bottom - 16) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(p.at(left + 40, bottom - 16) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(p.at(left + 16, bottom - 40) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(p.at(left + 40, bottom - 40) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(p.at(left + 390, bottom - 190) & 0xFFFFFF, 0x00FF00u);

    // A frame smaller than its margins shrinks them evenly: each quadrant keeps its corner.
    img->border = {32, 32, 32, 32};
    frame->setSize({32, 32});
    p = shot();
    EXPECT_EQ(p.at(540 - 8, 960 + 8) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(p.at(540 + 8, 960 + 8) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(p.at(540 - 8, 960 - 8) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(p.at(540 + 8, 960 - 8) & 0xFFFFFF, 0x00FF00u);

    // From a template, the same frame.
    const auto tree = nlohmann::json::parse(R"({"name": "T", "size": [400, 200], "components": [
        {"type": "Image", "sprite": "Img/Test/quadrants", "imageType": "Sliced", "border": [32, 0, 0, 32]}]})");
    frame->setActive(false);
    Node* t = TemplateLibrary::of(eng()).instantiate(tree, c, "inline");
    ASSERT_NE(t, nullptr);
    p = shot();
    EXPECT_EQ(p.at(left + 40, bottom - 16) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(p.at(left + 16, bottom - 40) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(RenderTest, ImageTintFillAndGroupAlphaReachThePixels) {
    Node* c = canvas();
    Node* bar = eng().createNode("Bar", c);
    bar->setSize({400, 100});
    auto* img = bar->addComponent<ui::Image>();
    img->setColor({1, 0, 0, 1});
    img->type = ui::Image::Type::Filled;
    img->fillMethod = ui::Image::FillMethod::Horizontal;
    img->setFillAmount(0.25f);
    PixelImage p = shot();
    EXPECT_EQ(p.at(540 - 150, 960) & 0xFFFFFF, 0xFF0000u);  // inside the first quarter
    EXPECT_NE(p.at(540 + 100, 960) & 0xFFFFFF, 0xFF0000u);  // beyond it

    img->type = ui::Image::Type::Simple;
    bar->addComponent<ui::CanvasGroup>()->alpha = 0.5f;
    p = shot();
    const Color bg = render_->background;
    EXPECT_NEAR(p.red(540, 960), (1 + bg.r) * 0.5 * 255, 3);
}

TEST_F(RenderTest, MissingSpriteDrawsPlaceholderOfRequestedSize) {
    Node* c = canvas();
    Node* n = eng().createNode("Icon", c);
    n->setSize({256, 128});
    n->addComponent<ui::Image>()->setSprite(Sprite::file("Img/Test/no_such_icon", Rect{0, 0, 64, 32}));
    const PixelImage img = shot();
    const Color want = placeholderColor("Img/Test/no_such_icon");
    // Near a corner, inside the rim: the placeholder's own colour.
    EXPECT_NEAR(img.red(540 - 110, 960 - 45), want.r * 255, 3);
    EXPECT_NEAR(img.green(540 - 110, 960 - 45), want.g * 255, 3);
    EXPECT_EQ(placeholderInitials("Img/ui/btn_close_2"), "BC");
    EXPECT_EQ(placeholderInitials("Img/coin"), "Co");
    EXPECT_EQ(placeholderInitials("Img/42"), "?");
}

TEST_F(RenderTest, PictureBytesCountEachFileOnceAndEachPlaceholderSize) {
    Node* c = canvas();
    for (int i = 0; i < 2; ++i) {
        // The same picture twice: one texture.
        Node* n = eng().createNode("Quadrants", c);
        n->setSize({64, 64});
        n->addComponent<ui::Image>()->setSprite(Sprite::file("Img/Test/quadrants"));
    }
    Node* missing = eng().createNode("Missing", c);
    missing->setSize({40, 20});
    missing->addComponent<ui::Image>()->setSprite(Sprite::file("Img/Test/no_such_icon"));
    shot();
    auto* sdl = dynamic_cast<SdlRenderer*>(&render_->renderer());
    ASSERT_NE(sdl, nullptr);
    // 64 x 64 for the file and 40 x 20 for the placeholder, at the test window's scale of 1.
    EXPECT_EQ(render_->renderer().stats().placeholders, 1);
    EXPECT_EQ(sdl->pictureBytes(), 64u * 64u * 4u + 40u * 20u * 4u);
}

TEST_F(RenderTest, WorldSpritesDrawThroughTheCameraBelowTheCanvas) {
    Node* cam = eng().createNode("Main Camera");
    cam->addComponent<Camera>()->orthographicSize = 5;  // 192 pixels a world unit on 1920
    Node* red = eng().createNode("Red");
    red->setLocalPosition({1, 2, 0});
    auto* rs = red->addComponent<SpriteRenderer>();
    rs->setSprite(Sprite::ofBubble(BubbleColor::Red));
    Node* blue = eng().createNode("Blue");
    blue->setLocalPosition({1.3f, 2, 0});
    auto* bs = blue->addComponent<SpriteRenderer>();
    bs->setSprite(Sprite::ofBubble(BubbleColor::Blue));
    bs->sortingOrder = -1;  // created later, sorted below

    PixelImage img = shot();
    const int x = 540 + 192, y = 960 - 2 * 192 + 20;
    EXPECT_GT(img.red(x, y), 150);
    EXPECT_LT(img.blue(x, y), 100);

    // A screen canvas covers the world.
    Node* c = canvas();
    Node* cover = eng().createNode("Cover", c);
    cover->setSize({1080, 1920});
    cover->addComponent<ui::Image>()->setColor({0, 1, 0, 1});
    img = shot();
    EXPECT_EQ(img.at(x, y) & 0xFFFFFF, 0x00FF00u);

    // Moving the camera moves the world on the screen.
    cover->setActive(false);
    cam->setLocalPosition({1, 2, 0});
    img = shot();
    EXPECT_GT(img.red(540, 980), 150);
    const Vec3 back = cam->getComponent<Camera>()->screenToWorldPoint({540 + 192, 960}, {1080, 1920});
    EXPECT_NEAR(back.x, 2, 1e-4);
    EXPECT_NEAR(back.y, 2, 1e-4);
}

// A camera-space canvas draws over the world's sprites whatever their sorting
// order, and among the canvases by sorting order, then by its plane distance,
// farther first, a screen canvas counting as on the camera. Without a camera
// it draws as a screen canvas.
TEST_F(RenderTest, ACameraSpaceCanvasSortsAmongTheCanvasesByOrderThenPlaneDistance) {
    Node* cam = eng().createNode("Main Camera");
    cam->setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 5;
    Node* red = eng().createNode("Red");
    auto* sprite = red->addComponent<SpriteRenderer>();
    sprite->setSprite(Sprite::ofBubble(BubbleColor::Red));
    sprite->sortingOrder = 50;
    const auto cover = [this](const char* name, Color colour, Vec2 size) {
        Node* c = canvas();
        c->setName(name);
        Node* n = eng().createNode("Cover", c);
        n->setSize(size);
        n->addComponent<ui::Image>()->setColor(colour);
        return c->getComponent<ui::Canvas>();
    };
    ui::Canvas* green = cover("Green", {0, 1, 0, 1}, {1080, 1920});
    ui::Canvas* blue = cover("Blue", {0, 0, 1, 1}, {200, 200});  // the screen's centre only
    green->mode = ui::Canvas::Mode::Camera;

    struct Case {
        const char* what;
        float greenDistance;
        int greenOrder;
        ui::Canvas::Mode blueMode;
        float blueDistance;
        int blueOrder;
        std::uint32_t centre;
    };
    const Case cases[] = {
        {"a screen canvas of the same order over it", 100, 0, ui::Canvas::Mode::Screen, 100, 0, 0x0000FFu},
        {"a higher order over a screen canvas", 100, 1, ui::Canvas::Mode::Screen, 100, 0, 0x00FF00u},
        {"the nearer of two in camera space", 5, 0, ui::Canvas::Mode::Camera, 100, 0, 0x00FF00u},
        {"the farther of two under the other", 100, 0, ui::Canvas::Mode::Camera, 5, 0, 0x0000FFu},
        {"the order before the distance", 100, 2, ui::Canvas::Mode::Camera, 5, 1, 0x00FF00u},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        green->planeDistance = k.greenDistance;
        green->sortingOrder = k.greenOrder;
        blue->mode = k.blueMode;
        blue->planeDistance = k.blueDistance;
        blue->sortingOrder = k.blueOrder;
        const PixelImage img = shot();
        EXPECT_EQ(img.at(540, 960) & 0xFFFFFF, k.centre);
        EXPECT_EQ(img.at(20, 20) & 0xFFFFFF, 0x00FF00u) << "over the world's sprites, covering the screen";
    }

    // It lies on the camera's plane at its distance, and follows the camera
    // without moving on the screen.
    blue->node().setActive(false);
    green->planeDistance = 5;
    cam->setLocalPosition({3, -2, -10});
    PixelImage img = shot();
    EXPECT_NEAR(green->node().position().x, 3, 1e-4);
    EXPECT_NEAR(green->node().position().z, -5, 1e-4);
    EXPECT_EQ(img.at(540, 960) & 0xFFFFFF, 0x00FF00u);

    // Without a camera it draws as a screen canvas.
    cam->setActive(false);
    img = shot();
    EXPECT_EQ(img.at(540, 960) & 0xFFFFFF, 0x00FF00u);
    EXPECT_FALSE(green->drawsInCameraSpace());
}

TEST_F(RenderTest, TextAlignsInItsRectangle) {
    Node* c = canvas();
    Node* n = eng().createNode("T", c);
    n->setSize({800, 400});
    auto* text = n->addComponent<ui::Text>();
    text->setText("IIII");
    text->setFontSize(80);
    text->setAlignment(TextAnchor::UpperLeft);
    PixelImage img = shot();
    // Upper left of the rectangle (140..940, 760..1160): ink in the upper-left corner, none lower right.
    EXPECT_GT(brightPixels(img, 760, 860), 500);
    EXPECT_EQ(brightPixels(img, 1000, 1160), 0);
    text->setAlignment(TextAnchor::LowerRight);
    img = shot();
    EXPECT_EQ(brightPixels(img, 760, 900), 0);
    EXPECT_GT(brightPixels(img, 1060, 1160), 500);
}

TEST_F(RenderTest, LongTextWrapsWithinItsWidth) {
    Node* c = canvas();
    Node* n = eng().createNode("T", c);
    n->setSize({300, 600});
    auto* text = n->addComponent<ui::Text>();
    text->setFontSize(40);
    const Vec2 one = text->preferredSize(300, false);
    text->setText("one two three four five six seven");
    const Vec2 latin = text->preferredSize(300, false);
    EXPECT_LE(latin.x, 300);
    EXPECT_GE(latin.y, 3 * 40);
    // Chinese has no spaces: it breaks between characters.
    text->setText("\u6ce1\u6ce1\u9f99\u6ce1\u6ce1\u9f99\u6ce1\u6ce1\u9f99\u6ce1\u6ce1\u9f99");
    const Vec2 cjk = text->preferredSize(300, false);
    EXPECT_LE(cjk.x, 300);
    EXPECT_GE(cjk.y, 2 * 40);
    EXPECT_EQ(one, (Vec2{0, 0}));
}
