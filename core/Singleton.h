#pragma once
// The three ways the game keeps exactly one object of a kind:
//  - Singleton<T>: plain managers, built on first use of Instance().
//  - DDOLSingleton<T>: components hung on the persistent "InitGame" object.
//  - publishPersistent(): scene components that publish themselves in a
//    static slot and survive scene loads; a later copy destroys itself.
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Engine.h"

class SingletonException : public std::runtime_error {
public:
    explicit SingletonException(const std::string& message) : std::runtime_error(message) {}
};

namespace singleton_detail {
template <class T>
std::string typeName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    return name;
}

// Every built singleton registers how to drop it, so a test can start from a
// blank process state. The game itself never drops one.
void registerReset(std::function<void()> reset);
}  // namespace singleton_detail

// Drops every Singleton<T> instance; for tests only.
void ResetAllSingletonsForTests();

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance_) {
            auto* built = new T();
            instance_ = built;
            singleton_detail::registerReset([] {
                delete instance_;
                instance_ = nullptr;
            });
            // The managers' set-up runs once, after construction, with the
            // object already reachable through Instance().
            static_cast<Singleton<T>*>(built)->Init();
        }
        return *instance_;
    }
    static bool HasInstance() { return instance_ != nullptr; }

    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() {
        if (instance_)
            throw SingletonException("This " + singleton_detail::typeName<T>() + " Singleton Instance is not null !!!");
    }
    virtual void Init() {}

private:
    static inline T* instance_ = nullptr;
};

// A component manager living on the persistent "InitGame" object.
template <class T>
class DDOLSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!instance_) {
            engine::Engine& e = engine::Engine::get();
            engine::Node* host = e.find("InitGame");
            if (!host) {
                host = e.createNode("InitGame");
                e.keepAcrossLoads(host);
            }
            instance_ = host->addComponent<T>();
        }
        return instance_.get();
    }

    void onApplicationQuit() override { instance_ = nullptr; }

private:
    static inline engine::Weak<T> instance_;
};

// Publishes `self` in `slot` and keeps its node across scene loads, unless the
// slot already holds another live component: then `self`'s node is destroyed.
// Returns true when `self` is (now) the published one.
template <class T>
bool publishPersistent(T* self, engine::Weak<T>& slot) {
    if (!slot) {
        self->engine().keepAcrossLoads(&self->node());
        slot = self;
        return true;
    }
    if (slot.get() != self) {
        self->engine().destroy(&self->node());
        return false;
    }
    return true;
}
