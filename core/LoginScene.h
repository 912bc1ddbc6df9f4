#pragma once
// The title screen of the first scene: the Play button, the "Loading" dots, the
// percentage bar, and the background load of the next scene (the map for a
// returning player, level 1 on the very first run), held until the start-up
// has finished and the title has stood for its 5 s.
//
// The first scene also holds the agreement panel (StartTipPanel); nothing in
// this edition opens it, and the hand-over never waits for it.
#include <memory>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LoginScene : public engine::Component {
public:
    static inline engine::Weak<LoginScene> action;
    static constexpr double kHandOverSeconds = 5.0;
    static constexpr const char* kLoadingSceneOver = "LoadingSceneOver";

    // What the title asks of the text service (BaseUIAnimation) and the
    // keyed texts (LanguageText), which live above the game core: the
    // presentation fills these when it registers. Until then the texts stay
    // unset, the button is free and pressing it neither animates nor waits.
    static inline void (*SetLanguageFont)(std::string_view key, engine::ui::Text* text) = nullptr;
    static inline bool (*bClickButton)() = nullptr;
    static inline void (*ClickButton)(engine::Node* obj) = nullptr;
    static inline float (*btnAnimationTime)() = nullptr;
    static inline void (*AddLanguageText)(engine::Node* node, std::string_view key) = nullptr;

    engine::Weak<engine::Node> StartBtn;
    engine::Weak<engine::ui::Text> T_Login_Play;
    engine::Weak<engine::Component> LoginSceneCamera;
    engine::Weak<engine::ui::Text> loadingText;
    engine::Weak<engine::ui::Image> loadingimg;
    engine::Weak<engine::ui::Text> loadingNum;

    bool InitOver = false;
    std::shared_ptr<engine::SceneLoad> operation;
    int displayProgress = 0;
    int toProgress = 0;
    bool loadingOtherMap = false;
    bool isLoadingEnd = false;

    void start() override;
    void update(float dt) override;
    void onDestroy() override { isLoadingEnd = true; }

    void twoStart();
    void PlayGame();
    void SetLoadingPercentage(int percent);

    // Builds the title's widgets under a canvas of the first scene.
    static LoginScene* Create(engine::Engine& engine);

private:
    engine::Routine LoadNextScene();
    engine::Routine PlayRoutine();
    void GoGame();
    // Records the next scene's kind and the first-run steps; gives its name.
    const char* chooseNextScene();
    void OneDayOneSigninUI();
    bool playing_ = false;
    // The second start step runs again when the agreement panel exits: one dots cycle is enough.
    engine::RoutineHandle dots_;
};
