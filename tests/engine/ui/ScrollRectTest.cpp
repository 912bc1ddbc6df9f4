/*
 * Builds a scroll view taller inside than out, then drags it with simulated pointer input and
 * reads back the content node's local position. SetUp makes the Canvas, View, Viewport, Content
 * chain that the test relies on. Each drag is spread over three frames, so press, move and release
 * are handled one at a time.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/GameFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ScrollRectTest : public testsupport::EngineTest {
protected:
    // A 400 x 300 view at the screen centre whose content is 400 x 700 tall.
    void SetUp() override {
        EngineTest::SetUp();
        Node* canvas = eng().createNode("Canvas");
        canvas->addComponent<Canvas>();
        Node* view = eng().createNode("View", canvas);
        view->setSize({400, 300});
        view->addComponent<Image>();
        scroll_ = view->addComponent<ScrollRect>();
        Node* viewport = eng().createNode("Viewport", view);
        viewport->setSize({400, 300});
        content_ = eng().createNode("Content", viewport);
        content_->setSize({400, 700});
    }
    void drag(Vec2 from, Vec2 to) {
        auto& input = InputSystem::of(eng());
        input.pointerDown(from);
        eng().step(1.0f / 60);
        input.pointerMove(to);
        eng().step(1.0f / 60);
        input.pointerUp(to);
        eng().step(1.0f / 60);
    }
    ScrollRect* scroll_ = nullptr;
    Node* content_ = nullptr;
};

}  // namespace

TEST_F(ScrollRectTest, DraggingMovesTheContentAlongItsAxisWithinItsEdges) {
    // SetUp never assigns the content, so the view has to find it among its descendants.
    EXPECT_EQ(scroll_->content(), content_);
    drag({540, 960}, {600, 1060});
    EXPECT_FLOAT_EQ(content_->localPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(content_->localPosition().x, 0.0f) << "not a horizontal view";
    // The content overhangs by 700 - 300 = 400, so it may move 200 either way from the middle: 100
    // + 500 stops at 200.
    drag({540, 960}, {540, 1460});
    EXPECT_FLOAT_EQ(content_->localPosition().y, 200.0f) << "no further than the content's lower edge";
    scroll_->scrollBy({0, -1000});
    EXPECT_FLOAT_EQ(content_->localPosition().y, -200.0f);
}
