/*
 * Draws small scenes into an image and checks single pixels, measures labels, and feeds quads
 * straight to a DrawList to check how it orders them. Scene tests add nodes under root, let time
 * run where motion matters, then capture a frame. The list tests stamp each quad with its number
 * in the first u, record its texture under the same number, and call finish() before
 * drawingOrder() reads both back. Quads that overlap must keep the order they were added in; the
 * others may move to save draw calls.
 */
#include <random>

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
        // Points count y upwards but image rows run from the top, so y = 5 in an image 569 high
        // reads row 563. The error below is summed over three channels and leaves room for
        // rounding in blends.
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
    // The five boxes share a lower-left corner and differ in width, so each sample 10 further
    // right meets the next one down. The blue box at z -1 comes last, beneath even its own parent.
    Node* parent = root->add(box({40, 10}, kRed));
    parent->add(box({50, 10}, kBlue), {.z = -1});
    parent->add(box({10, 10}, kGreen), {.z = 1});
    parent->add(box({30, 10}, kBlue));
    parent->add(box({20, 10}, kWhite));

    root->add(box({30, 10}, kRed), {.at = {0, 20}});
    // Opacity 128 leaves 127/255 of the red below, giving {127, 0, 128}. The additive green takes
    // nothing from the red, giving {255, 255, 0}.
    root->add(box({10, 10}, kBlue, 128), {.at = {0, 20}});
    root->add(whiteSprite({10, 10}), {.at = {15, 25}, .color = kGreen})->setBlend(Blend::Additive);

    const Image image = capture();
    int x = 5;
    for (const Color color : {kGreen, kWhite, kBlue, kRed, kBlue, kBlack})
        EXPECT_TRUE(shows(image, {std::exchange(x, x + 10), 5}, color)) << x;
    EXPECT_TRUE(shows(image, {5, 25}, {127, 0, 128}));
    EXPECT_TRUE(shows(image, {15, 25}, {255, 255, 0}));
    EXPECT_EQ(director().drawFrame().batches().size(), 1u);

    std::vector<float> listed;
    for (const ColorLayer* layer : findAll<ColorLayer>()) listed.push_back(layer->width());
    EXPECT_THAT(listed, testing::ElementsAre(50, 40, 30, 20, 10, 30, 10)) << "the harness lists them as drawn";
}

TEST_F(Drawing, PassesOpacityOnlyFromMenusToItemsAndTheirImages) {
    // A plain node keeps its opacity to itself, so this box stays white. Menu and item multiply
    // into the item's image, 255 × 128/255 × 128/255 ≈ 64, but not into the box added to the item.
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
    // At rest the red box spans x 100 to 120, so black at 105 and red at 125 together show that
    // the wave moved it right by more than 5.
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
    // Each call starts from the scene the last one left: red to blue, then blue to green. The 31
    // steps reach the middle of the one-second cross-fade but only a quarter of the two-second
    // fade, where the old blue is half dimmed and no green shows yet.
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
    // Half a letter to spare lets three letters fit despite rounding, but not four. So 가나다라 breaks
    // inside the word into 2 lines, 가 나다라 마 breaks at its blanks into 3, and an empty line between
    // newlines counts too.
    const TextStyle threeWide{.box = {letter.width * 3.5, 0}};
    const std::pair<const char*, int> cases[] = {
        {"가나다", 1}, {"가나다라", 2}, {"가 나다라 마", 3}, {"가\n\n나", 3}, {"", 0}};
    for (const auto& [words, lines] : cases)
        EXPECT_FLOAT_EQ(text(words, threeWide)->height(), letter.height * lines) << words;
}

/// The order in which a finished list draws each quad, found by the number each carries in its first u.
std::vector<int> drawingOrder(const DrawList& list, const std::vector<Texture*>& textureOfEach) {
    std::vector<int> placeOf(textureOfEach.size(), -1);
    int place = 0;
    for (const DrawList::Batch& batch : list.batches()) {
        for (std::size_t quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount; ++quad) {
            const auto added = static_cast<std::size_t>(list.quads()[quad][0].uv.x);
            // at() throws for a number beyond the list before placeOf is indexed unchecked; the -1
            // below exposes a quad drawn twice.
            EXPECT_EQ(textureOfEach.at(added), batch.texture) << added;
            EXPECT_EQ(placeOf[added], -1) << added;
            placeOf[added] = place++;
        }
    }
    return placeOf;
}

