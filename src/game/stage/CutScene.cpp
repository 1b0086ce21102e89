/*
 * Runs a script as a chain: Seq() picks the next step that can be carried out, and that step's
 * animation calls Seq() again when it is done. A spoken line breaks the chain by clearing
 * dialogRunning, and the player's next touch, skip button or back key takes it up again through
 * advance(). An End step or the end of the list leads to endScene(), which clears the stage and
 * posts the closing notification.
 */
#include "game/stage/CutScene.h"

#include "game/stage/CharacterPanel.h"
#include "game/stage/Effects.h"

namespace veloria {
namespace {

constexpr int kFrontZ = 5000;

}  // namespace

void CutScene::LayerCutScene(CutSceneScript script, bool isClear) {
    steps = std::move(script);
    isClearScene = isClear;
    listenForTouches({.began =
                          [this](const Touch&) {
                              advance();
                              return true;
                          },
                      .swallows = true});

    // The whole opening is timed from this wait. For a clear scene the first character starts at
    // 1.3 s and the skip button appears at 2 s.
    const float wait = isClear ? 0.5f : 0.001f;
    backdrop = add(ColorLayer::create(kBlack, 0));
    backdrop->run(sequence(delay(wait), fadeTo(1.5, 150)));
    addBars(wait);
    addSkipButton(wait + 1.5f);
    // The first step is an entrance, whatever it says.
    run(after(wait + 0.8f, [this] { steps.empty() ? endScene() : createCharacter(steps.front()); }));
}

void CutScene::addBars(float wait) {
    const auto addBar = [&](float edge) {
        // The anchor lies on the bar's own screen edge, so scaling makes it grow and shrink from
        // that edge. It jumps to scale 10 and then draws back to 2, like a curtain opening.
        Sprite* bar = backdrop->add(
            sprite("cutsceneblack.png"),
            {.at = {screenWidth() / 2, screenHeight() * edge}, .z = kFrontZ, .anchor = {0.5, edge}, .scale = 0});
        bar->run(sequence(delay(wait), scaleTo(0.001, 10), scaleTo(0.7, 2)));
        return bar;
    };
    topBar = addBar(1);
    bottomBar = addBar(0);
}

void CutScene::addSkipButton(float wait) {
    skipRing = add(sprite(kRingPicture), {.z = kFrontZ, .opacity = 0});
    skipRing->setPosition({screenWidth() / 2, skipRing->height() * 2.6});
    skipRing->run(after(wait, [this] { pulse(skipRing, kRingPulse); }));

    skipMenu = add(Menu::create(), {.z = kFrontZ, .opacity = 0});
    skipMenu->add(button(
                      "close_btn_type2.png", [this] { Skip(); }, 120),
                  {.at = skipRing->position()});
    skipMenu->run(fadeInAfter(wait, 0.5));
}

void CutScene::Skip() {
    // advance() would ignore the press by now anyway; this also keeps the flash and the sound from
    // playing while the scene closes.
    if (closing) return;
    add(ringFlash(1), {.at = skipRing->position(), .z = kFrontZ});
    playSound("UIComButton_5");
    // Goes on by one step like a touch, rather than jumping to the end of the script.
    advance();
}

void CutScene::advance() {
    if (!dialogRunning) Seq();
}

void CutScene::Seq() {
    // Stays set through slides, exits and the ending, so touches do nothing then; only
    // createDialog() clears it.
    dialogRunning = true;
    // The increment comes first because the opening has already carried out step 0 by itself.
    while (++stepIndex < steps.size() && steps[stepIndex].act != CutSceneStep::Act::End) {
        const CutSceneStep& step = steps[stepIndex];
        if (step.act == CutSceneStep::Act::Enter) return createCharacter(step);
        if (!panelOn(step.left)) continue;  // nobody is there to speak or to leave
        return step.act == CutSceneStep::Act::Speak ? createDialog(step) : createOut(step);
    }
    endScene();
}

void CutScene::createCharacter(const CutSceneStep& step) {
    CharacterPanel*& panel = panelOn(step.left);
    // A newcomer takes the place of whoever still stands on that side, without a Leave step.
    if (panel) panel->removeFromParent();

    const float side = step.left ? -1 : 1;
    panel = backdrop->add(make<CharacterPanel>(step), {.at = screenCenter() + Vec2{side * 800, 130}, .z = 1});
    panel->run(sequence(easeExponentialOut(moveTo(step.left ? 1 : 0.5f, screenCenter() + Vec2{side * 80, 130})),
                        call([this] { Seq(); })));
}

void CutScene::createDialog(const CutSceneStep& step) {
    // Two lines in a row from one side need no change of light, so the tint takes 0 s. A change of
    // side, or the first line, when leftSpokeLast is still empty, takes 0.5 s.
    const float tintSeconds = std::exchange(leftSpokeLast, step.left) == step.left ? 0 : 0.5f;
    panelOn(step.left)->speak(step, tintSeconds);
    if (CharacterPanel* other = panelOn(!step.left)) other->listen(tintSeconds);
    dialogRunning = false;
}

void CutScene::createOut(const CutSceneStep& step) {
    // The slot is emptied at once, so later steps for this side find nobody there instead of a
    // removed panel.
    std::exchange(panelOn(step.left), nullptr)->run(sequence(delay(0.01), removeSelf(), call([this] { Seq(); })));
}

void CutScene::endScene() {
    closing = true;
    topBar->run(moveBy(1, {0, 100}));
    bottomBar->run(moveBy(1, {0, -100}));
    for (Node* control : std::initializer_list<Node*>{skipMenu, skipRing}) {
        // The ring's pulse repeats forever and would light it up again during the fade.
        control->stopAllActions();
        control->run(fadeOut(0.5));
    }
    const auto name = isClearScene ? notification::kCutSceneClear : notification::kCutSceneStart;
    // The two halves add up to 1 s, so the notification goes out as the bars finish moving off.
    backdrop->run(sequence(delay(0.5), fadeOut(0.5), call([name] { post(name); })));
}

}  // namespace veloria
