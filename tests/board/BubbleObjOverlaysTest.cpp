// What bubbles carry besides their kind, in the game scene on the manual
// clock: clouds, chains, locks, dots, doors, bucket fillers, the spider and
// its web, dye, and the effects a change of kind shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "board/RemoveController.h"
#include "core/LevelManager.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "level/PassLevel.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Shared ground for the overlay tests: a ready level 101, shortcuts that put bubbles on the board
// without a flight, and counters for effects and sounds.
class OverlayTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        sounds();
    }

public:
    // These helpers are public because the case tables hold plain functions taking an
    // OverlayTest&. Code in a test's derived class can't reach protected members through a
    // reference to the base.
    BubbleObj* at(Cell c) const { return spawner().BubbleArray(c); }
    BubbleObj* place(Cell cell, const char* key) {
        BubbleBoard& b = spawner().board();
        // EXPECT rather than ASSERT, since ASSERT returns without a value and can't be used in a
        // function that returns a pointer. The board entry comes first, as the spawner then builds
        // the object from the cell alone.
        EXPECT_NE(b.Place({key, cell.row, cell.col, 0, 0}, b.kinds().find(key)), nullptr) << key;
        return spawner().SpawnerInitData(cell);
    }
    // Stands in for a shot that has just landed: the bubble is put in its cell and the removal
    // check runs at once, with no aiming or flight to wait for.
    BubbleObj* land(Cell cell, const char* key) {
        BubbleObj* shot = place(cell, key);
        RemoveController::Instance->CheckRemove(shot, "");
        return shot;
    }

protected:
    // Looks at direct children only and needs the exact name, so an effect nested deeper isn't
    // counted.
    static std::size_t childrenNamed(const engine::Node& n, const std::string& name) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < n.childCount(); ++i) count += n.child(i)->name() == name ? 1 : 0;
        return count;
    }
    std::size_t effects(const std::string& name) const { return childrenNamed(*spawner().FXParent.get(), name); }
    // The count runs over the whole recording, so a test with several cases has to compare it with
    // a count taken beforehand.
    long played(const char* key) { return std::count(sounds().begin(), sounds().end(), key); }
    static std::string clip(engine::Node* n) {
        auto* sk = n ? n->getComponent<engine::SkeletonAnimation>() : nullptr;
        return sk ? sk->currentClipName(0) : std::string("<none>");
    }
    // Waits until the removed bubbles' parent is empty. It is false if that takes longer than the
    // limit, and true at once if nothing is being removed.
    bool runUntilRemoved(double limit = 5.0) {
        return eng().runUntil([&] { return spawner().RemoveParent->childCount() == 0; }, limit, kFrame);
    }
};

// ---------------------------------------------------------------- clouds

