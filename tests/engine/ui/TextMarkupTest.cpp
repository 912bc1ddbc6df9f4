// The rich-text line-break tag shows as a line break, whoever sets the text.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace {

class TextMarkupTest : public testsupport::EngineTest {};

// Matching ignores letter case and accepts a slash, with or without a space before it. Other tags,
// a longer name such as brick and an unclosed tag stay as given.
TEST_F(TextMarkupTest, LineBreakTagsBecomeLineBreaks) {
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"Privacy policy<BR><BR>It asks for nothing.", "Privacy policy\n\nIt asks for nothing."},
        {"a<br>b<br/>c<br />d<Br>e", "a\nb\nc\nd\ne"},
        {"no tags at all", "no tags at all"},
        {"<b>bold</b> and a <brick>", "<b>bold</b> and a <brick>"},
        {"ends with <BR", "ends with <BR"},
        {"<BR>", "\n"},
    };
    engine::Node* node = eng().createNode("Label");
    auto* text = node->addComponent<engine::ui::Text>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        text->setText(c.given);
        // Read back through text(), so the replacement is in the reported string and not just in
        // the drawing.
        EXPECT_EQ(text->text(), c.shown);
    }
}

}  // namespace
