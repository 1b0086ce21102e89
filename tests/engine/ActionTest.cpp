/*
 * Checks actions and timers frame by frame on a node in the running scene. A step is a sixtieth of
 * a second, so 15 steps make a quarter and 60 a whole second. Callbacks append to the fixture's
 * log, and the tests compare its text or length to prove order and count. Actions covers movement,
 * sequences and removal; Timers uses a Ticker node to cover scheduled methods.
 */
#include "engine/EngineTest.h"

namespace engine {
namespace {

class Actions : public EngineTest {
protected:
    Node* node = root->add(Node::create());
};

TEST_F(Actions, FollowTheirCurves) {
    struct Case {
        const char* name;
        // A function rather than an action, because run takes the action over and a const case
        // could not give it away.
        std::function<ActionPtr()> action;
        Vec2 atQuarter, atEnd;
    };
    const auto move = [] { return moveTo(1, {100, 0}); };
    // The expected quarters follow from t = 0.25 over 100 units: in gives 0.25² = 0.0625, out
    // gives the square root 0.5, and in-out gives half of 0.5² = 0.125. The exponential gives 1 -
    // 2^-2.5 = 0.82322.
    const Case cases[] = {
        {"linear", move, {25, 0}, {100, 0}},
        {"in", [&] { return easeIn(move(), 2); }, {6.25, 0}, {100, 0}},
        {"out", [&] { return easeOut(move(), 2); }, {50, 0}, {100, 0}},
        {"in-out", [&] { return easeInOut(move(), 2); }, {12.5, 0}, {100, 0}},
        {"exponential", [&] { return easeExponentialOut(move()); }, {82.322, 0}, {100, 0}},
        {"jump",
         [] {
             // The height follows 4 · 20 · t · (1 - t), which is 15 at a quarter. With two jumps a
             // quarter of the time is the top of the first, hence 20 in the next case.
             return jumpBy(1, {100, 0}, 20);
         },
         {25, 15},
         {100, 0}},
        {"two jumps", [] { return jumpTo(1, {}, 20, 2); }, {0, 20}, {0, 0}},
        {"moves add up",
         [&] {
             // The second move lasts half a second, so it is halfway at 20 when the first has done
             // a quarter.
             return together(move(), moveBy(0.5, {0, 40}));
         },
         {25, 20},
         {100, 40}},
        {"to reads its start late",
         [&] {
             // The second move must take its start when its turn comes: from 60 there are 40 left,
             // and a quarter of that gives 70. Read too early, the start would be 0 and the result
             // 25.
             return sequence(moveTo(0, {60, 0}), move());
         },
         {70, 0},
         {100, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        node->setPosition({});
        node->run(each.action());
        // Running an action only registers it, so the node stays put until the first step.
        EXPECT_EQ(node->position(), Vec2()) << "starting must not step";
        step(15);
        EXPECT_THAT(node->position(), IsNear(each.atQuarter));
        step(45);
        EXPECT_THAT(node->position(), IsNear(each.atEnd));
        EXPECT_EQ(node->actionCount(), 0);
    }
}

TEST_F(Actions, EndExactlyOnTheirGoalAndAddUpAcrossActions) {
    node->run(easeIn(moveTo(0.37, {35.555f, 106.667f}), 1.3));
    node->run(together(scaleTo(0.2, 1.1, 0.3), rotateBy(0.2, -10), fadeTo(0.2, 77), tintTo(0.2, kOrange)));
    runFor(1);
    // Compared exactly, not nearly: the durations don't fall on whole frames, so the last step has
    // to set the goal itself instead of a sum of rounded parts.
    EXPECT_EQ(node->position(), Vec2(35.555f, 106.667f));
    EXPECT_EQ(Vec2(node->scaleX(), node->scaleY()), Vec2(1.1f, 0.3f));
    EXPECT_EQ(node->rotation(), -10);
    EXPECT_EQ(node->opacity(), 77);
    EXPECT_EQ(node->color(), kOrange);

    node->setPosition({});
    // Two actions share the position for half a second. Each has to add its own change, since
    // writing absolute positions would wipe out the other's.
    node->run(moveTo(0.5, {10, 0}));
    node->run(jumpBy(1, {0, 8}, 5));
    runFor(1);
    EXPECT_THAT(node->position(), IsNear({10, 8}));
}

TEST_F(Actions, SequencesCarryLeftoverTimeAndTakeTinySteps) {
    std::vector<ActionPtr> steps;
    // Each round takes 0.01001 s, so a hundred take 1.001 s: not done after 60 frames, done after
    // the 61st. If the time left over in a frame were dropped, every round would cost at least one
    // frame.
    for (int i = 0; i < 100; ++i) steps.push_back(sequence(delay(0.01), delay(0), fadeOut(0.00001)));
    node->run(sequence(sequence(std::move(steps)), call(logs("done"))));
    step(60);
    EXPECT_EQ(log, "");
    step();
    EXPECT_EQ(log, "done");
}

TEST_F(Actions, CountDuringTheirLastCallbackAndStartOthersNextFrame) {
    // An action on a child, which must not appear in the parent's count.
    node->add(Node::create())->run(delay(9));
    node->run(sequence(delay(0.1), call([&] {
                           // The sequence still counts as running inside its own last callback,
                           // hence the "1".
                           log += std::to_string(node->actionCount());
                           node->run(call(logs("next")), 7);
                       })));
    step(6);
    EXPECT_EQ(log, "1");
    EXPECT_TRUE(node->hasAction(7));
    step();
    EXPECT_EQ(log, "1next");
    EXPECT_EQ(node->actionCount(), 0);
}

TEST_F(Actions, AfterRemovingTheirNodeRunOnlyTheInstantStepsBehind) {
    // Once the node is removed, a and b still run because no time lies between them and the
    // removal. The delay after b needs another frame, which never comes, so c is not reached.
    node->run(
        sequence(delay(0.1), sequence(removeSelf(), call(logs("a"))), call(logs("b")), delay(0.001), call(logs("c"))));
    node->add(Node::create())->run(sequence(delay(0.2), call(logs("child"))));
    runFor(1);
    EXPECT_EQ(log, "ab");
}

TEST_F(Actions, WaitForTheRunningSceneButNotForVisibility) {
    const Ref<Node> outside = Node::create();
    outside->run(sequence(delay(0.1), call(logs("ran"))));
    // Time spent outside the running scene doesn't count. The delay of 0.1 s, six frames, begins
    // only once the node is added.
    runFor(1);
    root->add(outside.get(), {.visible = false});
    step(5);
    EXPECT_EQ(log, "");
    step();
    EXPECT_EQ(log, "ran");
}

TEST_F(Actions, RepeatWithoutDriftAndStopByTagOrAll) {
    // A round lasts one and a half frames. Forty rounds fit in a second only if the remainder
    // carries over; rounded up to two frames there would be 30.
    node->run(repeatForever(sequence(delay(0.025), call(logs("x")))), 1);
    node->run(repeatForever(rotateBy(1, 90)), 2);
    runFor(1);
    EXPECT_EQ(log.size(), 40u);

    node->stopAction(1);
    runFor(1);
    EXPECT_EQ(log.size(), 40u);
    EXPECT_NEAR(node->rotation(), 180, 0.01);

    log.clear();
    node->add(Node::create())->run(sequence(delay(0.1), call(logs("child"))));
    // Stopping everything from inside a callback must spare the child's action and the one started
    // right afterwards, which runs on a later frame.
    node->run(call([&] {
        node->stopAllActions();
        node->run(call(logs("later ")));
    }));
    runFor(1);
    EXPECT_EQ(log, "later child");
}

TEST_F(Actions, StopExactlyOnceHoweverTheyEnd) {
    // Counts calls of stop through a reference, since the action itself is destroyed before the
    // count is read.
    struct Probe : Action {
        explicit Probe(int& stops) : Action(0.5), stops(stops) {}
        void update(float) override {}
        void stop() override { ++stops; }
        int& stops;
    };
    // The three ways to end: run to its end, be stopped, or lose the node. The last may destroy
    // the node, so the loop doesn't touch the runner afterwards.
    const std::function<void(Node*)> endings[] = {[](Node*) {}, &Node::stopAllActions, &Node::removeFromParent};
    for (const auto& end : endings) {
        for (const bool nested : {false, true}) {
            int stops = 0;
            Node* runner = root->add(Node::create());
            ActionPtr probe = std::make_unique<Probe>(stops);
            // Nested, the probe sits inside an easing inside a sequence, so both wrappers have to
            // pass the stop on exactly once.
            runner->run(nested ? sequence(delay(0.01), easeIn(std::move(probe), 2), delay(0.1)) : std::move(probe));
            runFor(0.2);
            end(runner);
            runFor(1);
            EXPECT_EQ(stops, 1);
        }
    }
}

struct Ticker : Node {
    void first() { onFirst(); }
    void second(float seconds) { total += seconds; }
    void update(float) override { onUpdate(); }

    // Both must be set before their method runs, since calling an empty std::function throws.
    std::function<void()> onFirst, onUpdate;
    float total = 0;
};

class Timers : public EngineTest {
protected:
    Timers() { ticker->onFirst = logs("t"); }

    Ticker* ticker = root->add(make<Ticker>());
};

TEST_F(Timers, FireAsOftenAsTheirIntervalSays) {
    // At 0.01 a timer fires 100 times in 60 frames, so it may catch up several times within one.
    // Below that, 0.009 behaves like 0 and fires once a frame.
    const std::pair<float, std::size_t> cases[] = {{1, 1}, {1.01, 0}, {0.2, 5}, {0.01, 100}, {0.009, 60}, {0, 60}};
    for (const auto& [interval, inOneSecond] : cases) {
        log.clear();
        ticker->unscheduleAll();
        ticker->schedule(&Ticker::first, interval);
        runFor(1);
        EXPECT_EQ(log.size(), inOneSecond) << interval;
    }
}

TEST_F(Timers, KeepTheirPhaseWhenScheduledAgainAndLoseItWhenUnscheduled) {
    ticker->schedule(&Ticker::first, 1);
    runFor(0.5);
    // Half a second has already passed and is kept, so the new interval of 0.75 is full a quarter
    // second later.
    ticker->schedule(&Ticker::first, 0.75);
    runFor(0.25);
    EXPECT_EQ(log, "t");

    runFor(0.5);
    ticker->unschedule(&Ticker::first);
    // This one was never scheduled; taking it off must do nothing.
    ticker->unschedule(&Ticker::second);
    ticker->schedule(&Ticker::first, 0.75);
    // A kept phase would have fired after 0.25 s. Started from zero, 0.7 s isn't enough for 0.75.
    runFor(0.7);
    EXPECT_EQ(log, "t");
}

TEST_F(Timers, MayStopEachOtherAndRestartThemselves) {
    ticker->onFirst = [&] {
        log += "t";
        // Both timers are due in the same frame. The first takes the second off before its turn,
        // so the total stays 0.
        ticker->unschedule(&Ticker::second);
        ticker->scheduleOnce(&Ticker::first, 0.1);
    };
    ticker->scheduleOnce(&Ticker::first, 0.1);
    ticker->schedule(&Ticker::second, 0.1);
    runFor(0.3);
    EXPECT_EQ(log, "ttt");
    EXPECT_EQ(ticker->total, 0);
}

TEST_F(Timers, StoppedAllAtOnceSpareChildrenAndWhatIsScheduledAfterwards) {
    Ticker* child = ticker->add(make<Ticker>());
    child->onFirst = logs("c");
    child->schedule(&Ticker::first, 0.1);
    ticker->onFirst = [&] {
        log += "t";
        ticker->unscheduleAll();
        // Scheduled after the sweep, so it lives on: due at 0.2 and 0.3 s, it is handed 0.1 s each
        // time.
        ticker->schedule(&Ticker::second, 0.1);
    };
    ticker->schedule(&Ticker::first, 0.1);
    runFor(0.35);
    EXPECT_EQ(log, "ctcc");
    EXPECT_NEAR(ticker->total, 0.2, 0.001);
}

TEST_F(Timers, RunAfterActionsAndUpdatesAndSeeAtMostAQuarterSecond) {
    ticker->onUpdate = logs("u");
    ticker->schedule(&Ticker::first);
    ticker->schedule(&Ticker::second);
    ticker->scheduleUpdate();
    ticker->run(call(logs("a")));
    // One frame of five seconds. The timer is handed only 0.25 s, so a long stall can't make the
    // game leap ahead.
    director().step(5);
    EXPECT_EQ(log, "aut");
    EXPECT_EQ(ticker->total, 0.25f);
}

TEST_F(Timers, OfARemovedNodeAreInertWhileThoseOfAPlainObjectOutliveScenes) {
    struct Clock {
        void tick() { ++ticks; }
        int ticks = 0;
    } clock;
    scheduler().schedule(&clock, &Clock::tick);

    // Holds the node after its parent lets go, so it can be scheduled and run while outside any
    // scene.
    const Ref<Ticker> kept = ticker;
    kept->removeFromParent();
    kept->schedule(&Ticker::first);
    kept->run(call(logs("a")));
    show(Layer::create());
    step(9);
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(log, "");
    // Nine ticks come from the steps and the tenth from the frame that show itself runs.
    EXPECT_EQ(clock.ticks, 10);
}

}  // namespace
}  // namespace engine
