// The engine's components as templates name them, with the fields each reads.
#include <algorithm>
#include <array>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/anim/CameraShake.h"
#include "engine/anim/ObjectPool.h"
#include "engine/render/LineRenderer.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/AnimatorStateTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The fields shared by everything drawn. The graphic's present values serve as fallbacks, so a
// field the template leaves out changes nothing.
void graphicFields(Graphic& g, const TemplateFields& f) {
    g.setColor(f.getColor("color", g.color()));
    g.raycastTarget = f.getBool("raycastTarget", g.raycastTarget);
}

// Serves both text names: Text passes false for distanceField and TextMeshPro passes true, and all
// the other fields are read alike.
Component* makeText(Node& n, const TemplateFields& f, bool distanceField) {
    auto* t = n.addComponent<ui::Text>();
    t->distanceField = distanceField;
    graphicFields(*t, f);
    t->setText(f.getString("text"));
    t->setFont(f.getString("font", ui::Text::kDefaultFont));
    t->setFontSize(f.getFloat("fontSize", t->fontSize()));
    t->setAlignment(f.getAnchor("alignment", t->alignment()));
    t->setWrap(f.getBool("wrap", t->wrap()));
    t->setLineSpacing(f.getFloat("lineSpacing", t->lineSpacing()));
    // The style is copied, changed and set back whole. A template that gives just outlineWidth
    // therefore keeps the other style values the text already had.
    ui::Text::Style s = t->style();
    s.outlineColor = f.getColor("outlineColor", s.outlineColor);
    s.outlineWidth = f.getFloat("outlineWidth", s.outlineWidth);
    s.faceDilate = f.getFloat("faceDilate", s.faceDilate);
    s.outlineSoftness = f.getFloat("outlineSoftness", s.outlineSoftness);
    s.characterSpacing = f.getFloat("characterSpacing", s.characterSpacing);
    s.faceTexture = f.getString("faceTexture", s.faceTexture);
    t->setStyle(s);
    return t;
}

// Works for a class that has these three fields, here Shadow and Outline. Their fallbacks are the
// new component's own values, so the two may differ in their defaults.
template <class T>
Component* makeShadow(Node& n, const TemplateFields& f) {
    auto* s = n.addComponent<T>();
    s->effectColor = f.getColor("effectColor", s->effectColor);
    s->effectDistance = f.getVec2("effectDistance", s->effectDistance);
    s->useGraphicAlpha = f.getBool("useGraphicAlpha", s->useGraphicAlpha);
    return s;
}

