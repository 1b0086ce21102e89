#pragma once

#include <array>
#include <optional>

#include "game/stage/CutSceneScript.h"
#include "game/stage/Popup.h"

namespace veloria {

class CharacterPanel;

/// Plays a script between black bars: characters slide in from the sides, speak a line per touch, and leave. In
/// the end it posts "CutSceneStart" or "CutSceneClear".
class CutScene : public Popup {
public:
    static CutScene* create() { return make<CutScene>(); }
    void LayerCutScene(CutSceneScript script, bool isClear);

private:
    void addBars(float wait);
    void addSkipButton(float wait);

    void onBackKey() override { Skip(); }
    void Skip();
    /// The player's touch: goes on, unless a step is still being carried out.
    void advance();
    /// Carries out the next step that can be.
    void Seq();
    void createCharacter(const CutSceneStep& step);
    void createDialog(const CutSceneStep& step);
    void createOut(const CutSceneStep& step);
    void endScene();

    CharacterPanel*& panelOn(bool left) { return panels[left ? 0 : 1]; }

    CutSceneScript steps;
    std::size_t stepIndex = 0;
    bool isClearScene = false;
    /// False only while a spoken line waits for the player.
    bool dialogRunning = true;
    std::optional<bool> leftSpokeLast;

    Node* backdrop = nullptr;
    Sprite* topBar = nullptr;
    Sprite* bottomBar = nullptr;
    Sprite* skipRing = nullptr;
    Menu* skipMenu = nullptr;
    std::array<CharacterPanel*, 2> panels{};
};

}  // namespace veloria