TEST_F(Drawing, BatchesRowsOfManyTexturesFewTimesOver) {
    const Ref<Texture> sheet = make<Texture>(Image(1, 1)), glyphs = make<Texture>(Image(1, 1));
    std::vector<Ref<Texture>> portraits;
    std::vector<Texture*> textureOfEach;
    DrawList list;
    list.reset({320, 1000});
    const auto add = [&](Texture* texture, Rect area) {
        list.add(*texture, {static_cast<float>(textureOfEach.size())}, {}, area, {});
        textureOfEach.push_back(texture);
    };
    constexpr int kRows = 20;
    // Rows are 40 apart and 36 high, so they don't overlap and equal textures can be joined across
    // them. Within a row the portrait must follow its frame, and the last letters their button.
    // Drawn as added, the 201 quads would need 101 batches; the limit is 27, of which the
    // portraits take 20.
    for (int row = 0; row < kRows; ++row) {
        const float bottom = 950 - 40.f * row;
        add(sheet, {{10, bottom}, {36, 36}});  // the portrait's frame
        add(portraits.emplace_back(make<Texture>(Image(1, 1))), {{12, bottom + 2}, {32, 32}});
        for (int letter = 0; letter < 5; ++letter) add(glyphs, {{60 + 10.f * letter, bottom + 10}, {10, 16}});
        add(sheet, {{240, bottom + 5}, {60, 30}});  // a button
        for (int letter = 0; letter < 2; ++letter) add(glyphs, {{255 + 15.f * letter, bottom + 12}, {15, 16}});
    }
    add(sheet, {{0, 0}, {320, 1000}});  // a veil over all
    list.finish();

    const std::vector<int> placeOf = drawingOrder(list, textureOfEach);
    EXPECT_LE(list.batches().size(), kRows + 7u) << "one call for each portrait and a few for the rest";
    EXPECT_EQ(placeOf.back(), static_cast<int>(textureOfEach.size()) - 1) << "the veil still comes last";
}

TEST_F(Drawing, NeverPutsAQuadBeforeOneItOverlapsThatWasAddedEarlier) {
    std::vector<Ref<Texture>> textures;
    for (int texture = 0; texture < 4; ++texture) textures.push_back(make<Texture>(Image(1, 1)));
    std::mt19937 random(7);
    const auto below = [&](int limit) { return static_cast<float>(random() % limit); };

    DrawList list;
    list.reset({200, 200});
    std::vector<Texture*> textureOfEach;
    std::vector<Rect> drawn;
    std::size_t culled = 0;
    for (int quad = 0; quad < 3000; ++quad) {
        if (quad % 500 == 0) list.setClip(quad % 1000 == 0 ? Rect{{0, 0}, {200, 200}} : Rect{{50, 50}, {100, 100}});
        const Rect area{{below(240) - 20, below(240) - 20}, {below(30) + 1, below(30) + 1}};
        Texture& texture = *textures[random() % 4];
        const std::size_t before = textureOfEach.size();
        // The number passed is the count of quads kept so far, so a dropped quad leaves no gap and
        // the next one takes its number. This works only if the list drops exactly those whose box
        // shares no area with the clip.
        list.add(texture, {static_cast<float>(before)}, Transform::of({}, quad % 7 == 0 ? 30 : 0, {1, 1}), area, {});
        const Rect box = Transform::of({}, quad % 7 == 0 ? 30 : 0, {1, 1}).apply(area);
        if (box.intersection(list.clip()).size.width <= 0 || box.intersection(list.clip()).size.height <= 0) {
            ++culled;
            continue;
        }
        textureOfEach.push_back(&texture);
        drawn.push_back(box);
    }
    list.finish();

    ASSERT_EQ(list.quads().size(), textureOfEach.size());
    EXPECT_GT(culled, 0u);
    const std::vector<int> placeOf = drawingOrder(list, textureOfEach);
    int overlaps = 0;
    for (std::size_t later = 0; later < drawn.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const Rect common = drawn[earlier].intersection(drawn[later]);
            if (common.size.width <= 0 || common.size.height <= 0) continue;
            ++overlaps;
            ASSERT_LT(placeOf[earlier], placeOf[later]) << earlier << " and " << later;
        }
    }
    EXPECT_GT(overlaps, 1000);
    // With four textures picked at random, a quad matches the one before it about one time in
    // four. Joining neighbours alone would leave around three quarters as many batches as quads,
    // so fewer takes reordering.
    EXPECT_LT(list.batches().size(), drawn.size() * 3 / 4) << "quads that overlap nothing in between were joined";
}

}  // namespace
}  // namespace engine
