#include "engine/EngineTest.h"
#include "engine/effect/WaveNode.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

constexpr Color kGreen{0, 255, 0};
constexpr Color kBlue{0, 0, 255};

/// One pixel to the design unit.
class Drawing : public EngineTest {
protected:
    Drawing() : EngineTest({.frameSize = {320, 569}}) {}

    static testing::AssertionResult shows(const Image& image, Vec2 point, Color expected) {
        const std::uint8_t* pixel = image.at(static_cast<int>(point.x), image.height - 1 - static_cast<int>(point.y));
        const int error =
            std::abs(pixel[0] - expected.r) + std::abs(pixel[1] - expected.g) + std::abs(pixel[2] - expected.b);
        if (error <= 6) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "found " << +pixel[0] << ' ' << +pixel[1] << ' ' << +pixel[2];
    }

    static Sprite* whiteSprite(Size size) { return make<Sprite>(Picture{&pictures().white(), {}, size}); }
    static Label* text(std::string_view text, const TextStyle& style = {}) {
        return make<Label>(text, "fonts/aAtti.otf", 20, style);
    }
};

TEST_F(Drawing, OrdersByZThenByAgeAndBlendsInOneCall) {
    Node* parent = root->add(box({40, 10}, kRed));
    parent->add(box({50, 10}, kBlue), {.z = -1});
    parent->add(box({10, 10}, kGreen), {.z = 1});
    parent->add(box({30, 10}, kBlue));
    parent->add(box({20, 10}, kWhite));

    root->add(box({30, 10}, kRed), {.at = {0, 20}});
    root->add(box({10, 10}, kBlue, 128), {.at = {0, 20}});
    root->add(whiteSprite({10, 10}), {.at = {15, 25}, .color = kGreen})->setBlend(Blend::Additive);

    const Image image = capture();
    int x = 5;
    for (const Color color : {kGreen, kWhite, kBlue, kRed, kBlue, kBlack})
        EXPECT_TRUE(shows(image, {std::exchange(x, x + 10), 5}, color)) << x;
    EXPECT_TRUE(shows(image, {5, 25}, {127, 0, 128}));
    EXPECT_TRUE(shows(image, {15, 25}, {255, 255, 0}));
    EXPECT_EQ(director().drawFrame().batches().size(), 1u);
}

TEST_F(Drawing, PassesOpacityOnlyFromMenusToItemsAndTheirImages) {
    root->add(Node::create(), {.opacity = 0})->add(box({10, 10}));
    Menu* menu = root->add(Menu::create(), {.opacity = 128});
    MenuItem* item = menu->add(MenuItem::create(whiteSprite({20, 20}), nullptr, {}), {.at = {50, 10}, .opacity = 128});
    item->add(box({5, 5}));

    const Image image = capture();
    EXPECT_TRUE(shows(image, {5, 5}, kWhite));
    EXPECT_TRUE(shows(image, {55, 15}, {64, 64, 64}));
    EXPECT_TRUE(shows(image, {42, 2}, kWhite));
}

TEST_F(Drawing, ClipsAndWaves) {
    struct Porthole : Node {
        bool clipsChildren() const override { return true; }
    };
    Node* porthole = root->add(make<Porthole>(), {.at = {10, 10}});
    porthole->setContentSize({20, 20});
    porthole->add(box({100, 100}), {.at = {-50, -50}});
    root->add(WaveNode::create(4, 1, 10))->add(box({20, 4}, kRed), {.at = {100, 0}});
    runFor(1);

    const Image image = capture();
    EXPECT_TRUE(shows(image, {29, 29}, kWhite));
    EXPECT_TRUE(shows(image, {31, 29}, kBlack));
    EXPECT_TRUE(shows(image, {15, 8}, kBlack));
    EXPECT_TRUE(shows(image, {105, 2}, kBlack));
    EXPECT_TRUE(shows(image, {125, 2}, kRed));
}

TEST_F(Drawing, CrossFadesAndFadesThroughBlack) {
    root->add(ColorLayer::create(kRed));
    const auto halfwayTo = [&](Color color, Transition transition) {
        Scene* scene = Scene::create();
        scene->add(ColorLayer::create(color));
        director().replaceScene(scene, transition);
        keepGraphicsDevice();
        step(31);
        const Image image = capture();
        runFor(1);
        return image;
    };
    EXPECT_TRUE(shows(halfwayTo(kBlue, Transition::crossFade(1)), {9, 9}, {128, 0, 128}));
    EXPECT_TRUE(shows(halfwayTo(kGreen, Transition::fade(2)), {9, 9}, {0, 0, 128}));
}

TEST_F(Drawing, WritesKoreanInsideTheLabelsBox) {
    const Rect bounds = root->add(text("한글 ★♬", {.color = kGreen}), {.at = {100, 100}})->boundingBox();
    const Image image = capture();
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y)[1] > 128) ++(bounds.contains({x, image.height - 1 - y}) ? inside : outside);
        }
    }
    EXPECT_GT(inside, 250);
    EXPECT_EQ(outside, 0);
}

TEST_F(Drawing, WrapsAtBlanksAndWithinLongWords) {
    const Size letter = text("가")->contentSize();
    const TextStyle threeWide{.box = {letter.width * 3.5, 0}};
    const std::pair<const char*, int> cases[] = {
        {"가나다", 1}, {"가나다라", 2}, {"가 나다라 마", 3}, {"가\n\n나", 3}, {"", 0}};
    for (const auto& [words, lines] : cases)
        EXPECT_FLOAT_EQ(text(words, threeWide)->height(), letter.height * lines) << words;
}

}  // namespace
}  // namespace engine
