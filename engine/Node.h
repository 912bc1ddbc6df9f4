#pragma once
// Nodes and components: the object model every screen object stands on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Engine;
class Node;
class SceneWalker;
class Routine;
class RoutineHandle;

// A component lives on one node. Behaviours override the steps they need;
// a subclass's step replaces its base's step (the base is not called for you).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& node() const { return *node_; }
    Engine& engine() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its node active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isStarted() const { return started_; }

    // Routines hosted here die with this component.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // A type test asked of every component each frame (is this a text's
    // shadow?). Nearly all answers are no, and a component's class never
    // changes: a no is remembered and the cast not made again. Each tested
    // class keeps one of the CastMemo slots.
    enum CastMemo : std::uint8_t { kMemoShadow, kMemoTextColorEffect, kMemoSlots };
    template <class T>
    const T* castOnce(CastMemo slot) const {
        const auto bit = static_cast<std::uint8_t>(1u << slot);
        if (castNot_ & bit) return nullptr;
        const T* t = dynamic_cast<const T*>(this);
        if (!t) castNot_ |= bit;
        return t;
    }

    // Steps, called by the frame loop.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    // A class that does not define a step reaches these: the frame loop then
    // stops calling that step on it (most components are widgets with none).
    // So a step that defines its own never calls these base ones.
    virtual void update(float /*dt*/) { noUpdate_ = true; }
    virtual void lateUpdate(float /*dt*/) { noLateUpdate_ = true; }
    virtual void fixedUpdate(float /*dt*/) { noFixedUpdate_ = true; }
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

private:
    friend class Node;
    friend class Engine;
    friend class SceneWalker;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // onEnable delivered and onDisable not yet
    bool destroyed_ = false;
    std::uint64_t createdFrame_ = 0;
    std::size_t slot_ = SIZE_MAX;  // index in the engine's component list
    int routineCount_ = 0;
    // What the drawing walk found this component to be (a graphic, a canvas
    // piece or neither), worked out on its first walk: its class never changes.
    std::uint8_t walkRole_ = 0;
    mutable std::uint8_t castNot_ = 0;
    bool noUpdate_ = false, noLateUpdate_ = false, noFixedUpdate_ = false;
};

using Behaviour = Component;

class Node : public Object {
public:
    explicit Node(std::string name);
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::string path() const;  // "Root/Panel/Btn"

    // Hierarchy. A node without a parent is a root of its scene (or of the kept set).
    Node* parent() const { return parent_; }
    // Moves this node (and ownership) under a new parent, at the end of its child list.
    // As on the phone engine, the world position is kept unless keepWorld is false.
    void setParent(Node* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // Children in order, as a snapshot safe to walk while the tree changes.
    std::vector<Node*> children() const;
    // Direct child by name, or a path of names joined by "/".
    Node* find(std::string_view path) const;
    Node* findChild(std::string_view name) const;
    // Depth-first search of all descendants by name (inactive ones included).
    Node* findDeep(std::string_view name) const;
    bool isChildOf(const Node* ancestor) const;

    // Physics layer (0 to 31) and tag, kept on every node as the phone engine does.
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer >= 0 && layer < 32 ? layer : 0; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Transform: local position (x, y, z), scale, rotation about z in degrees, rect size.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;  // world z rotation
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Scene membership.
    bool keptAcrossLoads() const { return kept_; }
    bool pendingDestroy() const { return pendingDestroy_; }

    Engine& engine() const { return *engine_; }

private:
    friend class Engine;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void detachFromParent(std::unique_ptr<Node>& out);
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_)
            for (auto& c : components_)
                if (!c->destroyed_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }

    Engine* engine_ = nullptr;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool kept_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    Vec2 size_{100, 100};
    int layer_ = 0;
    std::string tag_ = "Untagged";
};

}  // namespace engine