// Four numbers for the sides of a box, [left, right, top, bottom]; anything
// else is reported and ignored.
std::optional<std::array<float, 4>> sides(const TemplateFields& f, const char* key) {
    // A field left out is not an error: the caller gets nothing and keeps its own value, and no
    // report is made. This test also has to come before the lookup below, which expects the key to
    // be there.
    if (!f.has(key)) return std::nullopt;
    const auto& v = f.json()[key];
    // The array and size tests run first, so the number test sees exactly four elements. One wrong
    // element rejects the whole list: [4, 4, 8] and [4, 4, 8, "2"] are both reported, and the
    // component keeps the sides it had.
    if (!v.is_array() || v.size() != 4 || !std::all_of(v.begin(), v.end(), [](const auto& x) { return x.is_number(); })) {
        f.reportBad(key, "[left, right, top, bottom]");
        return std::nullopt;
    }
    return std::array<float, 4>{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

// Shared by the box and circle factories, which give the shape itself to the constructor and leave
// the rest to this.
void colliderFields(Collider& c, const TemplateFields& f) {
    // Template nodes wait inactive while they are built: a collider switched off
    // here is never added to the world until it is switched on.
    c.setEnabled(f.getBool("enabled", true));
    c.setTrigger(f.getBool("isTrigger", false));
    c.setOffset(f.getVec2("offset", c.offset()));
    // Changed as a copy and set back whole, so a template that gives friction alone keeps the
    // collider's present bounciness.
    PhysicsMaterial m = c.material();
    m.friction = f.getFloat("friction", m.friction);
    m.bounciness = f.getFloat("bounciness", m.bounciness);
    c.setMaterial(m);
}

}  // namespace

// Gives the registry one factory per template name. A factory adds its component to the node, then
// sets its fields; the fallback for a field left out is either a constant written here or the
// component's own value, so changing a default in a component class affects just the second kind.
// Where a field is a choice of names, the position of the name is cast straight to the enum, so
// each list must keep the order of its enum: adding or moving a value means changing both.
void registerEngineComponents(ComponentRegistry& r) {
    r.add("Canvas", [](Node& n, const TemplateFields& f) -> Component* {
        auto* c = n.addComponent<ui::Canvas>();
        // For example, World is second in the list and becomes the mode with the value 1; with no
        // mode given, 0 selects Screen.
        c->mode = static_cast<ui::Canvas::Mode>(f.getChoice("mode", {"Screen", "World", "Camera"}, 0));
        c->sortingOrder = f.getInt("sortingOrder", 0);
        c->overrideSorting = f.getBool("overrideSorting", false);
        c->screenSpaceCamera = f.getBool("screenSpaceCamera", false);
        c->planeDistance = f.getFloat("planeDistance", c->planeDistance);
        return c;
    });
    r.add("CanvasGroup", [](Node& n, const TemplateFields& f) -> Component* {
        auto* g = n.addComponent<ui::CanvasGroup>();
        // These fallbacks are constants: a group without fields is fully opaque, takes input and
        // obeys the groups above it.
        g->alpha = f.getFloat("alpha", 1);
        g->interactable = f.getBool("interactable", true);
        g->blocksRaycasts = f.getBool("blocksRaycasts", true);
        g->ignoreParentGroups = f.getBool("ignoreParentGroups", false);
        return g;
    });
    r.add("Mask", [](Node& n, const TemplateFields& f) -> Component* {
        auto* m = n.addComponent<ui::Mask>();
        m->showMaskGraphic = f.getBool("showMaskGraphic", true);
        return m;
    });
    r.add("Image", [](Node& n, const TemplateFields& f) -> Component* {
        auto* img = n.addComponent<ui::Image>();
        graphicFields(*img, f);
        img->setSprite(f.getSprite("sprite"));
        // Sliced gives 2 here. The border and the fill fields below are read whatever the type is,
        // so a template may carry them on a Simple image.
        img->type = static_cast<ui::Image::Type>(f.getChoice("imageType", {"Simple", "Filled", "Sliced"}, 0));
        // [left, right, top, bottom], as a layout's padding.
        if (auto b = sides(f, "border")) img->border = {(*b)[0], (*b)[1], (*b)[2], (*b)[3]};
        img->fillMethod = static_cast<ui::Image::FillMethod>(f.getChoice("fillMethod", {"Horizontal", "Vertical", "Radial360"}, 0));
        // A plain number, unlike the fill method, which is given by name.
        img->fillOrigin = f.getInt("fillOrigin", 0);
        img->fillClockwise = f.getBool("fillClockwise", true);
        img->setFillAmount(f.getFloat("fillAmount", 1));
        img->preserveAspect = f.getBool("preserveAspect", false);
        return img;
    });
    r.add("Text", [](Node& n, const TemplateFields& f) { return makeText(n, f, false); });
    r.add("TextMeshPro", [](Node& n, const TemplateFields& f) { return makeText(n, f, true); });
    r.add("Shadow", [](Node& n, const TemplateFields& f) { return makeShadow<ui::Shadow>(n, f); });
    r.add("Outline", [](Node& n, const TemplateFields& f) { return makeShadow<ui::Outline>(n, f); });
    r.add("Button", [](Node& n, const TemplateFields& f) -> Component* {
        auto* b = n.addComponent<ui::Button>();
        b->interactable = f.getBool("interactable", true);
        return b;
    });
    // Registered by type alone: the factory this makes adds the component and ignores the
    // template's fields, so a field given to it has no effect. CameraShake below is the same.
    r.add<ui::EventTrigger>("EventTrigger");
    r.add("GridLayoutGroup", [](Node& n, const TemplateFields& f) -> Component* {
        auto* g = n.addComponent<ui::GridLayoutGroup>();
        // The order is left, right, top, bottom. A missing or malformed list leaves the padding as
        // it was.
        if (auto p = sides(f, "padding")) g->padding = {(*p)[0], (*p)[1], (*p)[2], (*p)[3]};
        g->cellSize = f.getVec2("cellSize", g->cellSize);
        g->spacing = f.getVec2("spacing", g->spacing);
        // The corners run along the upper row and then the lower one, so LowerLeft is 2.
        g->startCorner = static_cast<ui::GridLayoutGroup::Corner>(
            f.getChoice("startCorner", {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}, 0));
        g->startAxis = static_cast<ui::GridLayoutGroup::Axis>(f.getChoice("startAxis", {"Horizontal", "Vertical"}, 0));
        g->childAlignment = f.getAnchor("childAlignment", g->childAlignment);
        g->constraint = static_cast<ui::GridLayoutGroup::Constraint>(
            f.getChoice("constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"}, 0));
        // Read whatever the constraint is, so a count may stand in a template whose constraint is
        // Flexible.
        g->constraintCount = f.getInt("constraintCount", g->constraintCount);
        return g;
    });
    r.add("ContentSizeFitter", [](Node& n, const TemplateFields& f) -> Component* {
        auto* c = n.addComponent<ui::ContentSizeFitter>();
        // The two directions are chosen separately: a template that gives verticalFit as
        // PreferredSize and nothing else gets 2 for the height and 0, Unconstrained, for the
        // width.
        c->horizontalFit = static_cast<ui::ContentSizeFitter::FitMode>(
            f.getChoice("horizontalFit", {"Unconstrained", "MinSize", "PreferredSize"}, 0));
        c->verticalFit = static_cast<ui::ContentSizeFitter::FitMode>(
            f.getChoice("verticalFit", {"Unconstrained", "MinSize", "PreferredSize"}, 0));
        return c;
    });
    r.add("ScrollRect", [](Node& n, const TemplateFields& f) -> Component* {
        auto* s = n.addComponent<ui::ScrollRect>();
        s->horizontal = f.getBool("horizontal", s->horizontal);
        s->vertical = f.getBool("vertical", s->vertical);
        s->draggable = f.getBool("draggable", s->draggable);
        // Stored as a text; the node it names is not looked up by this factory.
        s->contentPath = f.getString("content", s->contentPath);
        return s;
    });
    // Animators built from data play their states' tweens.
    installAnimatorStateTweens();
    r.add("Animator", [](Node& n, const TemplateFields& f) -> Component* {
        // Template nodes wait inactive while they are built, so awake sees these fields.
        auto* a = n.addComponent<Animator>();
        a->controllerPath = f.getString("controller");
        a->speed = f.getFloat("speed", 1);
        return a;
    });
    r.add("SkeletonAnimation", [](Node& n, const TemplateFields& f) -> Component* {
        auto* s = n.addComponent<SkeletonAnimation>();
        graphicFields(*s, f);
        // The skeleton and its first animation are noted as names here. Without a loop field the
        // starting animation repeats.
        s->skeletonPath = f.getString("skeleton");
        s->startingAnimation = f.getString("animation");
        s->startingLoop = f.getBool("loop", true);
        s->timeScale = f.getFloat("timeScale", 1);
        s->sortingOrder = f.getInt("sortingOrder", 0);
        // Called just when the template has the field; otherwise the component's own choice of
        // skin stands.
        if (f.has("skin")) s->setSkin(f.getString("skin"));
        return s;
    });
    r.add("ParticleEffect", [](Node& n, const TemplateFields& f) -> Component* {
        auto* p = n.addComponent<ParticleEffect>();
        graphicFields(*p, f);
        p->duration = f.getFloat("duration", p->duration);
        p->loop = f.getBool("loop", p->loop);
        p->playOnAwake = f.getBool("playOnAwake", p->playOnAwake);
        p->count = f.getInt("count", p->count);
        p->spread = f.getFloat("spread", p->spread);
        p->dotSize = f.getFloat("dotSize", p->dotSize);
        // The sorting order falls back to the constant 0, while the fields above keep the effect's
        // own defaults.
        p->sortingOrder = f.getInt("sortingOrder", 0);
        return p;
    });
    r.add<CameraShake>("CameraShake");
    r.add("LineRenderer", [](Node& n, const TemplateFields& f) -> Component* {
        auto* l = n.addComponent<LineRenderer>();
        // Reads the general colour and raycast flag; the colours of the two ends are separate
        // fields and keep the line's own values when left out.
        graphicFields(*l, f);
        l->startColor = f.getColor("startColor", l->startColor);
        l->endColor = f.getColor("endColor", l->endColor);
        l->width = f.getFloat("width", l->width);
        l->sortingOrder = f.getInt("sortingOrder", 0);
        // Of the drawn components registered here this is the one that reads enabled, so a
        // template can hold a line that starts switched off.
        l->setEnabled(f.getBool("enabled", true));
        return l;
    });
    r.add("ObjectPool", [](Node& n, const TemplateFields& f) -> Component* {
        auto* p = n.addComponent<ObjectPool>();
        // Notes which template to use and how many to prepare; this factory creates no copies
        // itself. With no preload given the number is 0.
        p->templatePath = f.getString("template");
        p->preload = f.getInt("preload", 0);
        return p;
    });
    r.add("SpriteRenderer", [](Node& n, const TemplateFields& f) -> Component* {
        auto* s = n.addComponent<SpriteRenderer>();
        graphicFields(*s, f);
        s->setSprite(f.getSprite("sprite"));
        // The fallback is read after the sprite has been set, so it is whatever size the renderer
        // has by then. Moving this line above setSprite could change the result.
        s->size = f.getVec2("size", s->size);
        s->flipX = f.getBool("flipX", false);
        s->flipY = f.getBool("flipY", false);
        s->sortingOrder = f.getInt("sortingOrder", 0);
        return s;
    });
    r.add("BoxCollider", [](Node& n, const TemplateFields& f) -> Component* {
        // The size goes to the constructor, so the collider has its shape before the shared fields
        // are applied. Without a size it is 1 by 1.
        auto* c = n.addComponent<BoxCollider>(f.getVec2("size", {1, 1}));
        colliderFields(*c, f);
        return c;
    });
    r.add("CircleCollider", [](Node& n, const TemplateFields& f) -> Component* {
        // The default radius of 0.5 makes a circle 1 across, as wide as the default box.
        auto* c = n.addComponent<CircleCollider>(f.getFloat("radius", 0.5f));
        colliderFields(*c, f);
        return c;
    });
    r.add("RigidBody", [](Node& n, const TemplateFields& f) -> Component* {
        auto* b = n.addComponent<RigidBody>();
        // Switched off here, it joins the world only when switched on.
        b->setEnabled(f.getBool("enabled", true));
        // Kinematic gives 1 and Static 2; a body without the field is Dynamic. The cast below
        // relies on BodyType having this order.
        const int type = f.getChoice("bodyType", {"Dynamic", "Kinematic", "Static"}, 0);
        b->setBodyType(static_cast<BodyType>(type));
        // From here on the fallbacks are the body's values as they stand after its type was set,
        // so a template needs to give just what differs.
        b->setGravityScale(f.getFloat("gravityScale", b->gravityScale()));
        b->setMass(f.getFloat("mass", b->mass()));
        b->setLinearDrag(f.getFloat("linearDrag", b->linearDrag()));
        b->setAngularDrag(f.getFloat("angularDrag", b->angularDrag()));
        b->setFreezeRotation(f.getBool("freezeRotation", b->freezeRotation()));
        b->setContinuous(f.getBool("continuous", b->continuous()));
        return b;
    });
    r.add("Camera", [](Node& n, const TemplateFields& f) -> Component* {
        auto* c = n.addComponent<Camera>();
        // Both fields fall back to the camera's own values, so an empty template entry gives a
        // camera as its class defines it.
        c->orthographicSize = f.getFloat("orthographicSize", c->orthographicSize);
        c->backgroundColor = f.getColor("backgroundColor", c->backgroundColor);
        return c;
    });
}

}  // namespace engine
