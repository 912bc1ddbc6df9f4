#pragma once
// The small guide panel (kind GuideMinPanel): a one-line hint over the board
// that leaves the board playable. The tutorial closes it when the player does
// what it asks; on a boss level it goes at the first press anywhere, and the
// player may shoot from then on.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct GuideMinUIPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> Top_Image;
    W<engine::ui::Image> Image_Image;
    W<engine::ui::Text> GuideMinRemark_Text;
};

class GuideMinUIPanelBase : public BoundPanel<GuideMinUIPanelBase, GuideMinUIPanelDetail> {
public:
    static const Table& Binding();
};

class GuideMinUIPanel : public GuideMinUIPanelBase {
public:
    static inline engine::Weak<GuideMinUIPanel> panel;
    // The hint of the boss level's guide.
    static constexpr const char* kBossHintKey = "GuideMinBossRemark";
    // Level ids above this are boss levels.
    static constexpr int kLastNonBossLevel = 79999;

    // The text key of the hint on a level at a step of its tutorial.
    static std::string HintKeyOf(int level, int step);

    void InitUI() override;
    void OnUpdate() override;

private:
    bool closing_ = false;
};
