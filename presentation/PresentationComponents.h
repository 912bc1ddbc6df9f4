#pragma once
// Makes the presentation layer's behaviours known to the template factory:
// the panel classes, the older windows and the text helpers, and the three
// persistent sound players, so the first scene's template can carry them.
namespace engine {
class ComponentRegistry;
}

void RegisterPresentationComponents(engine::ComponentRegistry& registry);
