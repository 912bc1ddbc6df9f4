// Drawing only what changed: the renderer compares each frame with the one
// before and turns into pixels only the rectangles that differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RedrawTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderer_ = SdlRenderer::createOffscreen(eng().resources(), 1080, 1920);
        ASSERT_NE(renderer_, nullptr);
        renderer_->setPartialRedraw(true);
        RenderSystem::install(eng(), renderer_);
    }

    Node* makeCanvas() {
        Node* canvas = eng().createNode("Canvas");
        canvas->addComponent<ui::Canvas>();
        return canvas;
    }
    Node* child(const char* name, Node* parent, Vec2 size) {
        Node* n = eng().createNode(name, parent);
        n->setSize(size);
        return n;
    }

    // A title-like screen: an opaque backdrop, a heading, a row of bubbles and a
    // button at (0, -500) of 400 × 140, centred on the screen.
    Node* buildScreen() {
        Node* canvas = makeCanvas();
        child("Backdrop", canvas, {1080, 1920})->addComponent<ui::Image>()->setColor({0.2f, 0.35f, 0.6f, 1});
        Node* title = child("Title", canvas, {900, 200});
        title->setLocalPosition({0, 600, 0});
        auto* text = title->addComponent<ui::Text>();
        text->setText("Bubble Shooter");
        text->setFontSize(96);
        text->setAlignment(TextAnchor::MiddleCenter);
        for (int i = 0; i < 5; ++i) {
            Node* b = eng().createNode("Bubble", canvas);
            b->setSize({120, 120});
            b->setLocalPosition({-300.0f + 150.0f * static_cast<float>(i), 100, 0});
            b->addComponent<ui::Image>()->setSprite(Sprite::ofBubble(static_cast<BubbleColor>(1 + i)));
        }
        Node* button = eng().createNode("Play", canvas);
        button->setSize(kButton);
        button->setLocalPosition({0, -500, 0});
        button->addComponent<ui::Image>()->setColor({0.95f, 0.6f, 0.1f, 1});
        Node* label = eng().createNode("Label", button);
        label->setSize(kButton);
        auto* l = label->addComponent<ui::Text>();
        l->setText("Play");
        l->setFontSize(64);
        l->setAlignment(TextAnchor::MiddleCenter);
        return button;
    }
    // The button breathes as the title's does: a slow scale in and out, forever.
    void breathe(Node* button) {
        TweenSystem::of(eng()).scale(button, kBreath, 0.8f).setLoops(-1, LoopType::Yoyo);
    }

    const FrameDamage& damage() const { return renderer_->lastDamage(); }

    // The renderer at the window's 540 × 960, and a twin drawing as it does but every frame whole.
    std::shared_ptr<SdlRenderer> halfSizeWithWholeTwin() {
        renderer_->resizeOutput(540, 960);
        auto full = SdlRenderer::createOffscreen(eng().resources(), 1080, 1920, 540, 960);
        if (full) full->setPartialRedraw(true);
        return full;
    }

    // Steps one frame and checks that it was drawn in part, fewer than `limit`
    // pixels, to the very pixels of the same frame drawn whole on `full`.
    void stepPartlyAsWhole(SdlRenderer& full, RenderSystem& wholeFrames, std::uint64_t limit, int frame) {
        const std::uint64_t before = renderer_->stats().pixelsRasterized;
        eng().step(kFrame);
        ASSERT_FALSE(damage().full) << "frame " << frame;
        EXPECT_LT(renderer_->stats().pixelsRasterized - before, limit) << "frame " << frame;
        full.invalidate();
        wholeFrames.drawFrame(eng());
        const PixelImage partial = renderer_->capture();
        const PixelImage whole = full.capture();
        ASSERT_EQ(partial.pixels.size(), whole.pixels.size());
        int differing = 0, x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (std::size_t p = 0; p < partial.pixels.size(); ++p)
            if (partial.pixels[p] != whole.pixels[p]) {
                ++differing;
                const int x = static_cast<int>(p % static_cast<std::size_t>(partial.width));
                const int y = static_cast<int>(p / static_cast<std::size_t>(partial.width));
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        ASSERT_EQ(differing, 0) << "frame " << frame << ", pixels from (" << x0 << ", " << y0 << ") to (" << x1 << ", "
                                << y1 << ") from the top left";
    }

    static constexpr Vec2 kButton{400, 140};
    static constexpr float kBreath = 1.1f;
    std::shared_ptr<SdlRenderer> renderer_;
};

