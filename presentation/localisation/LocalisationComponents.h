#pragma once
// Registers the text helpers (the gradient, the localised text, the language
// panel's buttons and marks) under the names templates use, with their fields.
namespace engine {
class ComponentRegistry;
}

void RegisterLocalisationComponents(engine::ComponentRegistry& registry);
