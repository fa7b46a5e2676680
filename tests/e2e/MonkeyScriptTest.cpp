/*
 * Checks the generator of random touch scripts: a run depends on its seed, is well formed, and can
 * be made whole or in batches. The static generate returns a complete run, while a MonkeyScript
 * object hands out the same run piece by piece through next, keeping its place between calls. Two
 * tests walk the commands with a small finger state machine, so a down, move or up out of order
 * fails at the command that breaks the rule. Fixed seeds keep the statistical checks repeatable.
 */
#include "MonkeyScript.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptCommand::Kind;

TEST(MonkeyScript, SameSeedSameRunAndEveryTouchInsideTheArea) {
    const engine::Size area{541.0f, 960.0f};
    const std::vector<ScriptCommand> first = MonkeyScript::generate(300, 42, area);
    const std::vector<ScriptCommand> again = MonkeyScript::generate(300, 42, area);
    const std::vector<ScriptCommand> other = MonkeyScript::generate(300, 43, area);
    // Has to be an ASSERT: the loop below indexes the second run with the first one's positions.
    ASSERT_EQ(first.size(), again.size());
    // A difference in length already counts as different. The loop then reads other[i] only while
    // this is false, so only when both runs have the same length.
    bool differs = first.size() != other.size();
    int backs = 0, downs = 0, lastEvent = 0;
    bool fingerDown = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const ScriptCommand& command = first[i];
        EXPECT_EQ(command.kind, again[i].kind);
        EXPECT_EQ(command.point, again[i].point);
        if (!differs && (command.kind != other[i].kind || !(command.point == other[i].point)))
            differs = true;
        // One event can become several commands with the same line, such as a down, its moves and
        // its up, so the line may repeat but must not go back.
        EXPECT_GE(command.line, lastEvent) << "lines count events";
        lastEvent = command.line;
        switch (command.kind) {
        case Kind::Down:
            EXPECT_FALSE(fingerDown);
            fingerDown = true;
            ++downs;
            break;
        case Kind::Move:
            EXPECT_TRUE(fingerDown);
            break;
        case Kind::Up:
            EXPECT_TRUE(fingerDown);
            fingerDown = false;
            break;
        case Kind::Back:
            EXPECT_FALSE(fingerDown) << "back is never pressed mid-swipe";
            ++backs;
            break;
        case Kind::Wait:
            EXPECT_GE(command.seconds, 0.0f);
            break;
        default:
            ADD_FAILURE() << "unexpected command";
        }
        if (command.kind == Kind::Down || command.kind == Kind::Move || command.kind == Kind::Up) {
            EXPECT_TRUE(command.point.x >= 0 && command.point.x <= area.width && command.point.y >= 0 &&
                        command.point.y <= area.height);
        }
    }
    // The run must not end in the middle of a touch, or the finger would stay down after the last
    // command.
    EXPECT_FALSE(fingerDown);
    EXPECT_EQ(lastEvent, 300);
    // An event holds exactly one Down or one Back, so the two counts add up to the number of
    // events asked for. Moves, ups and waits are left out of the sum.
    EXPECT_EQ(downs + backs, 300) << "each event is one touch, swipe or back press";
    EXPECT_GT(backs, 0);
    EXPECT_TRUE(differs) << "another seed gives another run";
}

// The second count is a subset of the first: pairs whose later down lands exactly where the
// earlier up was.
struct SameFrameTaps {
    int taps = 0;
    int onTheSameSpot = 0;
};

// Taps whose down follows the previous tap's up with no wait between: two taps inside one frame.
SameFrameTaps tapsInTheSameFrame(const std::vector<ScriptCommand>& commands) {
    SameFrameTaps count;
    // Starts at 2 because the pattern looks back over Down, Up, Down. A swipe has a Move before
    // its Up and does not match, and a Wait between the Up and the next Down breaks the pattern
    // too.
    for (std::size_t i = 2; i < commands.size(); ++i) {
        if (commands[i].kind == Kind::Down && commands[i - 1].kind == Kind::Up &&
            commands[i - 2].kind == Kind::Down) {
            ++count.taps;
            count.onTheSameSpot += commands[i].point == commands[i - 1].point ? 1 : 0;
        }
    }
    return count;
}

