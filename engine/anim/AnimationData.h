#pragma once
// Animation data under resources/, read once per engine: animator controllers
// (states, parameters, transitions) and skeleton descriptions (clip names and
// lengths, bones, skins). Rules wait for clips to end, so their lengths are
// data, never guesses.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace engine {

struct AnimatorController {
    struct State {
        std::string name;
        float length = 1;  // seconds of one play of the state
        bool loop = false;
        nlohmann::json tween;  // the small built-in tween a state change may drive (data for the tween driver)
    };
    struct Condition {
        enum class Kind { IntEquals, IntNotEquals, IntGreater, IntLess, Trigger };
        Kind kind = Kind::IntEquals;
        std::string parameter;
        int value = 0;
    };
    struct Transition {
        std::string from;  // "Any": from every state but the target itself
        std::string to;
        std::vector<Condition> conditions;
        float exitTime = -1;  // normalized time of the source state; -1: none
    };

    std::string defaultState;
    std::map<std::string, int> parameters;
    std::vector<std::string> triggers;
    std::vector<State> states;
    std::vector<Transition> transitions;

    const State* state(std::string_view name) const;
    // Reports what is wrong (with where) and leaves it out.
    static AnimatorController fromJson(const nlohmann::json& json, const std::string& where);
};

struct SkeletonData {
    std::map<std::string, float> clips;  // name -> seconds
    std::map<std::string, Vec2> bones;   // name -> position in the skeleton's space
    std::vector<std::string> skins{"default"};
    Vec2 size{1, 1};

    static SkeletonData fromJson(const nlohmann::json& json, const std::string& where);
};

class AnimationData : public EngineSystem {
public:
    explicit AnimationData(Engine& engine) : engine_(engine) {}
    static AnimationData& of(Engine& engine);

    // Null (with a logged error) when the resource is missing or broken.
    const AnimatorController* controller(std::string_view path);
    const SkeletonData* skeleton(std::string_view path);

private:
    Engine& engine_;
    std::unordered_map<std::string, std::optional<AnimatorController>> controllers_;
    std::unordered_map<std::string, std::optional<SkeletonData>> skeletons_;
};

}  // namespace engine