TEST_F(RedrawTest, AnUnchangedFrameDrawsNothing) {
    buildScreen();
    eng().runFrames(3);
    const std::uint64_t drawn = renderer_->stats().framesRasterized;
    for (int i = 0; i < 30; ++i) {
        eng().step(kFrame);
        ASSERT_TRUE(damage().none()) << "frame " << i;
    }
    EXPECT_EQ(renderer_->stats().framesRasterized, drawn);
}

// Short texts live inside their recorded steps; a frame with many more steps
// than the last grows the list and moves them. Drawing, comparing and placing
// them afterwards must read the moved texts (the sanitizers catch a stale read).
TEST_F(RedrawTest, TextsRecordedBeforeTheStepListGrowsStillDrawAndCompare) {
    Node* canvas = makeCanvas();
    child("First", canvas, {300, 80})->addComponent<ui::Text>()->setText("1");
    eng().step(kFrame);
    for (int i = 0; i < 200; ++i) {
        Node* n = child("Score", canvas, {200, 60});
        n->setLocalPosition({-400.0f + 4.0f * static_cast<float>(i), -800.0f + 8.0f * static_cast<float>(i), 0});
        n->addComponent<ui::Text>()->setText(std::to_string(i));
    }
    for (int i = 0; i < 3; ++i) eng().step(kFrame);
    EXPECT_TRUE(damage().none());
    const PixelImage partial = renderer_->capture();
    renderer_->invalidate();
    eng().step(kFrame);
    EXPECT_EQ(renderer_->capture().pixels, partial.pixels);
}

// The steps of a frame are kept from frame to frame; a text drawn in a slot
// that held pictures of other sizes is still the same text as in the frame before.
TEST_F(RedrawTest, ATextInASlotThatHeldAPictureIsUnchangedWhenItIs) {
    Node* canvas = makeCanvas();
    Node* icon = child("Icon", canvas, {80, 80});
    icon->addComponent<ui::Image>()->setColor({1, 0, 0, 1});
    child("Label", canvas, {600, 100})->addComponent<ui::Text>()->setText("Loading");
    for (int i = 0; i < 3; ++i) {  // a picture of another size each frame
        icon->setSize({80.0f + 10.0f * static_cast<float>(i), 80});
        eng().step(kFrame);
    }
    icon->setActive(false);  // the text moves into the slot the picture held, in both frames kept
    eng().runFrames(3);
    for (int i = 0; i < 4; ++i) {
        eng().step(kFrame);
        EXPECT_TRUE(damage().none()) << "frame " << i;
    }
}

TEST_F(RedrawTest, ABreathingButtonRedrawsOnlyItsRectangle) {
    breathe(buildScreen());
    eng().runFrames(3);
    // The button's largest extent, centred at (540, 460) on the screen, plus a few pixels.
    const float margin = 4;
    const Rect bounds{540 - kButton.x * kBreath / 2 - margin, 460 - kButton.y * kBreath / 2 - margin,
                      kButton.x * kBreath + 2 * margin, kButton.y * kBreath + 2 * margin};
    int changed = 0;
    for (int i = 0; i < 60; ++i) {
        eng().step(kFrame);
        ASSERT_FALSE(damage().full) << "frame " << i;
        for (const Rect& r : damage().rects) {
            ++changed;
            EXPECT_GE(r.x, bounds.x);
            EXPECT_GE(r.y, bounds.y);
            EXPECT_LE(r.x + r.w, bounds.x + bounds.w);
            EXPECT_LE(r.y + r.h, bounds.y + bounds.h);
        }
    }
    EXPECT_GT(changed, 30);  // it did breathe
}

