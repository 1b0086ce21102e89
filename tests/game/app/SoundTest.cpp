/*
 * Checks the volume fades, run as actions on a node, and the melody that button presses step
 * through. Time advances with runFor() or step(), and the expected volumes lie on a straight line
 * between start and target.
 */
#include <gmock/gmock.h>

#include "game/app/Ui.h"
#include "game/app/UiMelody.h"
#include "game/app/VolumeFade.h"
#include "support/game/GameFixture.h"

namespace veloria {
namespace {

using namespace testing;

class SoundTest : public support::GameFixture {
protected:
    SoundTest() { game->effectsOn = true; }

    void startLoops() {
        audio().setMusicVolume(0.6);
        audio().playMusic(soundFile("intro"));
        playSound("ufo", true);
    }

    Node* node = show(Node::create());
};

TEST_F(SoundTest, AFadeDrivesOnlyItsOwnVolume) {
    startLoops();
    node->run(MusicFade::create(2, 1, false));
    node->run(EffectFade::create(1, 0, true));
    runFor(0.5);
    // A quarter of the way from 0.6 to 1; the effects are halfway from 1 to 0.
    EXPECT_NEAR(audio().musicVolume(), 0.7, 0.02);
    EXPECT_NEAR(audio().effectsVolume(), 0.5, 0.02);
    runFor(2);
    EXPECT_EQ(audio().musicVolume(), 1);
    EXPECT_THAT(loopingSounds(), ElementsAre("intro"));
}

TEST_F(SoundTest, AFadeCutShortStillStopsTheMusic) {
    startLoops();
    node->run(MusicFade::create(2, 0, true));
    runFor(1);
    node->removeFromParent();
    runFor(1);
    // The volume stays at half of 0.6, where the removal caught it, yet the music is stopped as
    // the fade was told to do.
    EXPECT_NEAR(audio().musicVolume(), 0.3, 0.02);
    EXPECT_THAT(loopingSounds(), ElementsAre("ufo"));
}

TEST_F(SoundTest, AFadeWithoutDurationSetsItsVolumeAtOnce) {
    startLoops();
    node->run(MusicFade::create(0, 0.4, false));
    node->run(EffectFade::create(0, 0.2, true));
    step();
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.4);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.2);
    EXPECT_THAT(loopingSounds(), ElementsAre("intro"));
}

TEST_F(SoundTest, TheMelodyWrapsAfterItsLastNoteAndRewindsWhenLeftAlone) {
    UiMelody melody;
    const auto pressAfter = [&](int ticks) {
        for (; ticks > 0; --ticks) melody.Echo_Tick();
        melody.EchoUiSound();
        return sounds.back();
    };
    // These 65 presses and the next reach the 66th and last note, after which the first,
    // UIComButton_5, comes round. Two ticks without a press keep the place, three go back to the
    // start.
    for (int press = 0; press < 65; ++press) pressAfter(0);
    EXPECT_EQ(pressAfter(0), "UIComButton_7");
    EXPECT_EQ(pressAfter(0), "UIComButton_5");
    EXPECT_EQ(pressAfter(2), "UIComButton_9");
    EXPECT_EQ(pressAfter(3), "UIComButton_5");
}

}  // namespace
}  // namespace veloria
