/*
 * Turns JSON trees into live nodes, or into an outline of paths and class names without creating a
 * node. Both routes start at load, which caches parsed files, and walk the tree recursively,
 * calling resolveNested wherever a node refers to another template. build creates the node,
 * applies its transform and settings, adds components and then descends into the children; a Build
 * context carries the source name and the two depth counters through the recursion. Bad parts are
 * logged and skipped, so one broken field does not stop the rest of the tree.
 */
#include "engine/template/TemplateLibrary.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

namespace {

// Bounds the recursion of templates that include themselves, whether through their root or through
// a child.
constexpr int kMaxNesting = 16;

std::string nodeName(const nlohmann::json& tree) {
    auto it = tree.find("name");
    return it != tree.end() && it->is_string() ? it->get<std::string>() : std::string("Node");
}

// A single number sets x and y and leaves z at the default: a scale of 2 becomes (2, 2, 1), since
// build passes 1 for scale and 0 for position. On failure out is not written.
bool readVec3(const nlohmann::json& v, Vec3& out, float defaultZ) {
    if (v.is_number()) {
        const float s = v.get<float>();
        out = {s, s, defaultZ};
        return true;
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (const auto& n : v)
        if (!n.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : defaultZ};
    return true;
}

}  // namespace

bool TemplateOutline::hasComponent(const std::string& path, std::string_view type) const {
    auto it = nodes.find(path);
    return it != nodes.end() && std::find(it->second.begin(), it->second.end(), type) != it->second.end();
}

TemplateLibrary& TemplateLibrary::of(Engine& engine) {
    if (auto* existing = engine.system<TemplateLibrary>()) return *existing;
    return engine.addSystem<TemplateLibrary>(engine);
}

// Failures are cached too, as an empty optional, so a missing or broken file is not read again
// until clearCache. The returned pointer stays valid while other templates are loaded, because
// unordered_map keeps its elements in place when it grows; clearCache ends it, so it must not run
// while a tree is being built.
const nlohmann::json* TemplateLibrary::load(std::string_view path) {
    const std::string key(path);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        std::optional<nlohmann::json> parsed = engine_.resources().loadJson(path);
        if (parsed && !parsed->is_object()) {
            Log::error("Template: \"", path, "\" is not a node tree (a JSON object)");
            parsed.reset();
        }
        it = cache_.emplace(key, std::move(parsed)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Fills merged with the placed template overlaid by the placing node's own keys. The caller must
// have checked that tree is an object with a "template" key. False means nothing usable was
// merged, and the caller then goes on with the placing node alone.
bool TemplateLibrary::resolveNested(const nlohmann::json& tree, nlohmann::json& merged, const std::string& where,
                                    int depth) {
    const auto& ref = tree["template"];
    if (!ref.is_string()) {
        Log::error("Template: ", where, ": \"template\" should be a template path");
        return false;
    }
    if (depth >= kMaxNesting) {
        Log::error("Template: ", where, ": templates nest too deep (does \"", ref.get<std::string>(), "\" include itself?)");
        return false;
    }
    const nlohmann::json* nested = load(ref.get<std::string>());
    if (!nested) {
        Log::error("Template: ", where, ": the template \"", ref.get<std::string>(), "\" it places is missing");
        return false;
    }
    // The placed template's root may itself place another, so the innermost is copied first and
    // each outer level is laid over it. If A places B and B's root places C, merged holds C, then
    // B's keys, then A's. When the inner one cannot be resolved, B is used without it.
    if (nested->contains("template")) {
        if (!resolveNested(*nested, merged, where, depth + 1)) merged = *nested;
    } else {
        merged = *nested;
    }
    // The reference has been dealt with here; left in, it would be carried into the merged node.
    merged.erase("template");
    // The placing node renames, moves and adds to the placed template.
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        if (it.key() == "template") continue;
        // Lists of components and children are appended after those of the placed template, while
        // other keys replace its values. If the template has no such list, operator[] inserts a
        // null, the test fails and the assignment below stores the whole list.
        if ((it.key() == "components" || it.key() == "children") && it->is_array() && merged[it.key()].is_array()) {
            for (const auto& item : *it) merged[it.key()].push_back(item);
            continue;
        }
        merged[it.key()] = *it;
    }
    return true;
}

Node* TemplateLibrary::instantiate(std::string_view path, Node* parent) {
    const nlohmann::json* tree = load(path);
    if (!tree) {
        Log::error("Template: cannot build \"", path, "\"");
        return nullptr;
    }
    return instantiate(*tree, parent, path);
}

Node* TemplateLibrary::instantiate(const nlohmann::json& tree, Node* parent, std::string_view sourceName) {
    if (!tree.is_object()) {
        Log::error("Template: \"", sourceName, "\" is not a node tree");
        return nullptr;
    }
    // Depth 0 is what marks the first build call as the root.
    Build ctx{std::string(sourceName), 0};
    Node* root = build(tree, parent, ctx, "");
    return root;
}

// Accepts a bare class name or an object with a "type" string. The same object is handed to the
// factory as its fields, so "type" is visible there as well.
void TemplateLibrary::addComponent(Node& node, const nlohmann::json& spec, const std::string& where) {
    std::string type;
    const nlohmann::json* fields = &spec;
    // TemplateFields keeps a reference, so the bare-name form needs a real object to point at;
    // with this empty one each getter returns its fallback.
    static const nlohmann::json kNoFields = nlohmann::json::object();
    if (spec.is_string()) {
        type = spec.get<std::string>();
        fields = &kNoFields;
    } else if (spec.is_object() && spec.contains("type") && spec["type"].is_string()) {
        type = spec["type"].get<std::string>();
    } else {
        Log::error("Template: ", where, ": a component without a \"type\" is skipped");
        return;
    }
    const ComponentRegistry::Factory* factory = ComponentRegistry::global().find(type);
    if (!factory) {
        Log::error("Template: ", where, ": no class \"", type, "\" is registered; the component is skipped");
        return;
    }
    // A std::exception from one factory is logged and costs that component only; the remaining
    // components and children are still built.
    try {
        (*factory)(node, TemplateFields(*fields, where + " (" + type + ")"));
    } catch (const std::exception& e) {
        Log::error("Template: ", where, ": the component \"", type, "\" failed to build: ", e.what());
    }
}

// Returns null only for a tree that is not an object. The node's path serves the messages and the
// paths of its children; the root's is empty, so a child "Top" of the root is "Top" and its own
// child "Btn" is "Top/Btn".
Node* TemplateLibrary::build(const nlohmann::json& tree, Node* parent, Build& ctx, const std::string& parentPath) {
    // Taken before the children loop changes ctx.depth, and used again at the end of the work on
    // this node.
    const bool isRoot = ctx.depth == 0;
    auto pathOf = [&](const nlohmann::json& t) {
        if (isRoot) return std::string();
        const std::string name = t.is_object() ? nodeName(t) : std::string("?");
        return parentPath.empty() ? name : parentPath + "/" + name;
    };
    std::string nodePath = pathOf(tree);
    std::string where = ctx.source + ": " + (isRoot ? std::string("(root)") : nodePath);
    nlohmann::json merged;
    const nlohmann::json* t = &tree;
    bool placed = false;
    if (tree.is_object() && tree.contains("template")) {
        placed = resolveNested(tree, merged, where, ctx.nesting);
        if (placed) t = &merged;
        else {
            // When the reference cannot be resolved, the node is still built from its own keys, so
            // its place in the tree and its children remain.
            merged = tree;
            merged.erase("template");
            t = &merged;
        }
    }
    if (!t->is_object()) {
        Log::error("Template: ", where, ": a child that is not a node is skipped");
        return nullptr;
    }
    // The name may come from the placed template, so the path and the message prefix are worked
    // out again from the merged node.
    if (t != &tree) {
        nodePath = pathOf(*t);
        where = ctx.source + ": " + (isRoot ? std::string("(root)") : nodePath);
    }

    Node* node = engine_.createNode(nodeName(*t), parent);
    // Nothing wakes until the whole tree is there: the root waits inactive.
    if (isRoot) node->setActive(false);

    // Refers to merged when a template was placed, which lives until this call returns.
    const TemplateFields fields(*t, where);
    if (auto it = t->find("position"); it != t->end()) {
        Vec3 p;
        if (readVec3(*it, p, 0)) node->setLocalPosition(p);
        else fields.reportBad("position", "[x, y] or [x, y, z]");
    }
    if (auto it = t->find("scale"); it != t->end()) {
        Vec3 s;
        if (readVec3(*it, s, 1)) node->setLocalScale(s);
        else fields.reportBad("scale", "a number, [x, y] or [x, y, z]");
    }
    node->setLocalRotation(fields.getFloat("rotation", 0));
    // The node's current size is the fallback, so a missing key changes nothing; the layer works
    // the same way.
    node->setSize(fields.getVec2("size", node->size()));
    // Before the components, so a collider is filtered on its node's layer from the start.
    node->setLayer(fields.getInt("layer", node->layer()));
    if (fields.has("tag")) node->setTag(fields.getString("tag"));

    if (auto it = t->find("components"); it != t->end()) {
        if (it->is_array())
            for (const auto& c : *it) addComponent(*node, c, where);
        else
            fields.reportBad("components", "a list");
    }
    // Handled after "components", so behaviours are added to a node that already has its other
    // components.
    if (auto it = t->find("behaviour"); it != t->end()) {
        if (it->is_string()) addComponent(*node, *it, where);
        else if (it->is_array())
            for (const auto& b : *it) addComponent(*node, b, where);
        else fields.reportBad("behaviour", "a class name or a list of them");
    }
    if (auto it = t->find("children"); it != t->end()) {
        if (it->is_array()) {
            ++ctx.depth;
            // Nesting rises only below a placed template, so plain nodes may go deeper than
            // kMaxNesting. Both counters are restored afterwards, so siblings start from equal
            // values.
            if (placed) ++ctx.nesting;
            for (const auto& child : *it) build(child, node, ctx, nodePath);
            if (placed) --ctx.nesting;
            --ctx.depth;
        } else {
            fields.reportBad("children", "a list");
        }
    }
    // For the root this wakes the finished tree, top down; below it nothing wakes yet.
    node->setActive(fields.getBool("active", true));
    return node;
}

// Empty when the template cannot be loaded. Class names are listed as written, without asking the
// registry whether they exist.
std::optional<TemplateOutline> TemplateLibrary::outline(std::string_view path) {
    const nlohmann::json* tree = load(path);
    if (!tree) return std::nullopt;
    TemplateOutline out;
    outlineOf(*tree, "", out, 0);
    return out;
}

// Follows the same merging as build, with nesting passed by value so that each branch counts for
// itself. Siblings of the same name share one path, and their types are gathered in one entry.
void TemplateLibrary::outlineOf(const nlohmann::json& tree, const std::string& path, TemplateOutline& out, int nesting) {
    nlohmann::json merged;
    const nlohmann::json* t = &tree;
    if (tree.is_object() && tree.contains("template") && resolveNested(tree, merged, std::string(path), nesting)) {
        t = &merged;
        ++nesting;
    }
    // An entry is made even for a node without components, which is what lets hasNode find it.
    if (!t->is_object()) return;
    auto& types = out.nodes[path];
    auto addType = [&types](const nlohmann::json& c) {
        if (c.is_string()) types.push_back(c.get<std::string>());
        else if (c.is_object() && c.contains("type") && c["type"].is_string()) types.push_back(c["type"].get<std::string>());
    };
    if (auto it = t->find("components"); it != t->end() && it->is_array())
        for (const auto& c : *it) addType(c);
    if (auto it = t->find("behaviour"); it != t->end()) {
        if (it->is_array())
            for (const auto& b : *it) addType(b);
        else addType(*it);
    }
    if (auto it = t->find("children"); it != t->end() && it->is_array())
        for (const auto& child : *it) {
            if (!child.is_object()) continue;
            // The name a placed template ends with: its own, unless the placing node renames it.
            std::string name = nodeName(child);
            if (!child.contains("name") && child.contains("template") && child["template"].is_string())
                if (const auto* nested = load(child["template"].get<std::string>())) name = nodeName(*nested);
            outlineOf(child, path.empty() ? name : path + "/" + name, out, nesting);
        }
}

}  // namespace engine