TEST_F(RedrawTest, AResizeAndASceneChangeRedrawEverything) {
    eng().registerScene("One", [this](Engine&) { buildScreen(); });
    eng().registerScene("Two", [this](Engine&) { buildScreen()->setLocalPosition({0, -300, 0}); });
    eng().loadScene("One");
    eng().runFrames(3);
    ASSERT_TRUE(damage().none());

    renderer_->resizeOutput(540, 960);
    eng().step(kFrame);
    EXPECT_TRUE(damage().full) << "after a resize";
    EXPECT_EQ(renderer_->capture().width, 540);
    eng().step(kFrame);
    EXPECT_TRUE(damage().none());

    const auto before = renderer_->stats().pixelsRasterized;
    eng().loadScene("Two");
    eng().runFrames(3);
    EXPECT_TRUE(damage().none()) << "the new scene stands";
    EXPECT_GE(renderer_->stats().pixelsRasterized - before, 540u * 960u) << "the scene change drew the whole picture";

    renderer_->invalidate();  // the window's picture was lost (an expose)
    eng().step(kFrame);
    EXPECT_TRUE(damage().full);
}

// The frames drawn in part, one on top of the other, against the same frames drawn whole.
TEST_F(RedrawTest, APartialRedrawPaintsTheSamePixelsAsAFullOne) {
    for (const int outputWidth : {1080, 540}) {
        SCOPED_TRACE(outputWidth);
        renderer_->resizeOutput(outputWidth, outputWidth * 16 / 9);
        auto full = SdlRenderer::createOffscreen(eng().resources(), 1080, 1920, outputWidth, outputWidth * 16 / 9);
        ASSERT_NE(full, nullptr);
        full->setPartialRedraw(true);  // drawn as the window draws, but whole every frame
        RenderSystem wholeFrames(full);

        Node* button = buildScreen();
        breathe(button);
        Node* mover = eng().createNode("Mover", eng().find("Canvas"));
        mover->setSize({100, 100});
        mover->addComponent<ui::Image>()->setSprite(Sprite::ofBubble(BubbleColor::Blue));
        TweenSystem::of(eng()).localMove(mover, {400, 800, 0}, 0.5f);
        auto* title = eng().find("Title")->getComponent<ui::Text>();
        for (int i = 0; i < 45; ++i) {
            if (i % 10 == 0) title->setText(i % 20 == 0 ? "Loading." : "Loading...");
            if (i == 25) mover->setActive(false);
            eng().step(kFrame);
            full->invalidate();
            wholeFrames.drawFrame(eng());
            const PixelImage partial = renderer_->capture();
            const PixelImage whole = full->capture();
            ASSERT_EQ(partial.width, whole.width);
            ASSERT_EQ(partial.height, whole.height);
            int differing = 0;
            int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
            for (std::size_t p = 0; p < partial.pixels.size(); ++p)
                if (partial.pixels[p] != whole.pixels[p]) {
                    ++differing;
                    const int x = static_cast<int>(p % static_cast<std::size_t>(partial.width)), y = static_cast<int>(p / static_cast<std::size_t>(partial.width));
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            ASSERT_EQ(differing, 0) << "frame " << i << ", pixels from (" << x0 << ", " << y0 << ") to (" << x1 << ", "
                                    << y1 << ") from the top left";
        }
        EXPECT_LT(renderer_->stats().pixelsRasterized, full->stats().pixelsRasterized);
        for (Node* root : eng().roots()) eng().destroyImmediate(root);
        eng().step(kFrame);
    }
}

// Sparkles over the lower part of the screen, as around the buckets, each a
// few pixels that change every frame: far more separate changes than are drawn apart. They are drawn as a few
// rectangles around them, not as the whole picture, and the pixels are those
// of the frame drawn whole.
TEST_F(RedrawTest, ManyScatteredChangesDrawAFewRectanglesNotTheWholePicture) {
    for (const int sparkles : {30, 90}) {
        SCOPED_TRACE(sparkles);
        auto full = halfSizeWithWholeTwin();
        ASSERT_NE(full, nullptr);
        RenderSystem wholeFrames(full);
        buildScreen();
        Node* canvas = eng().find("Canvas");
        std::vector<Node*> dots;
        for (int i = 0; i < sparkles; ++i) {
            Node* d = child("Sparkle", canvas, {16, 16});
            d->setLocalPosition({-400.0f + static_cast<float>((i * 137) % 800), -900.0f + static_cast<float>((i * 331) % 500), 0});
            d->addComponent<ui::Image>()->setColor({1, 1, 0.6f, 1});
            dots.push_back(d);
        }
        eng().runFrames(3);
        for (int f = 0; f < 12; ++f) {
            for (std::size_t i = 0; i < dots.size(); ++i)
                dots[i]->getComponent<ui::Image>()->setColor({1, 1, 0.6f, (f + static_cast<int>(i)) % 2 ? 1.0f : 0.5f});
            ASSERT_NO_FATAL_FAILURE(stepPartlyAsWhole(*full, wholeFrames, 540u * 960u / 2, f));
        }
        for (Node* root : eng().roots()) eng().destroyImmediate(root);
        eng().step(kFrame);
    }
}

// A full board: a bubble early in the draw order pops while a score text
// appears at the end, every frame. Only those two places are drawn, not every
// step between them, and the pixels are those of the frame drawn whole.
TEST_F(RedrawTest, AStepGoneEarlyAndOneAddedLateDrawOnlyThoseTwo) {
    auto full = halfSizeWithWholeTwin();
    ASSERT_NE(full, nullptr);
    RenderSystem wholeFrames(full);
    buildScreen();
    Node* canvas = eng().find("Canvas");
    std::vector<Node*> bubbles;
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 10; ++c) {
            Node* b = child("Cell", canvas, {96, 96});
            b->setLocalPosition({-480.0f + 104.0f * static_cast<float>(c), 860.0f - 104.0f * static_cast<float>(r), 0});
            b->addComponent<ui::Image>()->setSprite(Sprite::ofBubble(static_cast<BubbleColor>(1 + (r * 3 + c) % 5)));
            bubbles.push_back(b);
        }
    eng().runFrames(3);
    for (int f = 0; f < 10; ++f) {
        bubbles[static_cast<std::size_t>(f * 7)]->setActive(false);
        Node* score = child("Score", canvas, {200, 80});
        score->setLocalPosition({-400.0f + 90.0f * static_cast<float>(f), -700, 0});
        auto* t = score->addComponent<ui::Text>();
        t->setText(std::to_string(10 * (f + 1)));
        t->setFontSize(48);
        ASSERT_NO_FATAL_FAILURE(stepPartlyAsWhole(*full, wholeFrames, 540u * 960u / 10, f));
    }
}

