/*
 * Parses animator controllers and skeleton descriptions from JSON and caches them by resource
 * path, one cache per engine. The parsers are tolerant: a malformed entry is dropped or leaves its
 * default, and the rest still loads. The accessors parse on the first request and afterwards
 * answer from their maps. They hand out pointers into those maps, which an Animator keeps for as
 * long as it uses the controller.
 */
#include "engine/anim/AnimationData.h"

#include "engine/Log.h"

namespace engine {

// Linear search, so the first of two states with the same name wins. The pointer aims into the
// states vector and is valid only until that vector changes.
const AnimatorController::State* AnimatorController::state(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

AnimatorController AnimatorController::fromJson(const nlohmann::json& json, const std::string& where) {
    AnimatorController c;
    if (!json.is_object()) {
        Log::error("Animator: \"", where, "\" is not a controller (a JSON object)");
        return c;
    }
    if (auto it = json.find("parameters"); it != json.end() && it->is_object())
        for (auto p = it->begin(); p != it->end(); ++p) {
            // The JSON library types 2.0 as a floating-point number, so it is refused here
            // although its value is whole.
            if (p->is_number_integer()) c.parameters[p.key()] = p->get<int>();
            else Log::error("Animator: ", where, ": parameter \"", p.key(), "\" should be a whole number");
        }
    if (auto it = json.find("triggers"); it != json.end() && it->is_array())
        for (const auto& t : *it)
            if (t.is_string()) c.triggers.push_back(t.get<std::string>());
    if (auto it = json.find("states"); it != json.end() && it->is_array())
        for (const auto& s : *it) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                Log::error("Animator: ", where, ": a state without a name is left out");
                continue;
            }
            State st;
            st.name = s["name"].get<std::string>();
            // A negative length becomes 0, which Animator::normalizedTime handles apart to avoid
            // dividing by it. A missing or non-numeric length keeps the default of one second.
            if (s.contains("length") && s["length"].is_number()) st.length = std::max(0.0f, s["length"].get<float>());
            if (s.contains("loop") && s["loop"].is_boolean()) st.loop = s["loop"].get<bool>();
            if (s.contains("tween")) st.tween = s["tween"];
            c.states.push_back(std::move(st));
        }
    // The first state listed is the default unless the file names one. This has to follow the
    // reading of the states, as does the check of transition targets below.
    c.defaultState = c.states.empty() ? std::string() : c.states.front().name;
    if (auto it = json.find("defaultState"); it != json.end() && it->is_string()) c.defaultState = it->get<std::string>();
    if (auto it = json.find("transitions"); it != json.end() && it->is_array())
        for (const auto& t : *it) {
            if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
                Log::error("Animator: ", where, ": a transition without a target state is left out");
                continue;
            }
            Transition tr;
            // A transition that names no source counts as one from "Any".
            tr.from = t.contains("from") && t["from"].is_string() ? t["from"].get<std::string>() : std::string("Any");
            tr.to = t["to"].get<std::string>();
            if (t.contains("exitTime") && t["exitTime"].is_number()) tr.exitTime = t["exitTime"].get<float>();
            // The "trigger" shorthand becomes an ordinary condition next to those from "when", and
            // all of them must hold together.
            if (t.contains("trigger") && t["trigger"].is_string())
                tr.conditions.push_back({Condition::Kind::Trigger, t["trigger"].get<std::string>(), 0});
            if (auto w = t.find("when"); w != t.end() && w->is_array())
                for (const auto& cond : *w) {
                    if (!cond.is_object() || !cond.contains("int") || !cond["int"].is_string()) continue;
                    Condition cd;
                    cd.parameter = cond["int"].get<std::string>();
                    // The table's order decides when one entry carries several tests: with
                    // "equals": 3 and "less": 5 only IntEquals 3 is kept. A range therefore needs
                    // two entries in "when", one with "greater" and one with "less".
                    static const std::pair<const char*, Condition::Kind> kTests[] = {
                        {"equals", Condition::Kind::IntEquals},
                        {"notEquals", Condition::Kind::IntNotEquals},
                        {"greater", Condition::Kind::IntGreater},
                        {"less", Condition::Kind::IntLess}};
                    bool known = false;
                    for (const auto& [key, kind] : kTests)
                        if (cond.contains(key) && cond[key].is_number_integer()) {
                            cd.kind = kind;
                            cd.value = cond[key].get<int>();
                            known = true;
                            break;
                        }
                    if (known) tr.conditions.push_back(cd);
                    else Log::error("Animator: ", where, ": a condition on \"", cd.parameter, "\" has no test");
                }
            // Dropping unknown targets here means that a transition can only lead to a state the
            // controller has, so Animator::update enters its target without looking it up first.
            if (!c.state(tr.to)) {
                Log::error("Animator: ", where, ": a transition leads to the unknown state \"", tr.to, "\"");
                continue;
            }
            c.transitions.push_back(std::move(tr));
        }
    return c;
}