TEST(MonkeyScript, FastFingersTapTwiceInAFrameAndReachForTheCorner) {
    const engine::Size area{541.0f, 960.0f};
    const std::vector<ScriptCommand> fast = MonkeyScript::generate(600, 7, area, true);
    const std::vector<ScriptCommand> plain = MonkeyScript::generate(600, 7, area);
    // Without the fast flag, no tap may directly follow another in the same frame.
    EXPECT_EQ(tapsInTheSameFrame(plain).taps, 0);
    // Double taps on one spot among them: a button that opens a panel is pressed twice in one frame.
    const SameFrameTaps quick = tapsInTheSameFrame(fast);
    EXPECT_GT(quick.taps, 20);
    EXPECT_GT(quick.onTheSameSpot, 10);
    // Some quick pairs must also land on two different spots, so the counts may not be equal.
    EXPECT_LT(quick.onTheSameSpot, quick.taps);

    bool fingerDown = false;
    int cornerPresses = 0, lastEvent = 0;
    for (const ScriptCommand& command : fast) {
        EXPECT_GE(command.line, lastEvent);
        lastEvent = command.line;
        if (command.kind == Kind::Down) {
            EXPECT_FALSE(fingerDown);
            fingerDown = true;
            // The bool adds 0 or 1. In this area the corner is x from 501 and y from 920, the last
            // 40 points each way.
            cornerPresses += command.point.x >= area.width - 40.0f && command.point.y >= area.height - 40.0f;
        } else if (command.kind == Kind::Up || command.kind == Kind::Move) {
            EXPECT_TRUE(fingerDown);
            // A Move keeps the finger down and an Up lifts it, so one assignment covers both
            // kinds.
            fingerDown = command.kind == Kind::Move;
        }
        if (command.kind == Kind::Down || command.kind == Kind::Move || command.kind == Kind::Up) {
            EXPECT_TRUE(command.point.x >= 0 && command.point.x <= area.width && command.point.y >= 0 &&
                        command.point.y <= area.height);
        }
    }
    EXPECT_FALSE(fingerDown);
    EXPECT_EQ(lastEvent, 600);
    EXPECT_GT(cornerPresses, 20);
}

TEST(MonkeyScript, BatchesCarryOnTheSameRun) {
    const engine::Size area{640.0f, 960.0f};
    const std::vector<ScriptCommand> whole = MonkeyScript::generate(250, 7, area, true);
    MonkeyScript monkey(7, area, true);
    std::vector<ScriptCommand> batched;
    std::vector<ScriptCommand> batch;
    // The batches add up to the 250 events of the whole run. The sizes differ so that the batch
    // borders cannot matter to the result.
    for (const int events : {100, 100, 50}) {
        monkey.next(events, batch);
        batched.insert(batched.end(), batch.begin(), batch.end());
    }
    ASSERT_EQ(batched.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(batched[i].kind, whole[i].kind) << i;
        EXPECT_EQ(batched[i].point, whole[i].point) << i;
        EXPECT_EQ(batched[i].seconds, whole[i].seconds) << i;
        // Event numbers must run on across batches: the second batch starts at 101, not at 1
        // again.
        EXPECT_EQ(batched[i].line, whole[i].line) << i;
    }
}

TEST(MonkeyScript, ABatchReplacesTheLastInItsBuffer) {
    // A long run must not allocate a new buffer for every batch: the freed ones fragment the heap.
    MonkeyScript monkey(3, {640.0f, 960.0f});
    std::vector<ScriptCommand> batch;
    // The large batch comes first so that the small one fits into the storage already there. The
    // other way round, the vector might have to grow and the pointer check would prove nothing.
    monkey.next(200, batch);
    const ScriptCommand* storage = batch.data();
    const std::size_t capacity = batch.capacity();
    monkey.next(20, batch);
    EXPECT_EQ(batch.data(), storage);
    EXPECT_EQ(batch.capacity(), capacity);
    ASSERT_FALSE(batch.empty());
    // The first batch used up events 1 to 200. A front of 201 also shows that the old commands
    // were replaced and not appended to.
    EXPECT_EQ(batch.front().line, 201);
    EXPECT_EQ(batch.back().line, 220);
}

} // namespace
