#pragma once
// The game's scenes, by the names their loads use.
enum class EnumSceneType {
    None = 0,
    InitGame = 1,
    LoginScene = 2,
    MapScene = 3,
    GameScene = 4,
    LevelEditor = 5,
    HuaScene = 6,
    FuBenScene = 7,
};
