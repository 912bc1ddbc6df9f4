#include "app/setup/GameSetup.h"

#include "board/GameScene.h"
#include "economy/EconomyParts.h"
#include "economy/InAppPurchaseComplete.h"
#include "level/LevelParts.h"
#include "map/MapParts.h"
#include "map/MapScene.h"
#include "modes/ModesParts.h"
#include "presentation/PresentationParts.h"
#include "rewards/RewardsParts.h"
#include "services/AdManagerss.h"
#include "services/ServicesParts.h"
#include "core/ChinaPay.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/LoadingScene.h"
#include "core/LoginScene.h"
#include "core/LoadingSceneUI.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "core/platform/PurchaseFront.h"
#include "engine/Engine.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"
#include "core/sound/SoundFireController.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/BannerAds.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/FireBase.h"
#include "core/platform/GamePush.h"
#include "core/platform/GuidManager.h"
#include "core/platform/InitAndroid.h"
#include "core/platform/ZavrelFirebaseManager.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/tween/TweenSystem.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"
#include "presentation/PresentationComponents.h"
#include "presentation/panels/UI.h"

namespace {

// Waits for the start-up to finish, then changes to the game scene on its level once.
class LevelStarter : public engine::Component {
public:
    explicit LevelStarter(int level) : level_(level) {}
    void update(float /*dt*/) override {
        if (!InitGame::bStartFlag || !InitGame::Action) return;
        LevelManager::Instance().iNowSelectLevelIndex = level_;
        SceneManager::Instance().ChangeScene(EnumSceneType::GameScene, GameSceneType::normal);
        engine().destroy(&node());
    }

private:
    int level_;
};

}  // namespace

void StartAtLevel(engine::Engine& engine, int level) {
    engine::Node* starter = engine.createNode("LevelStarter");
    engine.keepAcrossLoads(starter);
    starter->addComponent<LevelStarter>(level);
}

void RegisterGameParts() {
    RegisterPresentationParts();
    RegisterLevelParts();
    RegisterMapParts();
    RegisterEconomyParts();
    RegisterServicesParts();
    RegisterRewardsParts();
    RegisterModesParts();
}

void InstallGame(engine::Engine& engine) {
    RegisterGameParts();
    // The engine's systems, made up front so that their order is fixed: input
    // and the UI's pointer events (pre-update), physics (fixed step), tweens
    // (late update), sound, and the phone's side, which on the desktop is always
    // the stand-ins. Drawing joins last, from the window or the headless surface.
    engine::InputSystem::of(engine);
    engine::ui::UiSystem::of(engine);
    engine::PhysicsWorld::of(engine);
    engine::TweenSystem::of(engine);
    engine::AudioPlayer::of(engine);
    engine::PhoneStandIns::of(engine);

    // The templates' behaviour classes, and the panel manager, made now so
    // that a bad panel list is reported at start rather than at a panel's open.
    RegisterPresentationComponents(engine::ComponentRegistry::global());
    UI::Instance();

    // The first scene holds the persistent start-up object and the title, and
    // the wallet, which every later scene uses. The reward granter lives on the
    // wallet's object so that every scene can grant.
    engine.registerScene("InitGame", [](engine::Engine& e) {
        e.createNode("InitGame")->addComponent<InitGame>();
        engine::Node* wallet = e.createNode(PayManager::kNativeObject);
        wallet->addComponent<PayManager>();
        wallet->addComponent<ChinaPay>();
        LoadingSceneUI::Create(e);
        // The services the start-up waits for; each reports ready on its first frame.
        engine::Node* services = e.createNode("Services");
        services->addComponent<SoundController>();
        services->addComponent<MusicController>();
        services->addComponent<SoundFireController>();
        services->addComponent<BaseUIAnimation>();
        e.createNode("InitAndroid")->addComponent<InitAndroid>();
        e.createNode("AdManagerss")->addComponent<AdManagerss>();
        e.createNode("FireBase")->addComponent<FireBase>();
        e.createNode("FaceBookApi")->addComponent<FaceBookApi>();
        e.createNode("GamePush")->addComponent<GamePush>();
        e.createNode("BannerAds")->addComponent<BannerAds>();
        e.createNode(AdvertFront::kNativeObject)->addComponent<AdvertFront>();
        // The front first: the completion handler listens to it from its creation.
        e.createNode(PurchaseFront::kNativeObject)->addComponent<PurchaseFront>();
        e.createNode("InAppPurchaseComplete")->addComponent<InAppPurchaseComplete>();
        // The player id first: both analytics services start with it.
        e.createNode("GuidManager")->addComponent<GuidManager>();
        e.createNode(ZavrelFirebaseManager::kNativeObject)->addComponent<ZavrelFirebaseManager>();
        e.createNode(ZavrelUnityAnalyticsManager::kNativeObject)->addComponent<ZavrelUnityAnalyticsManager>();
        LoginScene::Create(e);
    });
    engine.registerScene(SceneManager::kLoadingScene, &LoadingScene::Build);
    GameScene::Register(engine);
    MapScene::Register(engine);
    engine.loadScene("InitGame");
}
