/*
 * Exercises the UI system on small node trees: hit testing, pointer and button events, canvas
 * placement, layout and widget values. The fixture's helpers build canvases and images, and each
 * test then either queries UiSystem directly or feeds InputSystem and steps the engine. Events
 * need that step, because handlers are checked only after a frame has taken the input in. Layout
 * tests call updateLayout() instead and read sizes and positions straight away. Expected numbers
 * are pixels from the screen centre at (540, 960), with y growing upwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GameFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The screen centre: where a widget at (0, 0) under a screen canvas shows.
constexpr Vec2 kCentre{540, 960};

class UiTest : public testsupport::EngineTest {
protected:
    Node* canvas(const std::string& name, int sortingOrder = 0) {
        Node* n = eng().createNode(name);
        n->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return n;
    }
    // The position is relative to the parent. With the defaults under a plain canvas the image
    // covers x 440 to 640 and y 860 to 1060.
    Node* image(Node* parent, const std::string& name, Vec2 pos = {0, 0}, Vec2 size = {200, 200}) {
        Node* n = eng().createNode(name, parent);
        n->setLocalPosition({pos.x, pos.y, 0});
        n->setSize(size);
        n->addComponent<Image>();
        return n;
    }
    // A miss becomes a word of its own, so hits and misses are compared the same way and a failure
    // prints the node that was found.
    std::string hitName(Vec2 p) {
        Node* hit = UiSystem::of(eng()).raycast(p);
        return hit ? hit->name() : "(none)";
    }
    InputSystem& input() { return InputSystem::of(eng()); }
    // Press and release fall in separate frames at the same point, which is what the click tests
    // count as one whole tap.
    void tap(Vec2 p) {
        input().pointerDown(p);
        eng().step(kFrame);
        input().pointerUp(p);
        eng().step(kFrame);
    }
};

// A recording behaviour for pointer events.
class PointerProbe : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler {
public:
    // Borrowed from the test and dereferenced by every handler without a check, so set it before
    // any event can arrive. Probes sharing one vector record the order of events across nodes.
    std::vector<std::string>* log = nullptr;
    void onPointerDown(PointerEventData&) override { log->push_back(name() + ":down"); }
    void onPointerUp(PointerEventData&) override { log->push_back(name() + ":up"); }
    void onPointerClick(PointerEventData&) override { log->push_back(name() + ":click"); }
    void onPointerEnter(PointerEventData&) override { log->push_back(name() + ":enter"); }
    void onPointerExit(PointerEventData&) override { log->push_back(name() + ":exit"); }
};

}  // namespace

// The scene: a back canvas with "Lower", a front canvas with "Group" holding
// "Upper", both 200 x 200 on the screen centre.
struct HitCase {
    const char* name;
    // Runs once the whole scene stands and just before the hit test, so it can alter any of the
    // three nodes.
    std::function<void(Node& front, Node& group, Node& upper)> setup;
    const char* expected;
};

TEST_F(UiTest, HitTestFindsTopMostWidgetThroughCanvasGroups) {
    const std::vector<HitCase> cases = {
        {"nothing in the way", [](Node&, Node&, Node&) {}, "Upper"},
        {"group lets input through",
         [](Node&, Node& g, Node&) { g.addComponent<CanvasGroup>()->blocksRaycasts = false; }, "Lower"},
        {"inner group ignores the outer one",
         [](Node&, Node& g, Node& u) {
             // This alone would let the ray fall through to Lower, as in the case before. The
             // group on Upper cuts itself off from it and blocks again.
             g.addComponent<CanvasGroup>()->blocksRaycasts = false;
             u.addComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         "Upper"},
        {"invisible group still blocks", [](Node&, Node& g, Node&) { g.addComponent<CanvasGroup>()->alpha = 0; }, "Upper"},
        {"non-interactable group still blocks",
         [](Node&, Node& g, Node&) { g.addComponent<CanvasGroup>()->interactable = false; }, "Upper"},
        {"disabled group has no say",
         [](Node&, Node& g, Node&) {
             auto* cg = g.addComponent<CanvasGroup>();
             // Set before disabling on purpose: if a disabled group still counted, the answer
             // would be Lower.
             cg->blocksRaycasts = false;
             cg->setEnabled(false);
         },
         "Upper"},
        {"not a raycast target",
         [](Node&, Node&, Node& u) { u.getComponent<Image>()->raycastTarget = false; }, "Lower"},
        {"inactive widget", [](Node&, Node&, Node& u) { u.setActive(false); }, "Lower"},
        {"front canvas sorted below", [](Node& f, Node&, Node&) { f.getComponent<Canvas>()->sortingOrder = -1; }, "Lower"},
        {"nested canvas sorted below",
         [](Node&, Node& g, Node&) {
             auto* c = g.addComponent<Canvas>();
             // With the override on, the group sorts by its own -5 instead of Front's 1, which
             // puts Upper beneath Back at 0.
             c->overrideSorting = true;
             c->sortingOrder = -5;
         },
         "Lower"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case builds the same tree anew, so a group or sorting order changed by one case
        // cannot decide the next.
        restart();
        Node* back = canvas("Back", 0);
        image(back, "Lower");
        Node* front = canvas("Front", 1);
        Node* group = eng().createNode("Group", front);
        Node* upper = image(group, "Upper");
        c.setup(*front, *group, *upper);
        EXPECT_EQ(hitName(kCentre), c.expected);
        // Both images end 100 pixels from the centre, so a point 300 to the side must miss
        // whatever the case changed.
        EXPECT_EQ(hitName({kCentre.x + 300, kCentre.y}), "(none)");
    }
}

TEST_F(UiTest, HitTestRespectsRotationScaleAndMasks) {
    Node* c = canvas("C");
    Node* holder = eng().createNode("Holder", c);
    // Puts the holder at screen x 540 + 100 = 640, the middle of all the points probed below.
    holder->setLocalPosition({100, 0, 0});
    holder->setLocalScale({2, 2, 1});
    Node* bar = image(holder, "Bar", {0, 0}, {100, 20});  // 200 x 40 on screen around x = 640
    bar->setLocalRotation(90);                           // now 40 wide and 200 tall
    // The turned bar reaches 100 up and down but only 20 to each side, so 90 above hits and 90 to
    // the right misses. Without the rotation the two answers would swap.
    EXPECT_EQ(hitName({640, 960 + 90}), "Bar");
    EXPECT_EQ(hitName({640 + 90, 960}), "(none)");

    holder->addComponent<Mask>();  // clips to the holder's own 100 x 100 (scaled: 200 x 200)
    holder->setSize({50, 50});     // 100 x 100 on screen
    EXPECT_EQ(hitName({640, 960 + 40}), "Bar");
    // Still inside the bar, whose half height is 100, but outside the mask, whose half height is
    // now 50. The point 40 above the centre lies within both.
    EXPECT_EQ(hitName({640, 960 + 90}), "(none)");
}

TEST_F(UiTest, ScreenPointOfWidgetFollowsItsParents) {
    Node* c = canvas("C");
    Node* a = eng().createNode("A", c);
    a->setLocalPosition({100, -50, 0});
    // Scales what lies below A, not A's own offset: B's (10, 10) counts as (20, 20), while A's
    // (100, -50) stays as it is.
    a->setLocalScale({2, 2, 1});
    Node* b = eng().createNode("B", a);
    b->setLocalPosition({10, 10, 0});
    auto p = UiSystem::of(eng()).screenPointOf(*b);
    ASSERT_TRUE(p.has_value());
    EXPECT_FLOAT_EQ(p->x, 540 + 100 + 20);
    EXPECT_FLOAT_EQ(p->y, 960 - 50 + 20);
    // With no canvas above it a node has no place on the screen, which is reported as an empty
    // optional, not as a point.
    Node* loose = eng().createNode("Loose");
    EXPECT_FALSE(UiSystem::of(eng()).screenPointOf(*loose).has_value());
}

// A camera-mode canvas lies on its camera's plane, so that a collider on a
// widget stands where the widget is drawn; an overlay canvas stays where it is.
TEST_F(UiTest, ACameraModeCanvasLiesOnItsCamerasPlane) {
    Node* eye = eng().createNode("Camera");
    eye->setPosition({4, -6, -10});
    eye->addComponent<Camera>()->orthographicSize = 5;  // 192 pixels a unit on 1920
    Node* onCamera = canvas("OnCamera");
    // Only this canvas gets the flag; the overlay beside it is the control that must keep its
    // position and scale.
    onCamera->getComponent<Canvas>()->screenSpaceCamera = true;
    Node* overlay = canvas("Overlay");
    Node* body = image(onCamera, "Body", {192, -96});
    eng().runFrames(2, kFrame);
    // The offset (192, -96) pixels is (1, -0.5) units at 192 pixels a unit; added to the camera's
    // (4, -6) it gives (5, -6.5).
    EXPECT_NEAR(body->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(body->position().y, -6.5f, 1e-4f);
    // The canvas is shrunk so that one of its pixels spans 1/192 of a world unit, and the widget
    // inherits that scale.
    EXPECT_NEAR(body->lossyScale().x, 1.0f / 192, 1e-6f);
    EXPECT_EQ(overlay->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(overlay->localScale(), (Vec3{1, 1, 1}));
    // It follows the camera; the drawing does not move.
    eye->setPosition({4, 2, -10});
    eng().runFrames(1, kFrame);
    // The camera's new y of 2 less the same half unit.
    EXPECT_NEAR(body->position().y, 1.5f, 1e-4f);
    // The hit point is still given in screen pixels, so moving the camera must not change what is
    // found there.
    EXPECT_EQ(hitName(kCentre + Vec2{192, -96}), "Body");
}

// A camera-space canvas lies on its camera's plane at its plane distance and
// is touched and found on the screen just where a screen canvas would be.
TEST_F(UiTest, ACameraSpaceCanvasLiesAtItsPlaneDistanceAndIsTouchedWhereItShows) {
    Node* eye = eng().createNode("Camera");
    eye->setPosition({4, -6, -10});
    eye->addComponent<Camera>()->orthographicSize = 5;  // 192 pixels a unit on 1920
    Node* onCamera = canvas("OnCamera", 5);
    auto* c = onCamera->getComponent<Canvas>();
    // The mode is a separate setting from the screenSpaceCamera flag used in the test above, and
    // it brings the plane distance into play.
    c->mode = Canvas::Mode::Camera;
    c->planeDistance = 30;
    Node* body = image(onCamera, "Body", {192, -96});
    eng().runFrames(2, kFrame);
    EXPECT_NEAR(body->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(body->position().y, -6.5f, 1e-4f);
    // The camera stands at z -10 and the plane lies 30 in front of it, hence 20.
    EXPECT_NEAR(onCamera->position().z, 20.0f, 1e-4f);
    EXPECT_EQ(hitName(kCentre + Vec2{192, -96}), "Body");
    const auto shown = UiSystem::of(eng()).screenPointOf(*body);
    ASSERT_TRUE(shown.has_value());
    // The world position is in units, yet the screen point comes back in pixels, exactly the
    // centre plus the widget's offset.
    EXPECT_NEAR(shown->x, kCentre.x + 192, 1e-3f);
    EXPECT_NEAR(shown->y, kCentre.y - 96, 1e-3f);
    // A screen canvas of a lower sorting order lies under it; of the same, over it.
    Node* overlay = canvas("Overlay", 0);
    image(overlay, "Over", {192, -96});
    // The camera canvas has order 5 against the overlay's 0, so Body wins although the overlay was
    // made later.
    EXPECT_EQ(hitName(kCentre + Vec2{192, -96}), "Body");
    overlay->getComponent<Canvas>()->sortingOrder = 5;
    EXPECT_EQ(hitName(kCentre + Vec2{192, -96}), "Over");
}

TEST_F(UiTest, ButtonClicksOnReleaseOverThePressedButton) {
    Node* c = canvas("C");
    Node* btn = image(c, "Btn");
    auto* button = btn->addComponent<Button>();
    Node* label = eng().createNode("Label", btn);
    // The label reaches 25 pixels above and below the centre, so a tap 10 above it lands on the
    // label and not on the bare button.
    label->setSize({200, 50});
    label->addComponent<Text>()->setText("OK");
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });

    tap(kCentre);
    EXPECT_EQ(clicks, 1);

    // The label is hit, and the click goes up to the button.
    tap({kCentre.x, kCentre.y + 10});
    EXPECT_EQ(clicks, 2);

    // Pressed on the button, released elsewhere: no click.
    input().pointerDown(kCentre);
    eng().step(kFrame);
    // Needs the frame before it: the pressed state is set when the step handles the press.
    EXPECT_TRUE(button->isPressed());
    input().pointerMove({kCentre.x + 400, kCentre.y});
    input().pointerUp({kCentre.x + 400, kCentre.y});
    eng().step(kFrame);
    EXPECT_EQ(clicks, 2);
    // A release elsewhere must still clear the pressed state, or the button would stay down.
    EXPECT_FALSE(button->isPressed());

    // Pressed elsewhere, released on the button: no click either.
    input().pointerDown({kCentre.x + 400, kCentre.y});
    eng().step(kFrame);
    input().pointerMove(kCentre);
    input().pointerUp(kCentre);
    eng().step(kFrame);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ButtonIgnoresClicksWhileNotInteractable) {
    Node* c = canvas("C");
    Node* btn = image(c, "Btn");
    auto* button = btn->addComponent<Button>();
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });
    // Sits on the canvas, two levels of control away from the button's own flag: a group on an
    // ancestor is enough to stop the clicks.
    auto* group = c->addComponent<CanvasGroup>();

    group->interactable = false;
    tap(kCentre);
    EXPECT_EQ(clicks, 0);

    // The group is opened again first, so the button's own flag is the only thing left to refuse
    // the second tap.
    group->interactable = true;
    button->interactable = false;
    tap(kCentre);
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    tap(kCentre);
    // One and not three: the refused taps are dropped, not saved up until the button works again.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ClickListRunsInOrderAndChangesTakeEffectNextRun) {
    Node* c = canvas("C");
    auto* button = image(c, "Btn")->addComponent<Button>();
    std::vector<int> ran;
    // Declared before the first action, which holds it by reference and reads it only on a click.
    // By then the second add has filled it in.
    ActionList<>::Id second = 0;
    button->onClick.add([&] {
        ran.push_back(1);
        // On the second tap this id is already gone, so removing it again must do no harm to the
        // run.
        button->onClick.remove(second);
        button->onClick.add([&] { ran.push_back(3); });
    });
    second = button->onClick.add([&] { ran.push_back(2); });
    tap(kCentre);
    // The first action removed 2 and added 3 during this very run, yet 2 still ran and 3 did not.
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    ran.clear();
    tap(kCentre);
    // Now the changes show: 1 runs, 2 is gone and 3 follows. This run adds another 3, which has to
    // wait for the next one.
    EXPECT_EQ(ran.front(), 1);
    EXPECT_EQ(ran.at(1), 3);
}

TEST_F(UiTest, TouchEventsFollowThePhoneOrder) {
    std::vector<std::string> log;
    Node* c = canvas("C");
    Node* outer = image(c, "Outer", {0, 0}, {600, 600});
    outer->addComponent<PointerProbe>()->log = &log;
    // Covers x from -200 to 0 about the centre, inside Outer's -300 to 300. So x -100 touches
    // both, while +150 touches Outer alone.
    Node* inner = image(outer, "Inner", {-100, 0}, {200, 200});
    inner->addComponent<PointerProbe>()->log = &log;

    // Press on Inner, slide onto Outer alone, release there.
    input().pointerDown({kCentre.x - 100, kCentre.y});
    eng().step(kFrame);
    // Enter goes to the hit node and then up through its parents, but the press stops at the first
    // node that handles it, so Outer logs no down.
    EXPECT_EQ(log, (std::vector<std::string>{"Inner:enter", "Outer:enter", "Inner:down"}));
    log.clear();
    input().pointerMove({kCentre.x + 150, kCentre.y});
    eng().step(kFrame);
    // Outer was entered at the press and is still under the finger, so it gets neither an exit nor
    // a second enter.
    EXPECT_EQ(log, (std::vector<std::string>{"Inner:exit"}));
    log.clear();
    input().pointerUp({kCentre.x + 150, kCentre.y});
    eng().step(kFrame);
    // The release goes to the pressed node; no click, as it ended elsewhere; the lifted finger leaves Outer.
    EXPECT_EQ(log, (std::vector<std::string>{"Inner:up", "Outer:exit"}));
    log.clear();

    // Movement without a press is not a touch.
    input().pointerMove({kCentre.x - 100, kCentre.y});
    eng().step(kFrame);
    EXPECT_TRUE(log.empty());
}

TEST_F(UiTest, EventTriggerSeesReleaseAsExitAndTakesEveryEventOnItsNode) {
    Node* c = canvas("C");
    Node* btn = image(c, "Btn");
    auto* button = btn->addComponent<Button>();
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });
    // Same size and place as the button and a child of it, so Face is the node hit and its trigger
    // comes before the button.
    Node* face = image(btn, "Face");
    auto* trigger = face->addComponent<EventTrigger>();
    std::vector<std::string> seen;
    // As the button helper wires it: exit means "up", down means "down"; no entry for up.
    trigger->add(EventTriggerType::PointerExit, [&](PointerEventData&) { seen.push_back("ButtonUp"); });
    trigger->add(EventTriggerType::PointerDown, [&](PointerEventData&) { seen.push_back("ButtonDown"); });

    tap(kCentre);
    // The pointer never moves here; lifting it is what brings the exit, and so "ButtonUp" follows
    // a plain tap.
    EXPECT_EQ(seen, (std::vector<std::string>{"ButtonDown", "ButtonUp"}));
    // The trigger handles clicks on its node, so the button above it never sees one.
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, InputStateLastsOneFrame) {
    auto& in = input();
    in.keyDown(Key::Escape);
    in.pointerDown({10, 20});
    eng().step(kFrame);
    // The back query answers to the Escape key. The "this frame" flags are read after a step and
    // last until the next one.
    EXPECT_TRUE(in.backPressedThisFrame());
    EXPECT_TRUE(in.keyHeld(Key::Escape));
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_EQ(in.pointerPosition(), (Vec2{10, 20}));
    // A step without new input clears the press flags, while the held states stay until a release
    // arrives.
    eng().step(kFrame);
    EXPECT_FALSE(in.backPressedThisFrame());
    EXPECT_TRUE(in.keyHeld(Key::Escape));
    EXPECT_FALSE(in.pointerPressedThisFrame());
    EXPECT_TRUE(in.pointerHeld());
    in.keyUp(Key::Escape);
    in.pointerUp({10, 20});
    eng().step(kFrame);
    EXPECT_TRUE(in.keyReleasedThisFrame(Key::Escape));
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    EXPECT_FALSE(in.pointerHeld());
}

TEST_F(UiTest, GridPlacesActiveChildrenInCells) {
    Node* c = canvas("C");
    Node* grid = eng().createNode("Grid", c);
    grid->setSize({400, 300});
    auto* layout = grid->addComponent<GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 20};
    layout->padding = {5, 0, 15, 0};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    std::vector<Node*> items;
    for (int i = 0; i < 4; ++i) items.push_back(eng().createNode("Item", grid));
    // An inactive child takes no cell: item 2 moves up into the second column and item 3 starts
    // the second row.
    items[1]->setActive(false);
    UiSystem::of(eng()).updateLayout();

    // Upper-left start: the block's corner at (-200 + 5, 150 - 15).
    EXPECT_EQ(items[0]->localPosition(), (Vec3{-145, 110, 0}));
    // Positions are cell centres. The first is (-195 + 50, 135 - 25); the next column adds 100 +
    // 10 to x, and the next row takes 50 + 20 from y.
    EXPECT_EQ(items[2]->localPosition(), (Vec3{-35, 110, 0}));
    EXPECT_EQ(items[3]->localPosition(), (Vec3{-145, 40, 0}));
    EXPECT_EQ(items[3]->size(), (Vec2{100, 50}));

    // A fitter sizes the grid to its cells.
    auto* fitter = grid->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    UiSystem::of(eng()).updateLayout();
    // Two columns and two rows for the three active children, plus the left and top padding: 215 x
    // 135.
    EXPECT_EQ(grid->size(), (Vec2{5 + 100 + 10 + 100, 15 + 50 + 20 + 50}));
}

TEST_F(UiTest, FitterSizesTextToItsContent) {
    Node* c = canvas("C");
    Node* label = eng().createNode("Label", c);
    // Starts smaller than the text, so the sizes checked below can only come from the fitter.
    label->setSize({10, 10});
    auto* text = label->addComponent<Text>();
    text->setFontSize(40);
    text->setText("Hello");
    auto* fitter = label->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    UiSystem::of(eng()).updateLayout();
    const Vec2 one = label->size();
    EXPECT_GT(one.x, 40);
    EXPECT_GT(one.y, 30);
    text->setText("Hello\nHello");
    UiSystem::of(eng()).updateLayout();
    // Two equal lines are as wide as one. The height is held to a loose bound, since the exact
    // line height depends on the font.
    EXPECT_FLOAT_EQ(label->size().x, one.x);
    EXPECT_GT(label->size().y, one.y * 1.5f);
}

TEST_F(UiTest, ImageFillAmountStaysWithinWhole) {
    Node* c = canvas("C");
    auto* img = image(c, "Bar")->getComponent<Image>();
    // Values outside 0 to 1 are clamped, not refused: 1.7 reads back as 1 and -0.2 as 0.
    img->setFillAmount(1.7f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    img->setFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0);
}

TEST_F(UiTest, TextKeepsDistanceFieldStyleValues) {
    Node* c = canvas("C");
    auto* text = eng().createNode("T", c)->addComponent<Text>();
    Text::Style s;
    s.outlineColor = {1, 0, 0, 1};
    s.outlineWidth = 0.25f;
    s.faceDilate = 0.3f;
    s.outlineSoftness = 0.1f;
    s.characterSpacing = 4;
    s.faceTexture = "Img/fontstyle/2";
    text->setStyle(s);
    text->setFaceColor({0, 1, 0, 1});
    // Compared after the face colour was set, so that colour is kept apart from the style and
    // leaves it unchanged.
    EXPECT_EQ(text->style(), s);
    EXPECT_EQ(text->color(), (Color{0, 1, 0, 1}));
    // Drawn simply: the outline as a stroke, a strong dilation as bold.
    const TextRequest r = text->request(100, 40);
    // Only the presence of a stroke is checked, so the scale from outline width to pixels may
    // change freely. A dilation of 0.3 must count as strong enough for bold.
    EXPECT_GT(r.outlinePx, 0);
    EXPECT_TRUE(r.bold);
}
