// The baked files as the engine reads them. The harness fails a test on any file that does not load.

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/Decoder.h"
#include "engine/render/Font.h"
#include "support/engine/Harness.h"

namespace {

using namespace engine;

// Gives the tests below the harness's engine. Those that go through stems() cover whatever is
// baked, so a new sound, figure or effect is checked without being named here.
class BakedAssets : public testing::Test, protected support::Harness {
protected:
    /// The files of one baked folder, without their extension.
    static std::vector<std::string> stems(const std::string& folder, std::string_view extension) {
        std::vector<std::string> found;
        // Lists the folder itself but not the folders inside it, in no fixed order. A missing
        // folder makes the iterator throw, which fails the test as well.
        for (const auto& entry : std::filesystem::directory_iterator(support::bakedAssetRoot() + "/" + folder)) {
            if (entry.path().extension() == extension) found.push_back(entry.path().stem());
        }
        // Without names, the loops of the callers would run zero times and their tests would pass
        // having checked nothing.
        EXPECT_FALSE(found.empty()) << folder;
        return found;
    }
};

// Both folders must give the same size, 80 / 2.25 or about 35.56, although the content scale of
// "sd" is half that of "hd".
TEST_F(BakedAssets, EverythingThatFillsACellHasTheCellsSize) {
    for (const auto& [folder, scale] : {std::pair{"hd", 2.25f}, {"sd", 1.125f}}) {
        files().setSearchPath(folder);
        pictures().setContentScale(scale);
        pictures().loadSheet("block.plist");
        for (const char* name : {"10001.png", "10006_4.png", "clean_block.png", "102_5.png", "104.png"}) {
            EXPECT_NEAR(pictures().find(name).size.width, 80 / 2.25, 0.01) << folder << name;
            EXPECT_NEAR(pictures().find(name).size.height, 80 / 2.25, 0.01) << folder << name;
        }
        // The picture names are the same in both folders, so one folder's sheet is dropped before
        // the other's is loaded.
        pictures().unloadSheet("block.plist");
    }
}

/// Layouts place children on these in screen coordinates, or stack them by their size.
TEST_F(BakedAssets, PicturesThatLayoutsMeasureHaveTheirDesignSize) {
    // Sizes in layout units, the same for both folders. A new picture belongs here if a layout
    // relies on its measurements.
    const struct {
        const char* name;
        Size size;
    } wanted[] = {
        {"png/finsh_bg.png", {320, 569}}, {"dark_bg.png", {320, 569}},
        {"all_dark_bg.png", {320, 569}},  {"png/title_bg.png", {320, 1138}},
        {"item_use_bg.png", {320, 80}},   {"star_title1_3.png", {320, 80}},
        {"star_title3.png", {267, 100}},  {"result_bg_block.png", {267, 140}},
        {"bottom_box2.png", {320, 140}},  {"cutscenedialogbg.png", {290, 100}},
        {"card_bg.png", {260, 370}},      {"cell_check.png", {246, 44}},
        {"gui_box.png", {96, 24}},
    };
    for (const auto& [folder, scale] : {std::pair{"hd", 2.25f}, {"sd", 1.125f}}) {
        files().setSearchPath(folder);
        pictures().setContentScale(scale);
        pictures().loadSheet("gui.plist");
        pictures().loadSheet("gui2.plist");
        for (const auto& [name, size] : wanted) {
            const Size found = pictures().find(name).size;
            // Half a unit leaves room for whole pixels. A width of 267 at scale 1.125 would be
            // 300.375 pixels; a picture of 300 pixels measures 266.67 and still passes.
            EXPECT_NEAR(found.width, size.width, 0.5) << folder << name;
            EXPECT_NEAR(found.height, size.height, 0.5) << folder << name;
            // A picture that is in neither sheet has a texture of its own, which unloading the
            // sheets would not drop. This is asked while both sheets are still loaded.
            if (!pictures().hasFrame(name)) pictures().unloadTexture(name);
        }
        pictures().unloadSheet("gui2.plist");
        pictures().unloadSheet("gui.plist");
    }
}

TEST_F(BakedAssets, EveryParticleEffectEmitsAndThoseWithADurationEnd) {
    files().setSearchPath("sd");
    auto* stage = show(Node::create());
    // Takes every .plist directly in the baked root for a particle effect, so a file of another
    // kind put there would be tried as one too.
    for (const std::string& name : stems("", ".plist")) {
        // The Ref keeps the effect alive after it has left the stage, so that its parent can still
        // be asked for below.
        const Ref<ParticleSystem> effect = stage->add(ParticleSystem::create(name + ".plist"), {});
        effect->setAutoRemove(true);
        step(2);
        EXPECT_GT(effect->particleCount(), 0) << name;
        // A negative duration means that the effect never ends by itself. It is taken out by hand,
        // so the wait below is over at once; any other effect has to remove itself in time.
        if (effect->recipe().duration < 0) effect->removeFromParent();
        EXPECT_TRUE(runUntil([&] { return !effect->parent(); }, 6)) << name;
    }
}

TEST_F(BakedAssets, EveryFigureHasTheAnimationsThatTheGameAsksOfIt) {
    // The first row whose prefix fits is used, so "king_night" has to stand before "king_". The
    // other way round, that figure would be asked for "walk", "ladder" and the rest.
    const std::pair<std::string_view, std::vector<std::string_view>> wanted[] = {
        {"king_night", {"block", "finsh2"}},
        {"king_",
         {"default", "walk", "ladder", "ladder_idle", "oops", "say", "stand", "fire", "dance", "finsh2", "finsh3",
          "fly", "fly2", "fly3"}},
        {"monster_", {"default", "default2", "say", "block"}},
        {"mini_mon_",
         {"block", "block2", "block3", "block4", "block_left_bing", "block_right_bing", "walk", "world_4"}},
    };
    for (const std::string& name : stems("spine", ".json")) {
        const auto family = std::ranges::find_if(wanted, [&](const auto& row) { return name.starts_with(row.first); });
        // Stops the test, since `family` is dereferenced below. A figure of a new family therefore
        // needs a row in the table.
        ASSERT_NE(family, std::end(wanted)) << name;
        auto* figure = Skeleton::create("spine/" + name + ".json", "spine/" + name + ".atlas");
        // Nothing is asserted here: an animation that is missing has to be reported by
        // setAnimation() itself.
        for (const std::string_view animation : family->second) figure->setAnimation(animation, true);
    }
}

TEST_F(BakedAssets, EverySoundIsAudibleAndDoesNotClip) {
    for (const std::string& name : stems("sound/veloria", ".m4a")) {
        const auto samples = decodeSound(fmt::format("{}/sound/veloria/{}.m4a", support::bakedAssetRoot(), name));
        // Has to stop the test, because taking the maximum of an empty range is undefined.
        ASSERT_FALSE(samples.empty()) << name;
        const int peak = std::ranges::max(samples);
        // Both bounds are exclusive: a peak of 500 is too quiet and one of 28000 too loud.
        EXPECT_TRUE(peak > 500 && peak < 28000) << name << " peaks at " << peak;
    }
}

TEST_F(BakedAssets, TheFontHasInkForSymbolsAndForRareSyllablesInNicknames) {
    Font& font = fonts().get("fonts/aAtti.otf");
    // A char32_t holds a whole code point, so each symbol or syllable is one turn of the loop. 똠,
    // 햏 and 뷁 are not among the 2,350 syllables of KS X 1001, where many Korean fonts stop.
    for (const char32_t code : std::u32string_view(U"벨★※◎♬∞％ⓥ똠햏뷁ㅋ")) {
        // The code is cast because a char32_t cannot be streamed as a character; a failure shows
        // it as a decimal number.
        EXPECT_NE(font.glyph(code, {.size = 24}).texture, nullptr) << static_cast<int>(code);
    }
}

}  // namespace
