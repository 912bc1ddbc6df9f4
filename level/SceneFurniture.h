#pragma once
// What the level's scene objects share: finding their furniture by name in
// their scene, setting a text, and playing an effect sound.
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"

namespace scenefurniture {

// The root of the scene that holds `n`.
engine::Node* SceneRoot(engine::Node& n);
// Fills an empty slot with the node of that name in the scene of `from`; a set slot stays.
void Bind(engine::Node& from, engine::Weak<engine::Node>& slot, std::string_view name);
// The text of a node's text widget (nothing without a node or widget).
void SetText(engine::Node* n, const std::string& text);
// An effect sound through the sound player, at most once every 300 ms a key.
void PlaySound(const std::string& key);

}  // namespace scenefurniture