SkeletonData SkeletonData::fromJson(const nlohmann::json& json, const std::string& where) {
    SkeletonData d;
    if (!json.is_object()) {
        Log::error("Skeleton: \"", where, "\" is not a skeleton description");
        return d;
    }
    if (auto it = json.find("clips"); it != json.end() && it->is_object())
        for (auto c = it->begin(); c != it->end(); ++c) {
            // The type test must come first, because get<float> throws on a value such as a
            // string. A length of 0 is accepted, a negative one is not.
            if (c->is_number() && c->get<float>() >= 0) d.clips[c.key()] = c->get<float>();
            else Log::error("Skeleton: ", where, ": clip \"", c.key(), "\" needs a length in seconds");
        }
    if (auto it = json.find("bones"); it != json.end() && it->is_object())
        for (auto b = it->begin(); b != it->end(); ++b) {
            if (b->is_array() && b->size() == 2 && (*b)[0].is_number() && (*b)[1].is_number())
                d.bones[b.key()] = {(*b)[0].get<float>(), (*b)[1].get<float>()};
            else Log::error("Skeleton: ", where, ": bone \"", b.key(), "\" needs a position [x, y]");
        }
    if (auto it = json.find("skins"); it != json.end() && it->is_array()) {
        // The built-in "default" skin gives way only when the file has a skins array. If that
        // array yields no names the default is put back, so the list is never empty after parsing.
        d.skins.clear();
        for (const auto& s : *it)
            if (s.is_string()) d.skins.push_back(s.get<std::string>());
        if (d.skins.empty()) d.skins.push_back("default");
    }
    // The size is taken as a whole pair or not at all; otherwise it stays 1 by 1.
    if (auto it = json.find("size"); it != json.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
                                     (*it)[1].is_number())
        d.size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return d;
}

AnimationData& AnimationData::of(Engine& engine) {
    if (auto* existing = engine.system<AnimationData>()) return *existing;
    return engine.addSystem<AnimationData>(engine);
}

// A failed load is stored too, as an empty optional, so a missing resource is tried once per
// engine and later calls return null without loading again. Entries are never erased, and an
// unordered_map keeps its elements in place when it grows, so a returned pointer stays good for
// the life of this AnimationData.
const AnimatorController* AnimationData::controller(std::string_view path) {
    const std::string key(path);
    auto it = controllers_.find(key);
    if (it == controllers_.end()) {
        std::optional<AnimatorController> c;
        if (auto json = engine_.resources().loadJson(path)) c = AnimatorController::fromJson(*json, key);
        it = controllers_.emplace(key, std::move(c)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Caches like controller, failed loads included, but in a map of its own, so the same path may be
// asked for as both kinds.
const SkeletonData* AnimationData::skeleton(std::string_view path) {
    const std::string key(path);
    auto it = skeletons_.find(key);
    if (it == skeletons_.end()) {
        std::optional<SkeletonData> d;
        if (auto json = engine_.resources().loadJson(path)) d = SkeletonData::fromJson(*json, key);
        it = skeletons_.emplace(key, std::move(d)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace engine
