#pragma once
// The daily pass offer (kind SaleAd3UI): one pass pack a day at a price tier
// drawn at random, its diamonds and one to three items drawn once a day, and
// the time left until local midnight. The first purchase of a tier is its
// "double" pack. Fulfilment grants the pack, marks the day bought (101) and
// closes the panel; the next opening draws again.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct SaleAd3UIPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Text> Title;
    W<engine::ui::Text> ADMoney;
    W<engine::ui::Text> ADTimeLabel;
    W<engine::ui::Text> ADTime;
    // The cells: 1 the diamonds, 2 to 4 the items.
    W<engine::ui::Image> Image1, Image2, Image3, Image4;
    W<engine::ui::Image> AD3I1, AD3I2, AD3I3, AD3I4;
    W<engine::ui::Text> AD3T1, AD3T2, AD3T3, AD3T4;
    W<engine::ui::Button> CloseButton;
    W<engine::ui::Button> PayBtn;
    W<engine::ui::Text> PayBtnText;
};

class SaleAd3UIPanel : public BoundPanel<SaleAd3UIPanel, SaleAd3UIPanelDetail> {
public:
    struct Tier {
        const char* price;   // as the panel shows it
        const char* suffix;  // of the pay key
        int items;
        int countPerItem;
    };
    static constexpr std::array<Tier, 6> kTiers{{
        {"6", "6", 1, 1},
        {"1 2", "12", 2, 2},
        {"3 0", "30", 3, 3},
        {"6 8", "68", 3, 2},
        {"1 2 8", "128", 3, 4},
        {"3 2 8", "328", 3, 10},
    }};
    static constexpr int kBoughtToday = 101;

    static inline engine::Weak<SaleAd3UIPanel> panel;
    static const Table& Binding();

    int iKey = 1;
    std::string KeyStr;
    std::string smoney = "6";
    int iCount = 3;
    // Item pictures by item id - 1, from the template.
    std::array<engine::Sprite, 9> ListLove{};
    int request = 0;  // the open purchase request (0: none)

    void InitUI() override;
    void OnPayBtn();
    void OnCloseButton();
    // Draws today's `number` items, each id once.
    void RSkill(int number);
    // Whether `id` is among the stored ids 1 to `number`.
    static bool FindOld(int number, int id);
    // "hh:mm:ss", hours taking whole days.
    static std::string FormatCountdown(std::int64_t seconds);

private:
    void drawTier();
    void showCells();
    engine::Routine UpdateTime();
    bool closing_ = false;
};
