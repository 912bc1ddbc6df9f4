#pragma once
// Templates: JSON node trees under resources/ (windows, panels, board
// objects), instantiated under a parent. A node has a name, an active flag, a
// transform (position, rotation, scale), a size, components with their fields
// (engine widgets and game behaviours alike, by class name) and children; a
// node may also be another template, placed and renamed.
//
//   {"name": "Panel", "size": [900, 1200],
//    "components": [{"type": "Image", "sprite": "Img/panel_bg"}, {"type": "LosePanel"}],
//    "children": [{"name": "Top", "position": [0, 480],
//                  "children": [{"template": "Prefabs/Common/CloseButton", "name": "Btn (1)"}]}]}
//
// The whole tree is built before any of it wakes, so a behaviour's awake finds
// its children and their widgets in place.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace engine {

// The paths of a template's nodes (below its root, joined by "/"; "" is the
// root) with the component class names on each.
struct TemplateOutline {
    std::map<std::string, std::vector<std::string>> nodes;
    bool hasNode(const std::string& path) const { return nodes.count(path) > 0; }
    bool hasComponent(const std::string& path, std::string_view type) const;
};

class TemplateLibrary : public EngineSystem {
public:
    explicit TemplateLibrary(Engine& engine) : engine_(engine) {}

    // The engine's library, added on first use.
    static TemplateLibrary& of(Engine& engine);

    // Builds the template under the parent (a scene root when null). Null, with
    // a logged error, when the template is missing or is not a node tree; a bad
    // field or an unknown class is reported and skipped, the rest is built.
    Node* instantiate(std::string_view path, Node* parent = nullptr);
    Node* instantiate(const nlohmann::json& tree, Node* parent, std::string_view sourceName);

    // The parsed template, kept after the first read; null when missing or broken.
    const nlohmann::json* load(std::string_view path);
    std::optional<TemplateOutline> outline(std::string_view path);
    void clearCache() { cache_.clear(); }

private:
    struct Build {
        std::string source;
        int depth = 0;    // of the node tree
        int nesting = 0;  // of templates placed within templates
    };
    Node* build(const nlohmann::json& tree, Node* parent, Build& ctx, const std::string& parentPath);
    void addComponent(Node& node, const nlohmann::json& spec, const std::string& where);
    bool resolveNested(const nlohmann::json& tree, nlohmann::json& merged, const std::string& where, int depth);
    void outlineOf(const nlohmann::json& tree, const std::string& path, TemplateOutline& out, int nesting);

    Engine& engine_;
    std::unordered_map<std::string, std::optional<nlohmann::json>> cache_;
};

}  // namespace engine