TEST_F(OverlayTest, CloudGoesWithItsEffectOnceWhateverTakesIt) {
    struct Case {
        const char* what;
        const char* board;
        Cell clouded;
        void (*act)(OverlayTest&);
    };
    // In a board string a dot is an empty cell and the part after the slash is an overlay, here
    // the cloud. In the last case the clouded bubble is at (1, 0), in the second row.
    const Case cases[] = {
        {"a landing beside", ". B/S C D E\n", {0, 1}, [](OverlayTest& t) { t.land({0, 0}, "A"); }},
        {"a neighbour's removal", "A B/S C D E\n", {0, 1},
         [](OverlayTest& t) { t.at({0, 0})->RemoveBubble(false, 0, false, true); }},
        {"dye", "RB B/S C D E\n", {0, 1}, [](OverlayTest& t) { t.at({0, 0})->Ranse("A"); }},
        {"a fall", "A B C D E\n C/S . . . .\n", {1, 0}, [](OverlayTest& t) { t.at({1, 0})->FallBubble(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layOut(c.board);
        BubbleObj* b = at(c.clouded);
        ASSERT_TRUE(b && b->fx().fx_cloud_obj);
        c.act(*this);
        // Several causes can reach the same cloud in one shot. The second call must do nothing,
        // which the count of exactly one removal effect shows.
        b->PlayRemoveCloud();  // a second take-off in the same shot
        step();
        EXPECT_FALSE(b->fx().fx_cloud_obj);
        EXPECT_FALSE(b->state().cloud);
        EXPECT_EQ(childrenNamed(b->node(), "fx_cloud_remove"), 1u);
        // Lets this case's effects and delayed steps run before the next board is laid.
        eng().runFor(1.0);
    }
}

// ---------------------------------------------------------------- chains and locks

TEST_F(OverlayTest, PlainHitBreaksTheChainAndTheBubbleStays) {
    layOut("B/L C D E\n");
    BubbleObj* b = at({0, 0});
    ASSERT_TRUE(b->fx().fx_lian_obj);
    // These four arguments are the plain hit used throughout the file. With a chain on, the hit is
    // spent on the chain and the bubble keeps its cell.
    b->RemoveBubble(false, 0, false, true);
    step(3);
    EXPECT_EQ(at({0, 0}), b);
    EXPECT_FALSE(b->fx().fx_lian_obj);
    EXPECT_FALSE(b->state().chain);
    EXPECT_EQ(effects("fx_suo_2_remove"), 1u);
    EXPECT_EQ(played("b_lock_destroy"), 1);
    // The next hit takes it.
    b->RemoveBubble(false, 0, false, true);
    // No frame passes between the hit and this check: the cell is freed inside the call, while the
    // removal itself plays on afterwards.
    EXPECT_EQ(at({0, 0}), nullptr);
}

// Unlike the chain, a lock doesn't absorb a direct removal: one hit takes both the bubble and its
// lock.
TEST_F(OverlayTest, LockGoesWithItsBubble) {
    layOut("B/Suo C D E\n");
    BubbleObj* b = at({0, 0});
    ASSERT_TRUE(b->fx().fx_suo_obj);
    b->RemoveBubble(false, 0, false, true);
    step(3);
    EXPECT_EQ(at({0, 0}), nullptr);
    EXPECT_EQ(effects("fx_suo_1_remove"), 1u);
}

// ---------------------------------------------------------------- dots

TEST_F(OverlayTest, DotFliesOnAfterItsSourceHasGone) {
    layOut("A/YunDian . . . . C\n");
    // Both nodes are destroyed while the test runs, so they are held weakly; a weak reference
    // turns false where a raw pointer would dangle.
    engine::Weak<engine::Node> source = &at({0, 0})->node();
    engine::Weak<engine::Node> target = &at({0, 5})->node();
    at({0, 0})->RemoveBubble(false, 0, false, true);
    double sourceGone = -1;
    const double t0 = eng().time();
    // The condition is checked as time advances and notes when the source is first found gone. It
    // looks at the source before the target, so a time is recorded even if both are found gone
    // together.
    ASSERT_TRUE(eng().runUntil(
        [&] {
            if (sourceGone < 0 && !source) sourceGone = eng().time() - t0;
            return !target;
        },
        3.0, kFrame));
    // Still -1 if the target went while the source was there, which would mean the dot had not
    // outlived its source.
    EXPECT_GE(sourceGone, 0.0);
    EXPECT_FALSE(spawner().board().has({0, 5}));
}

TEST_F(OverlayTest, DotWithNoTargetIsUsedUpAndTheFallCheckRunsAfterTwoSeconds) {
    // "H" is never picked, and hangs from the source alone.
    layOut("A/YunDian . . . .\n H . . . .\n");
    at({0, 0})->RemoveBubble(false, 0, false, true);
    // The looks at 1.9 s and 2.1 s bracket the two seconds. Until then "H" keeps its cell,
    // although nothing holds it up any more.
    eng().runFor(1.9);
    EXPECT_TRUE(spawner().board().has({1, 0}));
    eng().runFor(0.2);
    EXPECT_FALSE(spawner().board().has({1, 0}));
}

// A cloud gives no protection from a dot, while a lock takes the hit in the bubble's place.
TEST_F(OverlayTest, DotTargetUnderACloudGoesALockedOneLosesItsLock) {
    struct Case {
        const char* what;
        const char* board;
        bool targetStays;
    };
    const Case cases[] = {
        {"clouded", "A/YunDian . . . . C/S\n", false},
        {"locked", "A/YunDian . . . . C/Suo\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layOut(c.board);
        BubbleObj* target = at({0, 5});
        at({0, 0})->RemoveBubble(false, 0, false, true);
        eng().runFor(1.5);
        EXPECT_EQ(spawner().board().has({0, 5}), c.targetStays);
        // The target is read again only where it stays; in the clouded case the object may already
        // be destroyed.
        if (c.targetStays) {
            EXPECT_FALSE(target->fx().fx_suo_obj);
            EXPECT_FALSE(target->state().lock);
        }
        eng().runFor(1.0);
    }
}

TEST_F(OverlayTest, ADrawOfFiftyOrLessSendsTheDotToASpecialBubble) {
    // A plain bubble and a locked one: the draw picks the kind of target.
    struct Case {
        int draw;
        bool special;
    };
    // 50 is the last draw that picks a special bubble and 51 the first that picks a plain one, so
    // the cases sit on both sides of the limit.
    for (const Case c : {Case{49, true}, Case{50, true}, Case{51, false}}) {
        SCOPED_TRACE(c.draw);
        // Tries seeds 1, 2, 3 and so on until one gives the wanted number as its first draw from 0
        // to 99. This fits only while the dot's draw is the first one made after seeding.
        std::uint64_t seed = 1;
        while (engine::Random(seed).rangeInclusive(0, 99) != c.draw) ++seed;
        layOut("A/YunDian . . . . C . . . D/Suo\n");
        // Seeded after the board is laid, so that no draw made while laying it can use up the
        // chosen number.
        eng().random().seed(seed);
        at({0, 0})->RemoveBubble(false, 0, false, true);
        eng().runFor(1.5);
        EXPECT_EQ(spawner().board().has({0, 5}), c.special) << "the plain bubble";
        // The locked bubble keeps its cell in every case. When it is the target it loses only its
        // lock, so the lock and not the cell shows where the dot went.
        ASSERT_TRUE(spawner().board().has({0, 9}));
        EXPECT_EQ(spawner().board().at({0, 9}).lock, !c.special) << "the locked bubble";
        eng().runFor(1.0);
    }
}

// ---------------------------------------------------------------- doors

TEST_F(OverlayTest, DoorsStartByTheirKeyAndEachRefreshQueuesOneClip) {
    layOut("A/Men B/Men1 C D\n");
    BubbleObj* men = at({0, 0});
    BubbleObj* men1 = at({0, 1});
    EXPECT_EQ(clip(men->fx().SubMenObj.get()), "open_static");
    EXPECT_EQ(clip(men1->fx().SubMenObj.get()), "close_static");
    EXPECT_TRUE(men->state().closedDoor());
    EXPECT_FALSE(men1->state().closedDoor());

    // With true, each refresh flips every door. The state changes inside the call, but the clip
    // waits its turn behind the static one, so state and picture differ for about half a second.
    spawner().ChangeRandom(true);
    EXPECT_FALSE(men->state().closedDoor());
    EXPECT_TRUE(men1->state().closedDoor());
    eng().runFor(0.55);  // the start clips end; each door's one queued clip plays
    EXPECT_EQ(clip(men->fx().SubMenObj.get()), "open");
    EXPECT_EQ(clip(men1->fx().SubMenObj.get()), "close");
    spawner().ChangeRandom(false);  // doors stay
    eng().runFor(0.7);
    // By now the opening clip may have ended, leaving no name, or may still be playing. Any other
    // clip would mean that the second refresh had moved the door.
    EXPECT_TRUE(clip(men->fx().SubMenObj.get()).empty() || clip(men->fx().SubMenObj.get()) == "open");
    EXPECT_FALSE(men->state().closedDoor());
}

// ---------------------------------------------------------------- fillers

TEST_F(OverlayTest, FillerPointsAtTheLevelsBuckets) {
    struct Case {
        const char* what;
        int g1, g2, g4, g5;
        std::vector<int> ganList;
    };
    // The buckets are numbered without a gap although the flags skip 3: G1, G2, G4 and G5 become
    // 1, 2, 3 and 4. So G2 and G5 give {2, 4}.
    const Case cases[] = {
        {"all on", 1, 1, 1, 1, {1, 2, 3, 4}},
        {"G2 and G5", 0, 1, 0, 1, {2, 4}},
        {"none on", 0, 0, 0, 0, {}},
    };
    LevelManager& level = LevelManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags must be set before the board is laid, because the filler already has its list
        // of buckets when the layout returns.
        level.G1 = c.g1, level.G2 = c.g2, level.G4 = c.g4, level.G5 = c.g5;
        layOut("TC A B C\n");
        BubbleObj* f = at({0, 0});
        EXPECT_EQ(f->ganList, c.ganList);
        std::set<int> seen;
        // The index is drawn again at each refresh. If the draw is even, the chance that 40 of
        // them miss one of four buckets is about 4 in 100,000.
        for (int i = 0; i < 40; ++i) {
            spawner().ChangeRandom(false);
            seen.insert(f->iTianChongIndex);
        }
        if (c.ganList.empty()) {
            // With no bucket to choose, the index stays 0, which is no bucket's number.
            EXPECT_EQ(seen, std::set<int>{0});
        } else {
            EXPECT_EQ(seen, std::set<int>(c.ganList.begin(), c.ganList.end()));
        }
    }
    // The flags live in the shared LevelManager and would otherwise give later tests' fillers a
    // target.
    level.G1 = level.G2 = level.G4 = level.G5 = 0;
}

TEST_F(OverlayTest, RemovedFillerSendsItsChargeAFallenOneDoesNot) {
    // With G2 alone the list holds only 2, so the charge's target is certain despite the draw.
    LevelManager::Instance().G2 = 1;
    layOut("TC A B C\n");
    PassLevel* flow = PassLevel::action.get();
    ASSERT_NE(flow, nullptr);
    flow->tianChongCalls.clear();
    at({0, 0})->RemoveBubble(false, 0, false, true);
    // Read without running a frame: the charge is sent within the removal call.
    EXPECT_EQ(flow->tianChongCalls, std::vector<int>{2});

    layOut("A B C\n TC . .\n");
    flow->tianChongCalls.clear();
    at({1, 0})->FallBubble(false);
    // Long enough for the fall to play out, so that a charge sent late would be noticed too.
    eng().runFor(3.0);
    EXPECT_TRUE(flow->tianChongCalls.empty());
    LevelManager::Instance().G2 = 0;
}

TEST_F(OverlayTest, AChainedFillerSendsItsChargeForThePlainHitThatBreaksTheChain) {
    LevelManager::Instance().G2 = 1;
    layOut("TC/L A B C\n");
    PassLevel* flow = PassLevel::action.get();
    ASSERT_NE(flow, nullptr);
    BubbleObj* f = at({0, 0});
    ASSERT_TRUE(f->fx().fx_lian_obj);
    flow->tianChongCalls.clear();
    f->RemoveBubble(false, 0, false, true);
    step(3);
    EXPECT_EQ(at({0, 0}), f) << "the chain took the hit";
    EXPECT_FALSE(f->fx().fx_lian_obj);
    // One charge has gone out although the filler is still on the board, so a chained filler pays
    // twice in all: once for the chain and once for itself.
    EXPECT_EQ(flow->tianChongCalls, std::vector<int>{2});
    // The next hit takes the filler, which sends its charge as any filler does.
    f->RemoveBubble(false, 0, false, true);
    EXPECT_EQ(at({0, 0}), nullptr);
    // The record isn't cleared between the two hits, so it holds both charges.
    EXPECT_EQ(flow->tianChongCalls, (std::vector<int>{2, 2}));

    // A chained filler that falls sends nothing.
    layOut("A B C\n TC/L . .\n");
    flow->tianChongCalls.clear();
    // Falling is no hit: neither the chain nor the filler under it may send a charge.
    at({1, 0})->FallBubble(false);
    eng().runFor(3.0);
    EXPECT_TRUE(flow->tianChongCalls.empty());
    LevelManager::Instance().G2 = 0;
}

// ---------------------------------------------------------------- dye and webs

std::string fullBoard(const char* centre) {
    // Builds the text for eleven rows of "B", even rows with 11 cells and odd rows with 10, and
    // puts the given bubble at (6, 4), far enough from the edges for its whole star area.
    std::string out;
    for (int r = 0; r < 11; ++r) {
        const int n = r % 2 ? 10 : 11;
        for (int c = 0; c < n; ++c) out += (r == 6 && c == 4) ? std::string(centre) + " " : std::string("B ");
        out += "\n";
    }
    return out;
}

TEST_F(OverlayTest, DyeColoursExactlyTheStarAreaRingFirst) {
    layOut(fullBoard("RB"));
    // The six cells touching (6, 4). On an even row the neighbours above and below are in the same
    // column and the one before it, hence columns 3 and 4.
    const std::set<std::pair<int, int>> ring = {{6, 3}, {6, 5}, {5, 3}, {5, 4}, {7, 3}, {7, 4}};
    // The six corners of the next ring, two steps from the centre in a straight line.
    const std::set<std::pair<int, int>> far = {{6, 2}, {6, 6}, {4, 3}, {4, 5}, {8, 3}, {8, 5}};
    at({6, 4})->Ranse("A");
    EXPECT_EQ(at({6, 4})->key(), "A");
    // Collects the cells that now read "A". The board began as all "B", so each of them was dyed;
    // the centre is left out because it takes the colour at once.
    auto dyed = [&] {
        std::set<std::pair<int, int>> out;
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 11; ++c)
                if (spawner().board().has({r, c}) && spawner().board().at({r, c}).mBubbleData.key == "A" &&
                    !(r == 6 && c == 4))
                    out.insert({r, c});
        return out;
    };
    // Steps of 5 ms, because the ring and the corners change only about 0.02 s apart and coarser
    // frames could blur the two.
    constexpr float fine = 1.0f / 200.0f;
    // The looks come at 0.69, 0.71 and 0.73 s: nothing dyed, then the ring, then the corners as
    // well.
    eng().runFor(0.69, fine);
    EXPECT_TRUE(dyed().empty());
    eng().runFor(0.02, fine);
    EXPECT_EQ(dyed(), ring);
    eng().runFor(0.02, fine);
    std::set<std::pair<int, int>> all = ring;
    all.insert(far.begin(), far.end());
    EXPECT_EQ(dyed(), all);
    // (8, 4) and (4, 4) are also two steps away, but lie between two corners of the star, so they
    // must keep their colour.
    EXPECT_FALSE(dyed().count({8, 4}));
    EXPECT_FALSE(dyed().count({4, 4}));
}

TEST_F(OverlayTest, DyeBallsShowBeforeTheChange) {
    layOut("B RB B\n");
    at({0, 1})->Ranse("C");
    // At 0.15 s only the burst at the source shows. At 0.25 s there are two balls, one for each
    // neighbour, still well before the colours change at about 0.7 s.
    eng().runFor(0.15);
    EXPECT_EQ(effects("fx_ranse_ball3"), 0u);
    EXPECT_EQ(effects("fx_ranse_remove3"), 1u);
    eng().runFor(0.1);
    EXPECT_EQ(effects("fx_ranse_ball3"), 2u);
}

TEST_F(OverlayTest, SpecialShotDyesWithADrawnColourAndSpecialNeighboursStay) {
    layOut(". RB JX AJ B/S\n");
    // The shot "BB" has no colour to pass on, so the dye bubble draws one. Its kind is read with
    // no frame run, as it changes during the landing.
    land({0, 0}, "BB");
    const BubbleKind* drawn = at({0, 1})->kind();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->isColour()) << drawn->key;
    // The draw must not give a dye kind again.
    EXPECT_NE(drawn->attributes, BubbleAttr::Dye);
    eng().runFor(1.0);
    // "JX" touches the dye bubble and "AJ" is a corner of its star, so both are within reach and
    // are spared for their kind, not their distance.
    EXPECT_EQ(at({0, 2})->key(), "JX");
    EXPECT_EQ(at({0, 3})->key(), "AJ");
}

TEST_F(OverlayTest, DyedTargetLosesItsCloudAtTheChange) {
    layOut("RB B/S C\n");
    BubbleObj* t = at({0, 1});
    at({0, 0})->Ranse("D");
    // The change comes at about 0.7 s. The cloud is still there at 0.65 s and gone at 0.75 s, so
    // it leaves with the change and not when the dye starts.
    eng().runFor(0.65);
    EXPECT_TRUE(t->fx().fx_cloud_obj);
    eng().runFor(0.1);
    EXPECT_FALSE(t->fx().fx_cloud_obj);
    EXPECT_EQ(t->key(), "D");
}

TEST_F(OverlayTest, RemovedRSDyesItsNeighbourhood) {
    layOut("B RS C\n");
    at({0, 1})->RemoveBubble(false, 0, false, true);
    eng().runFor(1.5);
    // The colour is drawn, so the test can't name it. The neighbours began as "B" and "C", and
    // being equal now shows that both took the same dye.
    EXPECT_EQ(at({0, 0})->key(), at({0, 2})->key());
}

TEST_F(OverlayTest, WebIsOneOverlayBlocksGroupsAndGoesWithWhatIsBeside) {
    layOut("A A C D\n");
    BubbleObj* w = at({0, 1});
    // Adding the web twice must leave a single overlay, or one removal would leave a second web
    // behind.
    w->AddTop();
    w->AddTop();
    EXPECT_EQ(childrenNamed(w->node(), "fx_ganran"), 1u);
    EXPECT_TRUE(w->state().blocksGroup());

    struct Case {
        const char* what;
        const char* board;
        Cell webbed;
        void (*act)(OverlayTest&);
        bool stays;
    };
    // Each act reaches the webbed bubble another way, and all but the last strip the web. "G" is
    // the exception: a removal beside it leaves its web on.
    const Case cases[] = {
        {"a landing beside", ". B C D\n", {0, 1}, [](OverlayTest& t) { t.land({0, 0}, "E"); }, false},
        {"a neighbour's removal", "A B C D\n", {0, 1},
         [](OverlayTest& t) { t.at({0, 0})->RemoveBubble(false, 0, false, true); }, false},
        {"its own wave", "A B C D\n", {0, 1},
         [](OverlayTest& t) { t.at({0, 1})->RemoveBubble(false, 0, false, true); }, false},
        {"a fall", "A B C D\n C . . .\n", {1, 0}, [](OverlayTest& t) { t.at({1, 0})->FallBubble(false); }, false},
        {"a webbed G keeps it", "A G C D\n", {0, 1},
         [](OverlayTest& t) { t.at({0, 0})->RemoveBubble(false, 0, false, true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layOut(c.board);
        BubbleObj* b = at(c.webbed);
        b->AddTop();
        // Earlier cases have already played this sound, so only the increase by one counts for
        // this case.
        const long before = played("b_spider_web_destroy");
        c.act(*this);
        eng().runFor(0.05);
        if (c.stays) {
            EXPECT_TRUE(b->fx().fx_ganran_obj);
        } else {
            EXPECT_FALSE(b && b->fx().fx_ganran_obj);
            EXPECT_EQ(played("b_spider_web_destroy"), before + 1);
        }
        eng().runFor(1.0);
    }
}

// ---------------------------------------------------------------- spider and silk

TEST_F(OverlayTest, SpiderIdlesAmongItsPosesAndThrowsSilk) {
    layOut("GR . . . . A\n");
    BubbleObj* spider = at({0, 0});
    engine::Node* figure = spider->fx().fx_zhizhu_obj.get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(clip(figure), "static");
    std::set<std::string> poses;
    // 600 frames give the random idling time to show each pose. The exact comparison also fails if
    // the figure is ever seen with no clip.
    for (int i = 0; i < 600; ++i) {
        step();
        poses.insert(clip(figure));
    }
    EXPECT_EQ(poses, (std::set<std::string>{"static", "pose1", "pose2"}));

    BubbleObj* target = at({0, 5});
    const engine::Vec3 a = spider->node().localPosition();
    const engine::Vec3 b = target->node().localPosition();
    // The silk covers 5 units a second, so it arrives after d / 5 seconds; a target 5 units away
    // would be webbed after 1 s.
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    spider->PlayZhiZhuSi(target);
    constexpr float fine = 1.0f / 200.0f;
    // The checks fall 0.02 s before and 0.02 s after the arrival, which needs the finer step.
    eng().runFor(d / 5 - 0.02, fine);
    EXPECT_FALSE(target->fx().fx_ganran_obj);
    eng().runFor(0.04, fine);
    EXPECT_TRUE(target->fx().fx_ganran_obj);
    EXPECT_EQ(played("b_spider_web_attach"), 1);
}

TEST_F(OverlayTest, RemovedSpiderPlaysRemoveAndGoesLater) {
    layOut("GR A\n");
    BubbleObj* spider = at({0, 0});
    // Held weakly to show both halves: the node outlives the removal call by at least 0.3 s so
    // that its clip can play, and is gone by the end.
    engine::Weak<engine::Node> node = &spider->node();
    engine::Node* figure = spider->fx().fx_zhizhu_obj.get();
    spider->RemoveBubble(false, 0, false, true);
    step(2);
    EXPECT_EQ(clip(figure), "remove");
    eng().runFor(0.3);
    EXPECT_TRUE(node);
    ASSERT_TRUE(runUntilRemoved());
}

// ---------------------------------------------------------------- effects of a change of kind

TEST_F(OverlayTest, MirrorPlaysAddAsItTakesAColour) {
    layOut("JX A\n");
    BubbleObj* m = at({0, 0});
    // The figure for the change exists from the start but is switched off. Taking a colour
    // switches it on for one clip, and it is off again within 0.8 s.
    engine::Node* change = m->fx().obj_fx_jingxiang_remove.get();
    ASSERT_NE(change, nullptr);
    EXPECT_FALSE(change->activeSelf());
    EXPECT_TRUE(m->fx().fx_skilljingxiang);
    ASSERT_TRUE(m->ChangeTo("A", false));
    EXPECT_TRUE(change->activeSelf());
    EXPECT_EQ(clip(change), "add");
    EXPECT_FALSE(m->fx().fx_skilljingxiang);
    eng().runFor(0.8);
    EXPECT_FALSE(change->activeSelf());
}

TEST_F(OverlayTest, BoosterKindsShowTheirArrivalFigureAndGlow) {
    struct Case {
        const char* key;
        const char* prop;
        // A pointer to member lets each row name the effect field that its kind must fill.
        engine::Weak<engine::Node> BubbleObj::Effects::*figure;
    };
    const Case cases[] = {
        {"BB", "fx_prop4", &BubbleObj::Effects::fx_zd},
        {"JZ", "fx_prop5", &BubbleObj::Effects::fx_mfjz},
        {"JL", "fx_prop6", &BubbleObj::Effects::fx_mfjl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        layOut("A B\n");
        BubbleObj* b = at({0, 0});
        // Arrival figures of earlier cases may still be under the shared effects parent, so the
        // check is for one more than before.
        const std::size_t before = effects(c.prop);
        ASSERT_TRUE(b->ChangeTo(c.key, false));
        step();
        EXPECT_EQ(effects(c.prop), before + 1);
        engine::Node* figure = (b->fx().*(c.figure)).get();
        ASSERT_NE(figure, nullptr);
        EXPECT_FLOAT_EQ(figure->localScale().x, 0.64f);
        ASSERT_TRUE(b->fx().G_fx_mofa_light);
        EXPECT_FLOAT_EQ(b->fx().G_fx_mofa_light->localScale().x, 0.64f);
    }
}

TEST_F(OverlayTest, ThreeAndFourElementsShowOnlyTheirAura) {
    layOut("A B\n");
    BubbleObj* b = at({0, 0});
    // Each change adds an element to those the bubble already has. Two show side by side; from the
    // third on, a joint aura replaces the single ones, and the fourth replaces that aura in turn.
    ASSERT_TRUE(b->ChangeTo("L", false));  // fire
    ASSERT_TRUE(b->ChangeTo("M", false));  // lightning
    EXPECT_TRUE(b->fx().fx_skillhuo && b->fx().fx_skilldian);
    ASSERT_TRUE(b->ChangeTo("N", false));  // ice: three
    step();
    EXPECT_TRUE(b->fx().fx_skill_3skill);
    EXPECT_FALSE(b->fx().fx_skillhuo || b->fx().fx_skilldian || b->fx().fx_skillbing);
    ASSERT_TRUE(b->ChangeTo("O", false));  // wood: four
    step();
    EXPECT_TRUE(b->fx().fx_skill_4skill);
    EXPECT_FALSE(b->fx().fx_skill_3skill || b->fx().fx_skillmu);
}

TEST_F(OverlayTest, EffectPlayerPlacesByTemplate) {
    layOut("A B\n");
    BubbleObj* b = at({0, 1});
    // The square gives the expected place in world coordinates, independent of the bubble's own
    // node.
    const engine::Vec3 square = spawner().GetSquare(0, 1)->position();
    b->startRoutine(b->PlayFX("fx_zap_remove", 1.0f, false));
    b->startRoutine(b->PlayFX("fx_pop", 1.0f, false));
    eng().runFor(0.03);
    engine::Node* zap = spawner().FXParent->findChild("fx_zap_remove");
    engine::Node* pop = spawner().FXParent->findChild("fx_pop");
    ASSERT_TRUE(zap && pop);
    // The zap takes only its height from the bubble and is centred across the board at x = 0,
    // while the pop sits on the square itself, at the front depth.
    EXPECT_FLOAT_EQ(zap->position().x, 0.0f);
    EXPECT_FLOAT_EQ(zap->position().y, square.y);
    EXPECT_FLOAT_EQ(pop->position().x, square.x);
    EXPECT_FLOAT_EQ(pop->position().z, BubbleSpawner::frontZ);
    // With removal the bubble goes once the effect is placed.
    engine::Weak<engine::Node> gone = &b->node();
    // The last argument asks for the removal. The bubble is gone within 0.1 s, well before the 0.6
    // s passed in, so it doesn't wait for that time to run out.
    b->startRoutine(b->PlayFX("fx_pop", 0.6f, true));
    eng().runFor(0.1);
    EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace boardtest
