/*
 * Implements the node tree and the life of the components on it. A parent owns its children and a
 * node owns its components, while the engine holds the roots, the component registry and the
 * routines. Changes of activity flow down the tree through refreshActive, which sends each
 * component its enable or disable step. World positions are not stored: they are worked out by
 * walking the parent chain, so moving a node moves everything beneath it.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

// ---------------------------------------------------------------- Component

Component::~Component() {
    // A component that was never attached has no node, and so nothing to unregister.
    if (node_ && node_->engine_) {
        node_->engine_->unregisterComponent(this);
        if (routineCount_ > 0) node_->engine_->routines().stopAll(*this);
    }
}

Engine& Component::engine() const { return node_->engine(); }

const std::string& Component::name() const { return node_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive node only the flag changes, and no step runs.
    if (!node_ || !node_->activeInHierarchy() || destroyed_) return;
    if (on) {
        node_->engine_->awakeAndEnable(this);
    } else if (enabledCalled_) {
        // Cleared before onDisable runs, so that if the step also deactivates the node,
        // refreshActive does not deliver onDisable a second time.
        enabledCalled_ = false;
        onDisable();
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!node_ || !node_->activeInHierarchy() || destroyed_) {
        Log::error("Routine not started: \"", node_ ? node_->name() : std::string("?"), "\" is inactive");
        return {};  // the coroutine is dropped unrun
    }
    ++routineCount_;
    return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) { engine().routines().stop(handle); }

void Component::stopAllRoutines() {
    if (routineCount_ > 0) engine().routines().stopAll(*this);
}

// ---------------------------------------------------------------- Node

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Components go first, while the children are still there to be looked at.
    components_.clear();
    children_.clear();
}

std::string Node::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

Node* Node::child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

std::vector<Node*> Node::children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int Node::siblingIndex() const {
    if (!parent_) {
        // A root's index is its place in the engine's root list, or 0 if it is not found there.
        auto roots = engine_->roots();
        auto it = std::find(roots.begin(), roots.end(), this);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    const auto& list = parent_->children_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // Ownership moves out before the erase, which would otherwise destroy this node.
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    // The limit is the size after removal, so the largest index means the end. With three
    // children, setAsLastSibling asks for 1 << 30, is clamped to 2 and lands behind the other two.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void Node::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Node::setAsFirstSibling() { setSiblingIndex(0); }

Node* Node::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroyed_) return c.get();
    return nullptr;
}

// Takes one name per round: "Panel/Btn" looks up "Panel", then "Btn" beneath it. A missing name
// ends the walk with null. An empty part is looked up as an empty name, so an empty path does not
// mean this node.
Node* Node::find(std::string_view path) const {
    const Node* at = this;
    std::size_t start = 0;
    while (at) {
        const std::size_t slash = path.find('/', start);
        const auto part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        at = at->findChild(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(at);
}

Node* Node::findDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name && !c->destroyed_) return c.get();
        if (Node* found = c->findDeep(name)) return found;
    }
    return nullptr;
}

// Starts at the parent, so a node is not a child of itself; setParent tests that case separately.
bool Node::isChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // If this node's effective state is unchanged, nothing below it changes either, and the whole
    // subtree is skipped.
    if (now == activeInHierarchy_) return;
    // Set before the steps run, so that they already see the new state.
    activeInHierarchy_ = now;
    // Snapshot: a step may add or remove components.
    std::vector<Component*> list;
    list.reserve(components_.size());
    for (auto& c : components_) list.push_back(c.get());
    for (Component* c : list) {
        if (c->destroyed_) continue;
        if (now) {
            engine_->awakeAndEnable(c);
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            // As on the phone engine, hiding an object ends the routines it hosts.
            c->stopAllRoutines();
        }
    }
    // Reads the member again rather than now, because a step above may have switched this node
    // meanwhile.
    for (Node* ch : children()) ch->refreshActive(activeInHierarchy_);
}

void Node::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The node link is set before registering and awakening, since the component's steps may use
    // node() and engine().
    c->node_ = this;
    c->createdFrame_ = engine_->frameCount();
    components_.push_back(std::move(component));
    engine_->registerComponent(c);
    if (activeInHierarchy_) engine_->awakeAndEnable(c);
}

void Node::detachFromParent(std::unique_ptr<Node>& out) {
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            out = std::move(*it);
            list.erase(it);
        }
        parent_ = nullptr;
    } else {
        out = engine_->takeRoot(this);
    }
}

void Node::setParent(Node* parent, bool keepWorld) {
    // Refuses a move under itself or a descendant, which would cut the subtree off into an
    // ownership cycle.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
    // Must be read before detaching, while the old parent chain still applies.
    const Vec3 world = position();
    std::unique_ptr<Node> self;
    detachFromParent(self);
    if (!self) return;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        engine_->addRoot(std::move(self));
    }
    if (keepWorld) setPosition(world);
    // Comes last, so steps triggered by the new parent's activity see the final place and
    // position.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

namespace {
// Scales, then rotates, then translates. With scale 2, rotation 90 and position (5, 0), the point
// (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 applyLocal(const Node& n, Vec3 p) {
    const Vec3 s = n.localScale();
    const float rad = n.localRotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), si = std::sin(rad);
    const float x = p.x * s.x, y = p.y * s.y;
    return Vec3(x * c - y * si, x * si + y * c, p.z * s.z) + n.localPosition();
}

// Undoes applyLocal in reverse order: (5, 2) from that example goes to (0, 2), (2, 0) and back to
// (1, 0). An axis with zero scale cannot be inverted and yields 0 instead of a division by zero.
Vec3 inverseLocal(const Node& n, Vec3 p) {
    const Vec3 s = n.localScale();
    const float rad = -n.localRotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), si = std::sin(rad);
    const Vec3 d = p - n.localPosition();
    const float x = d.x * c - d.y * si, y = d.x * si + d.y * c;
    auto div = [](float v, float by) { return by == 0 ? 0 : v / by; };
    return {div(x, s.x), div(y, s.y), div(d.z, s.z)};
}
}  // namespace

Vec3 Node::transformPoint(Vec3 local) const {
    const Vec3 p = applyLocal(*this, local);
    return parent_ ? parent_->transformPoint(p) : p;
}

// Recurses to the root first and unwinds downwards, the opposite order to transformPoint.
Vec3 Node::inverseTransformPoint(Vec3 world) const {
    const Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    return inverseLocal(*this, p);
}

// The local position is expressed in the parent's space, so this node's own scale and rotation
// play no part.
Vec3 Node::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Node::setPosition(Vec3 world) { localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world; }

// Multiplies scales axis by axis and ignores rotation, so it is not exact where a rotated node
// sits under an unevenly scaled parent.
Vec3 Node::lossyScale() const {
    Vec3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_) {
        const Vec3 p = n->localScale_;
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

// The sum is not wrapped: 350 under 20 gives 370.
float Node::rotation() const {
    float r = localRotation_;
    for (const Node* n = parent_; n; n = n->parent_) r += n->localRotation_;
    return r;
}

}  // namespace engine
