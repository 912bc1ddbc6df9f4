/*
 * Registers a demo scene that instantiates one template, and the component that makes its button
 * and bar respond. The component finds its nodes by path from its own node, so the template's node
 * names must match these strings; a missing node or widget is skipped without a message.
 */
#include "engine/render/MediaDemo.h"

#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Taps on Play count up on its label and fill the bar; the back key quits.
class MediaDemoBehaviour : public Component {
public:
    void start() override {
        Node* play = node().find("Icons/PlayBtn");
        auto* button = play ? play->getComponent<ui::Button>() : nullptr;
        if (!button) return;
        // The handler keeps the component and the button node by plain pointer, so both must
        // outlive any click.
        button->onClick.add([this, play] {
            ++taps_;
            if (auto* label = play->find("Label") ? play->find("Label")->getComponent<ui::Text>() : nullptr)
                label->setText("Play \u00d7" + std::to_string(taps_));
            // A full bar starts again at 0.1, not at 0; otherwise a tap adds a tenth, so 0.3
            // becomes 0.4.
            if (Node* fill = node().find("Progress/Fill"))
                if (auto* img = fill->getComponent<ui::Image>())
                    img->setFillAmount(img->fillAmount() >= 1 ? 0.1f : img->fillAmount() + 0.1f);
        });
    }
    void update(float) override {
        if (InputSystem::of(engine()).backPressedThisFrame()) engine().requestQuit();
    }

private:
    int taps_ = 0;
};

}  // namespace

void registerMediaDemoScene(Engine& engine) {
    ComponentRegistry::global().add<MediaDemoBehaviour>("MediaDemo");
    engine.registerScene(kMediaDemoScene, [](Engine& e) { TemplateLibrary::of(e).instantiate(kMediaDemoTemplate); });
}

}  // namespace engine
