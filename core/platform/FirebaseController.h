#pragma once
// The analytics facade of wallet and level changes. The hooks send nothing in
// this edition; each writes what it would report to the debug log.
class FirebaseController {
public:
    static void AddOrSubStone(int count);         // diamonds added (+) or spent (-)
    static void AddOrSubProp(int type, int count);  // boosters added or used
    static void Buy(int cents);                   // a purchase, in hundredths
    static void ExitLevel(int state);             // a level's end
    static void ResumeLevel() {}                  // play goes on from the quit panel
    static void RestartLevel(int /*state*/) {}    // the quit panel restarts the level
    static void StoneAddFiveStep(int /*count*/) {}  // extra shots bought with diamonds
    static void VideoAddFiveStep() {}             // extra shots paid by an advert
    static void Initialize() {}                   // the game started
    static void LoginOrOutGame(int /*state*/) {}  // 1 into the foreground, 0 out of it
};
