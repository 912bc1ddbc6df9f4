/*
 * Keeps weak references to its nodes in two lists, lent and spare, and moves a node between them
 * as it is spawned and despawned. Nodes destroyed elsewhere leave dead references behind, which
 * prune drops before spawn or despawnAll uses the lists. Nothing here destroys a node, so the pool
 * does not shrink by itself.
 */
#include "engine/anim/ObjectPool.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"

namespace engine {

namespace {
template <class F>
void forPoolables(Node& node, F&& f) {
    for (auto* p : node.getComponentsInChildren<Poolable>(true)) f(*p);
}
}  // namespace

void ObjectPool::awake() {
    for (int i = 0; i < preload; ++i)
        if (Node* n = make()) {
            n->setActive(false);
            spare_.push_back(n);
        }
}

Node* ObjectPool::make() {
    Node* n = nullptr;
    // A factory that returns null is not followed by a try of the template.
    if (factory) n = factory(&node());
    else if (!templatePath.empty()) n = TemplateLibrary::of(engine()).instantiate(templatePath, &node());
    if (!n) Log::error("ObjectPool: ", node().path(), " cannot make an object (template \"", templatePath, "\")");
    return n;
}

void ObjectPool::prune() {
    auto dead = [](const Weak<Node>& w) { return !w || w->pendingDestroy(); };
    lent_.erase(std::remove_if(lent_.begin(), lent_.end(), dead), lent_.end());
    spare_.erase(std::remove_if(spare_.begin(), spare_.end(), dead), spare_.end());
}

Node* ObjectPool::spawn(Node* parent) {
    // Otherwise back() could be a dead reference, and spawn would return null although make()
    // could still build a node.
    prune();
    Node* n = nullptr;
    if (!spare_.empty()) {
        n = spare_.back().get();
        spare_.pop_back();
    } else {
        n = make();
    }
    if (!n) return nullptr;
    Node* target = parent ? parent : &node();
    if (n->parent() != target) n->setParent(target, false);
    n->setActive(true);
    lent_.push_back(n);
    // The node is already active and lent here, so an onSpawn handler may hand it straight back.
    forPoolables(*n, [](Poolable& p) { p.onSpawn(); });
    return n;
}

void ObjectPool::despawn(Node* object) {
    if (!object) return;
    auto it = std::find_if(lent_.begin(), lent_.end(), [object](const Weak<Node>& w) { return w == object; });
    if (it == lent_.end()) {
        Log::warning("ObjectPool: ", node().path(), " was handed back \"", object->name(), "\", which it did not lend");
        return;
    }
    // Off the list before onDespawn runs, so a nested despawn of the same node is refused instead
    // of making it spare twice.
    lent_.erase(it);
    forPoolables(*object, [](Poolable& p) { p.onDespawn(); });
    object->setActive(false);
    if (object->parent() != &node()) object->setParent(&node(), false);
    spare_.push_back(object);
}

void ObjectPool::despawnAll() {
    prune();
    // A copy, since despawn erases from lent_ while the loop runs.
    const auto lent = lent_;
    for (const auto& w : lent)
        if (Node* n = w.get()) despawn(n);
}

std::size_t ObjectPool::spawnedCount() const {
    return static_cast<std::size_t>(std::count_if(lent_.begin(), lent_.end(), [](const Weak<Node>& w) { return bool(w); }));
}

std::size_t ObjectPool::despawnedCount() const {
    return static_cast<std::size_t>(std::count_if(spare_.begin(), spare_.end(), [](const Weak<Node>& w) { return bool(w); }));
}

}  // namespace engine
