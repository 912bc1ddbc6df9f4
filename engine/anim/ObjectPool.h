#pragma once
// An object pool for repeated effects: spawn hands out an active object
// (growing the pool when none is spare), despawn takes it back at once,
// inactive, under the pool's node. Objects come from a template or a factory.
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {

// Components of pooled objects that want to know when they are lent and returned.
class Poolable {
public:
    virtual ~Poolable() = default;
    virtual void onSpawn() {}
    virtual void onDespawn() {}
};

class ObjectPool : public Component {
public:
    std::string templatePath;
    // Builds one object under the given parent; used instead of the template when set.
    std::function<Node*(Node* parent)> factory;
    int preload = 0;

    void awake() override;

    // An active object under the parent (the pool's own node when null); null only
    // when neither the template nor the factory can make one.
    Node* spawn(Node* parent = nullptr);
    // Takes the object back; one the pool did not lend is left alone (and reported).
    void despawn(Node* object);
    void despawnAll();

    std::size_t spawnedCount() const;
    std::size_t despawnedCount() const;

private:
    Node* make();
    void prune();
    std::vector<Weak<Node>> lent_;
    std::vector<Weak<Node>> spare_;
};

}  // namespace engine
