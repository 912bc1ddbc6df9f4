#pragma once
// The ready-go banner: opened by the board once its scroll-in has ended, it
// stands over the board for a moment and closes by itself, and its closing
// starts the play. So far it does only that: the boosters it applies, its
// text and its advert are the level flow's to add.
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ReadyGoUIPanel : public engine::Component {
public:
    // Set while the banner is open.
    static inline engine::Weak<ReadyGoUIPanel> panel;
    // How long the banner stands on Android, and on iOS devices.
    static constexpr double kShowSeconds = 2.0;
    static constexpr double kShowSecondsIos = 0.7;

    // The board's hand-over: opens the banner in front of the panels.
    static void Open();

    void start() override;
    engine::Routine StartCloseUI();
    // The banner has closed: shooting, the in-level boosters and the buckets start answering.
    void OnExit();
};
