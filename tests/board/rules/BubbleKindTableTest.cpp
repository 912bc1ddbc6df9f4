/*
 * Checks how text rows become bubble kinds, then holds the shipped table to what the board code
 * expects of it. The first tests build tables from literal rows and look at parsing and error
 * lines. The BubbleTableData tests run on the engine fixture with the real data and go through the
 * kinds in both directions: a kind must fit the codes, and a code must have a kind. A new row or a
 * new code therefore has to satisfy both sides.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/rules/BubbleKindTable.h"
#include "core/DataManager.h"
#include "engine/Log.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/support/GameFixture.h"

namespace {

using boardtest::Kinds;

TEST(BubbleKindTable, ReadsEveryColumnAsAnInteger) {
    const BubbleKindTable table = BubbleKindTable::FromRows(boardtest::Table{
        {"A", {{"type", "1"}, {"img", "1"}, {"attributes", "0"}, {"shape", "1"}, {"down", "0"}, {"belf", "0"}}},
        {"JA", {{"type", " 1 "}, {"img", "35"}, {"attributes", "101"}, {"shape", "2"}, {"down", "1"}, {"belf", "2"}}},
    });
    ASSERT_EQ(table.size(), 2);
    const BubbleKind* elf = table.byKey("JA");
    ASSERT_NE(elf, nullptr);
    EXPECT_EQ(elf->type, 1);
    EXPECT_EQ(elf->img, 35);
    EXPECT_EQ(elf->attributes, 101);
    EXPECT_TRUE(elf->isSevenCell());
    EXPECT_TRUE(elf->removedInsteadOfFalling());
    EXPECT_EQ(elf->belf, 2);
    // JA also has type 1, yet A is the plain kind of that type. plainKind returns an index as find
    // does, and npos where a type has no plain kind, as for type 2 here.
    EXPECT_EQ(table.plainKind(1), table.find("A"));
    EXPECT_EQ(table.plainKind(2), BubbleKindTable::npos);
}

TEST(BubbleKindTable, BadCellsReadZeroWithALogLine) {
    engine::LogRecorder log;
    const BubbleKindTable table = BubbleKindTable::FromRows(boardtest::Table{
        {"X", {{"type", "seven"}, {"img", "3"}, {"attributes", "2x"}, {"shape", ""}, {"down", "0"}}},
        {"Y", {{"type", "900"}, {"img", "1"}, {"attributes", "0"}, {"shape", "1"}, {"down", "0"}, {"belf", "0"}}},
        {"", {}},
    });
    EXPECT_EQ(table.size(), 2);  // the empty key of a closing line feed is no kind
    const BubbleKind& x = *table.byKey("X");
    EXPECT_EQ(x.type, 0);
    // One bad cell does not spoil its row: the picture number beside it is still read.
    EXPECT_EQ(x.img, 3);
    EXPECT_EQ(x.attributes, 0);
    EXPECT_EQ(x.belf, 0);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "\"X\" column \"type\" is not a number"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "\"X\" has no column \"belf\""));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "\"Y\" has type 900"));
    // A number that parses but lies outside the accepted types is also replaced by zero, and the
    // kind itself stays in the table.
    EXPECT_EQ(table.byKey("Y")->type, 0);
}

// The table the game ships and the codes the board acts on must agree.
class BubbleTableData : public testsupport::EngineTest {};

TEST_F(BubbleTableData, LoadsThroughTheTableLoaderWithoutAnError) {
    engine::LogRecorder log;
    const ConfigTable rows = DataManager::Instance().LoadData("Bubble");
    const BubbleKindTable table = BubbleKindTable::FromTable(rows);
    EXPECT_EQ(log.count(engine::LogKind::Error), 0u);
    EXPECT_EQ(table.size(), static_cast<int>(rows.size()) - 1);  // less the closing line feed's empty row
    // A floor on the size keeps the loops of the later tests from passing on a table that is
    // nearly empty.
    EXPECT_GT(table.size(), 40);
    // A missing column would read as zero for each kind, so the headings are checked by
    // themselves.
    for (std::string_view column : BubbleKindTable::Columns) EXPECT_TRUE(rows.hasColumn(column)) << column;
}

TEST_F(BubbleTableData, FileFollowsTheTableFormat) {
    const std::string text = boardtest::ReadResource("Data/Bubble.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The description line is skipped, so the separator rule is checked from the heading line on.
    std::size_t start = text.find('\n') + 1;  // line 1 is a description
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.back(), ',') << "every line ends with the separator: " << line;
        start = end + 1;
    }
}

TEST_F(BubbleTableData, EveryColourFamilyIsCompleteInItsPictureRange) {
    for (const ColourFamily& family : ColourFamilies) {
        for (int t = 1; t <= 5; ++t) {
            // Types run from 1 and the key array from 0, so type 3 has its key at index 2.
            const std::string_view key = family.keys[static_cast<std::size_t>(t - 1)];
            const BubbleKind* kind = Kinds().byKey(key);
            ASSERT_NE(kind, nullptr) << key;
            EXPECT_EQ(kind->type, t) << key;
            EXPECT_GE(kind->img, family.imgFirst) << key;
            EXPECT_LE(kind->img, family.imgLast) << key;
            // Addresses are compared, so the lookup must return the entry of ColourFamilies
            // itself. Picture ranges that overlapped could make it return another family.
            EXPECT_EQ(kind->family(), &family) << key;
        }
    }
    for (int t = 1; t <= 5; ++t) EXPECT_NE(Kinds().plainKind(t), BubbleKindTable::npos);
}

TEST_F(BubbleTableData, EveryColouredKindLiesInAFamilyTheRotationMoves) {
    for (const BubbleKind& kind : Kinds().all()) {
        if (!kind.isColour()) continue;
        const ColourFamily* family = kind.family();
        ASSERT_NE(family, nullptr) << kind.key << " would keep its colour under the rotation";
        // The way back must end at the start: the family's key for this kind's type is the kind's
        // own key. Otherwise a rotation step of zero would already change the bubble.
        EXPECT_EQ(family->keys[static_cast<std::size_t>(kind.type - 1)], kind.key);
    }
}

TEST_F(BubbleTableData, EveryKeyTheCodeNamesExists) {
    std::vector<std::string_view> named = {BubbleKeys::Replaceable, BubbleKeys::NoPicture,  BubbleKeys::Boss,
                                           BubbleKeys::SpiderKind,  BubbleKeys::NeverPicked, BubbleKeys::DyeOnRemoval,
                                           BubbleKeys::FlyCharacter};
    // The grouped keys are added to the same list, so a key put into one of these arrays later is
    // checked without a change here.
    named.insert(named.end(), BubbleKeys::Boosters.begin(), BubbleKeys::Boosters.end());
    named.insert(named.end(), BubbleKeys::Buckets.begin(), BubbleKeys::Buckets.end());
    named.insert(named.end(), BubbleKeys::BossObstacles.begin(), BubbleKeys::BossObstacles.end());
    for (std::string_view key : named) EXPECT_TRUE(Kinds().contains(key)) << key;
    // RandomCell is a mark used in level data and must not be a kind, or a cell with that key
    // could be taken for an ordinary bubble.
    EXPECT_FALSE(Kinds().contains(BubbleKeys::RandomCell));
}

TEST_F(BubbleTableData, KeyedKindsCarryTheirBehaviour) {
    struct Case {
        std::string_view key;
        int attributes;
    };
    // Boosters: bomb, magic sword, magic elf; buckets 1, 2, 4, 5: lightning, fire, wood, ice.
    const Case cases[] = {{"BB", BubbleAttr::Bomb},      {"JZ", BubbleAttr::Sword}, {"JL", BubbleAttr::Elf},
                          {"M", BubbleAttr::Lightning},  {"L", BubbleAttr::Fire},   {"O", BubbleAttr::Wood},
                          {"N", BubbleAttr::Ice},        {"BBB", BubbleAttr::Laser}, {"GR", BubbleAttr::Spider}};
    // The board acts on the attribute code while other code picks the kind by its key, so a
    // swapped code would give a booster or bucket the wrong effect.
    for (const Case& c : cases) EXPECT_EQ(Kinds().byKey(c.key)->attributes, c.attributes) << c.key;
    EXPECT_EQ(Kinds().byKey("HBoss")->belf, 3);
}

TEST_F(BubbleTableData, EveryBehaviourCodeAndSpecialTypeHasAKind) {
    // One pass gathers the codes in use and rejects unknown ones. The loops after it look for
    // codes that no kind uses, which a check of single rows cannot find.
    std::set<int> attributes, types;
    for (const BubbleKind& kind : Kinds().all()) {
        attributes.insert(kind.attributes);
        types.insert(kind.type);
        EXPECT_TRUE(std::find(BubbleAttr::All.begin(), BubbleAttr::All.end(), kind.attributes) !=
                    BubbleAttr::All.end())
            << kind.key << " has an unknown behaviour code " << kind.attributes;
    }
    for (int code : BubbleAttr::All) EXPECT_TRUE(attributes.count(code)) << "no kind with behaviour " << code;
    for (int type : {BubbleType::Air, BubbleType::Stone, BubbleType::SpikeBubble, BubbleType::HangPoint,
                     BubbleType::IceBlock, BubbleType::Gold, BubbleType::ElfSkill}) {
        EXPECT_TRUE(types.count(type)) << "no kind of type " << type;
    }
}

TEST_F(BubbleTableData, SpecialKindsNeverShareAColourType) {
    // Two kinds of one type join one group: only the colour families may share.
    std::map<int, std::string> owner;
    for (const BubbleKind& kind : Kinds().all()) {
        if (kind.isColour()) continue;
        // emplace leaves an existing entry alone, so on a clash fresh is false and it points to
        // the first kind that took the type, which the message names.
        auto [it, fresh] = owner.emplace(kind.type, kind.key);
        EXPECT_TRUE(fresh) << kind.key << " shares type " << kind.type << " with " << it->second;
    }
}

TEST_F(BubbleTableData, ElvesAreRemovedInPlaceSoTheyAreNeverLostToABucket) {
    for (const BubbleKind& kind : Kinds().all()) {
        // Small and big elves have separate codes, and both need the flag that has them removed
        // where they hang.
        if (kind.attributes == BubbleAttr::SmallElf || kind.attributes == BubbleAttr::BigElf) {
            EXPECT_TRUE(kind.removedInsteadOfFalling()) << kind.key;
        }
    }
}

}  // namespace
