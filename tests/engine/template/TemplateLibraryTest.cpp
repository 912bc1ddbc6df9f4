/*
 * Checks that UI panels and physics content described as JSON become live node trees: paths
 * resolve, fields reach their components, behaviours wake at the right moment, and bad input is
 * logged while the rest is still built. Templates come either by path, such as
 * Prefabs/Test/CheckPanel, or as JSON parsed in the test and passed with a label that the error
 * messages repeat. A probe behaviour records what it finds on waking in static members, which the
 * fixture clears before each test. The log checks depend on a recorder created before the call
 * that should complain.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TemplateCheck.h"

using namespace engine;

namespace {

// What a panel's behaviour sees when it wakes: its widgets, already there.
class TemplateProbe : public Component {
public:
    // Static because the template creates the probe and the test has no instance to ask. The
    // values outlive a test, so SetUp has to reset them.
    static inline bool titleSeenOnAwake = false;
    static inline int awakes = 0;
    void awake() override {
        ++awakes;
        // The path starts below the node that owns the probe, so a template that expects a true
        // result needs Panel/Top/Title under its root.
        Node* title = node().find("Panel/Top/Title");
        titleSeenOnAwake = title && title->getComponent<ui::Text>() != nullptr;
    }
};

class TemplateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The registry is global and must know the name before a template naming this behaviour is
        // instantiated. SetUp repeats this for each test, so add has to accept a name it already
        // holds.
        ComponentRegistry::global().add<TemplateProbe>("TemplateProbe");
        TemplateProbe::titleSeenOnAwake = false;
        TemplateProbe::awakes = 0;
    }
    TemplateLibrary& templates() { return TemplateLibrary::of(eng()); }
};

}  // namespace

TEST_F(TemplateTest, InstantiatedTemplateResolvesItsPaths) {
    Node* parent = eng().createNode("Root");
    Node* panel = templates().instantiate("Prefabs/Test/CheckPanel", parent);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), parent);
    EXPECT_EQ(panel->name(), "CheckPanel");

    Node* btn = panel->find("Panel/Top/Btn (1)");
    ASSERT_NE(btn, nullptr);
    EXPECT_NE(btn->getComponent<ui::Button>(), nullptr);
    EXPECT_EQ(btn->localPosition(), (Vec3{380, 0, 0}));  // placed and renamed by the panel
    EXPECT_NE(panel->find("Panel/Top/Btn (1)/Label"), nullptr);
    EXPECT_EQ(panel->find("Panel/Top/Btn (1)/Label")->getComponent<ui::Text>()->text(), "Close");

    Node* p = panel->find("Panel");
    EXPECT_EQ(p->localPosition(), (Vec3{0, 100, 0}));
    EXPECT_EQ(p->localScale(), (Vec3{0.9f, 0.9f, 1}));
    EXPECT_EQ(p->size(), (Vec2{900, 1200}));
    EXPECT_EQ(p->getComponent<ui::Image>()->sprite().path, "Img/Test/panel_bg");
    // A path also finds inactive nodes, so code can reach widgets that start hidden.
    EXPECT_FALSE(panel->find("Panel/Hidden")->activeSelf());
    EXPECT_FALSE(panel->find("Panel/List/Item (2)")->activeSelf());
    EXPECT_EQ(panel->getComponent<ui::Canvas>()->sortingOrder, 5);

    auto* title = panel->find("Panel/Top/Title")->getComponent<ui::Text>();
    EXPECT_TRUE(title->distanceField);
    EXPECT_EQ(title->font(), "European SDF");
    EXPECT_FLOAT_EQ(title->style().outlineWidth, 0.2f);
    EXPECT_FLOAT_EQ(title->style().characterSpacing, 2);
    EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);

    // The behaviour named in the template is there, and woke once with its children in place.
    EXPECT_NE(panel->getComponent<TemplateProbe>(), nullptr);
    EXPECT_EQ(TemplateProbe::awakes, 1);
    EXPECT_TRUE(TemplateProbe::titleSeenOnAwake);

    // Two of the same name: a path finds the first.
    EXPECT_EQ(panel->find("Panel/List/Item"), panel->find("Panel/List")->child(0));
}

TEST_F(TemplateTest, TemplateCheckReportsMissingPathsAndComponents) {
    // An empty path means the template's root, and an empty component name asks just for the node.
    // The first six rows are met; the last three fail.
    const std::vector<testsupport::BoundWidget> binding = {
        {"", "Canvas"},
        {"Panel", "Image"},
        {"Panel/Top/Title", "TextMeshPro"},
        {"Panel/Top/Btn (1)", "Button"},
        {"Panel/Top/Btn (1)/Label", "Text"},
        {"Panel/List", "GridLayoutGroup"},
        {"Panel/Top/Btn (2)", "Button"},
        {"Panel/Top/Title", "Button"},
        {"Panel/Bottom", ""},
    };
    // A missing node is reported by its path alone, a missing component as "path: component", both
    // in the order of the rows.
    EXPECT_EQ(testsupport::missingTemplateWidgets(eng(), "Prefabs/Test/CheckPanel", binding),
              (std::vector<std::string>{"Panel/Top/Btn (2)", "Panel/Top/Title: Button", "Panel/Bottom"}));

    LogRecorder log;
    // A template that can't be loaded gives one entry in all, not one for each of the nine rows.
    EXPECT_EQ(testsupport::missingTemplateWidgets(eng(), "Prefabs/Test/NoSuchPanel", binding).size(), 1u);
}

TEST_F(TemplateTest, MissingTemplateGivesNothingAndSaysWhich) {
    LogRecorder log;
    EXPECT_EQ(templates().instantiate("Prefabs/Test/NoSuchPanel"), nullptr);
    EXPECT_TRUE(log.contains(LogKind::Error, "Prefabs/Test/NoSuchPanel"));
    // A path that climbs out with ".." also gives null.
    EXPECT_EQ(templates().instantiate("../outside"), nullptr);
}

TEST_F(TemplateTest, BadFieldsAndUnknownClassesAreReportedAndSkipped) {
    // Bad values sit next to good ones on purpose: a bad field must not cost its component, nor a
    // bad component its node. The number 42 stands where a child object belongs.
    const auto tree = nlohmann::json::parse(R"({
        "name": "Broken", "size": "wide",
        "components": [{"type": "Canvas"}, {"type": "NoSuchWidget"}, {"noType": 1},
                       {"type": "CanvasGroup", "alpha": "half"}],
        "children": [{"name": "Img", "position": [1, 2],
                      "components": [{"type": "Image", "color": "#GG0000", "fillAmount": 0.5,
                                      "imageType": "Tiled", "border": [1, 2]}]},
                     42]
    })");
    LogRecorder log;
    Node* n = templates().instantiate(tree, nullptr, "inline");
    ASSERT_NE(n, nullptr);
    // The rejected "wide" leaves the node at its default size; alpha, color, imageType and border
    // below fall back in the same way.
    EXPECT_EQ(n->size(), (Vec2{100, 100}));
    EXPECT_FLOAT_EQ(n->getComponent<ui::CanvasGroup>()->alpha, 1);
    auto* img = n->find("Img")->getComponent<ui::Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->color(), (Color{1, 1, 1, 1}));
    // The valid field between the rejected ones is still applied.
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    EXPECT_EQ(img->type, ui::Image::Type::Simple);
    EXPECT_TRUE(log.contains(LogKind::Error, "NoSuchWidget"));
    // A message is made of the label given to instantiate, the node, the component in brackets and
    // the quoted field. Faults of the top node are listed under "(root)".
    EXPECT_TRUE(log.contains(LogKind::Error, "inline: Img (Image): \"color\""));
    EXPECT_TRUE(log.contains(LogKind::Error, "inline: Img (Image): \"border\""));
    EXPECT_FLOAT_EQ(img->border.left, 0);
    EXPECT_TRUE(log.contains(LogKind::Error, "inline: (root)"));
    EXPECT_GE(log.count(LogKind::Error), 6u);
}

TEST_F(TemplateTest, TemplateThatPlacesItselfStopsNesting) {
    const auto tree = nlohmann::json::parse(R"({"name": "Loop", "children": [{"template": "Prefabs/Test/SelfPlacing"}]})");
    LogRecorder log;
    Node* n = templates().instantiate(tree, nullptr, "inline");
    // The outer tree survives; the endless nesting inside it ends in an error that names the
    // template.
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(log.contains(LogKind::Error, "Prefabs/Test/SelfPlacing"));
}

TEST_F(TemplateTest, InactiveTemplateWakesWhenShown) {
    // The nested names repeat the path the probe looks up, so a true titleSeenOnAwake shows that
    // the children existed before the delayed awake.
    const auto tree = nlohmann::json::parse(R"({"name": "Later", "active": false, "behaviour": "TemplateProbe",
        "children": [{"name": "Panel", "children": [{"name": "Top", "children": [
            {"name": "Title", "components": [{"type": "Text"}]}]}]}]})");
    Node* n = templates().instantiate(tree, nullptr, "inline");
    // Building an inactive tree must not wake its behaviours; the first setActive(true) does.
    EXPECT_EQ(TemplateProbe::awakes, 0);
    n->setActive(true);
    EXPECT_EQ(TemplateProbe::awakes, 1);
    EXPECT_TRUE(TemplateProbe::titleSeenOnAwake);
}

TEST_F(TemplateTest, GridInTemplateLaysOutItsItems) {
    Node* panel = templates().instantiate("Prefabs/Test/CheckPanel");
    // No frame is stepped here, so the layout has to be run by hand before positions are read.
    ui::UiSystem::of(eng()).updateLayout();
    Node* list = panel->find("Panel/List");
    // Three columns of 200: the two active items side by side from the upper left.
    EXPECT_EQ(list->child(0)->localPosition(), (Vec3{-300, 150, 0}));
    EXPECT_EQ(list->child(1)->localPosition(), (Vec3{-100, 150, 0}));
}

namespace {

TEST_F(TemplateTest, PhysicsContentComesWithItsLayerAndTag) {
    const auto tree = nlohmann::json::parse(R"({
        "name": "Bucket", "layer": 13, "tag": "bucket", "position": [0, -5, 0],
        "components": [{"type": "BoxCollider", "size": [1.5, 1.6], "offset": [0, -0.55],
                        "bounciness": 0.3, "friction": 0.1}],
        "children": [{"name": "Sensor", "components": [{"type": "CircleCollider", "radius": 0.25,
                                                        "isTrigger": true}]},
                     {"name": "Plain"}]
    })");
    Node* n = templates().instantiate(tree, nullptr, "inline");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->layer(), 13);
    EXPECT_TRUE(n->compareTag("bucket"));
    auto* box = n->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), (Vec2{1.5f, 1.6f}));
    EXPECT_EQ(box->offset(), (Vec2{0, -0.55f}));
    EXPECT_FALSE(box->isTrigger());
    // PhysicsMaterial takes friction first and bounciness second, the reverse of the order in the
    // JSON.
    EXPECT_EQ(box->material(), (PhysicsMaterial{0.1f, 0.3f}));
    auto* circle = n->find("Sensor")->getComponent<CircleCollider>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius(), 0.25f);
    EXPECT_TRUE(circle->isTrigger());
    // Nodes that say nothing keep the defaults.
    EXPECT_EQ(n->find("Plain")->layer(), 0);
    EXPECT_TRUE(n->find("Plain")->compareTag("Untagged"));
    // The collider is where the point test looks for it: the box reaches down from its offset.
    EXPECT_EQ(PhysicsWorld::of(eng()).overlapPoint({0, -6.2f}), box);
    // The box centre is at -5 - 0.55 = -5.55 and its half height is 0.8, so it spans -6.35 to
    // -4.75. Without the offset, -6.2 would miss; with its sign flipped, -4.1 would hit.
    EXPECT_EQ(PhysicsWorld::of(eng()).overlapPoint({0, -4.1f}), nullptr);
}

}  // namespace
