#pragma once
// The animator stand-in: integer parameters and triggers that read back what
// was set, a current state and play(state). A controller from resources/
// (states with lengths, transitions on parameters, triggers and exit times)
// moves it between states each frame; without one it only keeps what it is
// told. Entering a state may drive a small tween: the state's "tween" data goes
// to the tween driver, which the tween system installs.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/Node.h"
#include "engine/anim/AnimationData.h"
#include "engine/ui/ActionList.h"

namespace engine {

class Animator : public Component {
public:
    using TweenDriver = std::function<void(Animator&, const AnimatorController::State&)>;

    // The controller's resource path ("Animator/PanelPop"); read on awake.
    std::string controllerPath;
    float speed = 1;

    void awake() override;
    void update(float dt) override;

    // Uses this controller from now on (and enters its default state).
    void setController(AnimatorController controller);
    const AnimatorController* controller() const { return controller_; }

    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool getTrigger(const std::string& name) const { return triggers_.count(name) > 0; }

    // Enters the state now. A state the controller does not know is refused (logged).
    void play(const std::string& state);
    const std::string& currentStateName() const { return state_; }
    bool isInState(const std::string& name) const { return state_ == name; }
    // Seconds in the current state, and the same over the state's length.
    float stateTime() const { return time_; }
    float normalizedTime() const;

    // Runs after each change of state, with the state left.
    ui::ActionList<Animator&, const std::string&> onStateChanged;

    static void setTweenDriver(TweenDriver driver);

private:
    void enter(const std::string& state);
    bool conditionsHold(const AnimatorController::Transition& t) const;

    const AnimatorController* controller_ = nullptr;
    AnimatorController owned_;
    std::map<std::string, int> ints_;
    std::set<std::string> triggers_;
    std::string state_;
    float time_ = 0;
};

}  // namespace engine
