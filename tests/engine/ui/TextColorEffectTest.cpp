// A text colour effect shades the drawn face from its top colour to its
// bottom colour, in place of the text's own colour.
#include <gtest/gtest.h>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextColorEffect.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

class RedToBlue : public ui::TextColorEffect {
public:
    Color faceTop() const override { return {1, 0, 0, 1}; }
    Color faceBottom() const override { return {0, 0, 1, 1}; }
};

class TextColorEffectTest : public testsupport::EngineTest {
protected:
    // The rows of the picture where the glyphs are, with the mean red and blue of their pixels.
    struct Band {
        int rows = 0;
        double red = 0, blue = 0;
    };
    static Band glyphs(const PixelImage& img, int y0, int y1) {
        Band b;
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.red(x, y) + img.blue(x, y) > 200 && img.green(x, y) < 60) {
                    b.red += img.red(x, y);
                    b.blue += img.blue(x, y);
                    ++n;
                }
        if (n > 0) {
            b.red /= static_cast<double>(n);
            b.blue /= static_cast<double>(n);
        }
        b.rows = static_cast<int>(n);
        return b;
    }
};

TEST_F(TextColorEffectTest, TheFaceGoesFromTheTopColourToTheBottomColour) {
    RenderSystem* render = RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    Node* canvas = eng().createNode("Canvas");
    canvas->addComponent<ui::Canvas>();
    Node* label = eng().createNode("Label", canvas);
    label->setSize({1000, 400});
    auto* text = label->addComponent<ui::Text>();
    text->setText("HHHH");
    text->setFontSize(300);
    text->setAlignment(TextAnchor::MiddleCenter);
    text->setColor({0, 0, 0, 0});  // the effect replaces it, clear as it is
    label->addComponent<RedToBlue>();

    eng().step(1.0f / 60);
    const PixelImage img = render->renderer().capture();

    // The text sits around the screen's middle row (960, from the top).
    const Band top = glyphs(img, 760, 960);
    const Band bottom = glyphs(img, 960, 1160);
    ASSERT_GT(top.rows, 1000);
    ASSERT_GT(bottom.rows, 1000);
    EXPECT_GT(top.red, top.blue);
    EXPECT_GT(bottom.blue, bottom.red);
}

}  // namespace