// A haze blown up far past the screen (as the map's cloud is) over a bubble
// that moves under it: drawn in part as whole, and what is kept of the haze is
// about the screen's pixels, not the many times that its whole size would take.
TEST_F(RedrawTest, APictureFarLargerThanTheScreenKeepsOnlyWhatReachesIt) {
    auto full = halfSizeWithWholeTwin();
    ASSERT_NE(full, nullptr);
    RenderSystem wholeFrames(full);
    buildScreen();
    Node* canvas = eng().find("Canvas");
    Node* mover = child("Mover", canvas, {100, 100});
    mover->addComponent<ui::Image>()->setSprite(Sprite::ofBubble(BubbleColor::Blue));
    TweenSystem::of(eng()).localMove(mover, {300, 700, 0}, 0.2f);
    Node* haze = child("Haze", canvas, {3090, 5490});
    haze->setLocalPosition({700, -900, 0});
    haze->addComponent<ui::Image>()->setSprite(Sprite::file("Spine/Map/map_cloud"));
    haze->getComponent<ui::Image>()->setColor({0.93f, 0.95f, 1, 0.9f});
    // Both have seen the haze at its size, and drawn it whole from a copy.
    for (int f = 0; f < 3; ++f) {
        if (f == 2) renderer_->invalidate();
        eng().step(kFrame);
        wholeFrames.drawFrame(eng());
    }
    for (int f = 0; f < 8; ++f) ASSERT_NO_FATAL_FAILURE(stepPartlyAsWhole(*full, wholeFrames, 540u * 960u / 2, f));
    const std::uint64_t screenBytes = 540u * 960u * 4u;
    EXPECT_GT(renderer_->scaledCopyBytes(), 0u) << "the haze is drawn from a copy at its shown size";
    EXPECT_LT(renderer_->scaledCopyBytes(), screenBytes * 3 / 2);
}

}  // namespace
