/*
 * Checks node lifetime, geometry, transitions, the main-thread queue, notifications and dice on a
 * fixture that supplies a root scene and a log string. Actions, key listeners, observers and
 * queued calls append words to the log, so one comparison covers both what ran and in which order.
 */
#include <thread>

#include "engine/EngineTest.h"
#include "engine/core/MainThread.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

using Scenes = EngineTest;

TEST_F(Scenes, NodesLiveToTheEndOfTheFrameUnlessKept) {
    const int before = liveNodeCount();
    Node::create();
    Node* child = root->add(Node::create());
    child->add(Node::create());
    EXPECT_EQ(liveNodeCount(), before + 3);
    step();
    EXPECT_EQ(liveNodeCount(), before + 2);

    // The callback removes the very node whose action is running. The logged 1 is that node's own
    // child, still attached because destruction waits for the end of the frame.
    child->run(call([&] {
        root->removeAllChildren();
        log = std::to_string(child->children().size());
    }));
    step();
    EXPECT_EQ(log, "1");
    EXPECT_EQ(liveNodeCount(), before);
}

TEST_F(Scenes, TagLookUpFindsTheOldestDirectChild) {
    Node* oldest = root->add(Node::create(), {.z = 5, .tag = 1});
    Node* younger = root->add(Layer::create(), {.z = -5, .tag = 1});
    younger->add(Node::create(), {.tag = 2});
    EXPECT_EQ(root->child(1), oldest);
    // The type is tested on the oldest match and the search goes no further, so the younger Layer
    // with the same tag is not returned.
    EXPECT_EQ(root->child<Layer>(1), nullptr);
    EXPECT_EQ(root->child(2), nullptr);
    root->removeChild(1);
    EXPECT_EQ(root->child(1), younger);
}

TEST_F(Scenes, PlaceByAnchorButLayersByTheirCorner) {
    EXPECT_EQ(root->contentSize(), Size(320, 569));
    Node* node = root->add(Node::create(), {.at = {100, 100}, .anchor = {0.5, 0}, .scale = 2, .rotation = 90});
    node->setContentSize({20, 10});
    // The anchor is local (10, 0), so (10, 10) lies 10 above it; the scale makes that 20 and the
    // clockwise quarter turn lays it along x, giving (120, 100).
    EXPECT_THAT(node->toWorld({10, 10}), IsNear({120, 100})) << "up has turned to the right";
    EXPECT_THAT(node->boundingBox().origin, IsNear({100, 80}));
    EXPECT_THAT(node->toLocal({120, 100}), IsNear({10, 10}));

    root->setPosition({5, 7});
    EXPECT_THAT(root->toWorld({}), IsNear({5, 7}));
    node->setScale(0);
    // At scale 0 the transform has no inverse, so even the node's own position, (100, 100) moved
    // by (5, 7), must count as outside.
    EXPECT_FALSE(node->containsWorldPoint({105, 107}));
}

TEST_F(Scenes, ASpriteGivenAnotherSizeStretchesAndCarriesItsAnchorAndChildren) {
    Sprite* sprite = root->add(make<Sprite>(Picture{&pictures().white(), {}, {4, 4}}), {.at = {50, 50}});
    Node* child = sprite->add(Node::create(), {.at = {20, 10}});
    sprite->setContentSize({20, 10});
    const auto& quad = director().drawFrame().quads().at(0);
    EXPECT_THAT(quad[0].position, testing::AnyOf(IsNear({40, 45}), IsNear({60, 55})));
    EXPECT_THAT(quad[3].position, testing::AnyOf(IsNear({40, 45}), IsNear({60, 55})));
    EXPECT_NE(quad[0].position, quad[3].position);
    EXPECT_THAT(child->toWorld({}), IsNear({60, 55}));
}

TEST_F(Scenes, DuringATransitionBothRunTheIncomingIsCurrentAndInputIsIgnored) {
    root->listenForKeys({.pressed = [&](Key) { log += "old key "; }});
    // The fade lasts 1 second, so the old scene reaches its call at 0.5 but not the one at 1.5.
    root->run(sequence(delay(0.5), call(logs("old ")), delay(1), call(logs("too late "))));
    Scene* next = Scene::create();
    next->listenForKeys({.pressed = [&](Key) { log += "key"; }});
    next->run(sequence(delay(0.6), call(logs("new "))));

    director().replaceScene(next, Transition::fade(1));
    step();
    EXPECT_EQ(director().runningScene(), next);
    pressBack();
    runFor(2);
    pressBack();
    EXPECT_EQ(log, "old new key");
    EXPECT_EQ(liveNodeCount(), 1);
}

TEST_F(Scenes, QueuedCallsComeFirstInAFrameAndEvenWhileTheLoopIsStopped) {
    root->run(call(logs("action")));
    std::thread([&] { runOnMainThread(logs("queued ")); }).join();
    director().stopAnimation();
    // A stopped loop still runs the queue but leaves the action waiting for the first frame after
    // the restart.
    step();
    EXPECT_EQ(log, "queued ");
    director().startAnimation();
    runOnMainThread(logs("again "));
    step();
    EXPECT_EQ(log, "queued again action");
}

TEST_F(Scenes, ObserversMayComeAndGoDuringDelivery) {
    Node* first = root->add(Node::create());
    Node* second = root->add(Node::create());
    Node* third = root->add(Node::create());
    // Changes the observers in the midst of delivery: second, removed before its turn, hears
    // nothing, and root's new observer has to wait for the next post.
    first->observe("news", [&](int payload) {
        log += std::to_string(payload);
        second->removeFromParent();
        root->observe("news", logs("late"));
        first->removeFromParent();
    });
    second->observe("news", logs("second"));
    third->observe("news", logs("third"));
    notifications().post("news", 7);
    EXPECT_EQ(log, "7third");
    step();
    notifications().post("news");
    EXPECT_EQ(log, "7thirdthirdlate");
}

TEST_F(Scenes, DiceAreInclusiveAndRepeatWithTheirSeed) {
    const auto roll = [] {
        seedRandom(42);
        std::string digits;
        while (digits.size() < 100) digits += std::to_string(random_int(1, 3));
        return digits;
    };
    EXPECT_EQ(roll(), roll());
    EXPECT_THAT(roll(),
                testing::AllOf(testing::MatchesRegex("[123]+"), testing::HasSubstr("1"), testing::HasSubstr("3")));
}

}  // namespace
}  // namespace engine
