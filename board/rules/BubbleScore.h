#pragma once
// The score of one removed bubble.
#include "board/rules/BubbleKind.h"
#include "board/rules/BubbleObjData.h"

class BubbleScore {
public:
    // The combo multiplier: 1 below a combo of 5, 2 from 5 to 9, 3 from 10.
    static int ComboFactor(int combo) { return combo < 5 ? 1 : (combo <= 9 ? 2 : 3); }

    // What the bubble's removal adds to the level score, with the board's combo
    // at that moment: 250 x m for element removals, element bubbles and gold
    // bubbles, a flat 100 in the win sweep, else 10 x m; nothing on a boss level
    // or when a caller has paid the bubble itself (isAddScore off).
    static int Of(const BubbleObjData& bubble, const BubbleKind& kind, int combo, bool bossLevel) {
        if (!bubble.isAddScore || bossLevel) return 0;
        if (bubble.bwin100fen) return 100;
        const bool byElement = bubble.isRemoveByShangdian || bubble.isRemoveByMuQiu || bubble.isRemoveByBing ||
                               bubble.isRemoveByHuo || bubble.isRemoveBy3he || bubble.isRemoveBy4he;
        const bool elementBubble = kind.isElement() || bubble.elementCount() > 0;
        const int m = ComboFactor(combo);
        return (byElement || elementBubble || kind.type == BubbleType::Gold) ? 250 * m : 10 * m;
    }

    // A group of n: n x 10 x m, with m read before the shot counts in the combo.
    static int Group(int n, int combo) { return n * 10 * ComboFactor(combo); }
};
