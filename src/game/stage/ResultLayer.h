#pragma once

#include <array>

#include "game/stage/StagePopup.h"

namespace veloria {

/// How a play ended.
struct StageResult {
    int stage = 0;
    int stars = 0;
    int score = 0;
    bool reviewOffer = false;
    bool cleared = false;
    int npcIndex = 0;  ///< who comments on a failure: 0 the heroine, else the reaper
    bool specialReward = false;
    int rewardCrystals = 0;
    int rewardHearts = 0;
};

/// The pop-up after a play: stars, score and rewards, with the way back to the map or into another try.
/// The world map adds it at (0, 5), and removes it on each of its notifications.
class ResultLayer : public StagePopup {
public:
    static ResultLayer* create() { return make<ResultLayer>(); }
    void ResultLayerLayer(const StageResult& stageResult);

private:
    void runTick();
    void addTopBar();
    void addHeadings();
    void addFigure();
    void addScore();
    void addButtons(float y);
    void resultSoundCallBack();

    void _particle_Tick();
    void _star_Count_Tick();
    void celebrate();
    Sprite* addRewardPanel();
    void showSpecialReward();
    void showReviewPrompt();
    void showReviewReward();

    /// The guard and the sound of a button.
    bool takePress() const;
    void onBackKey() override { Exit(); }
    void Exit();
    void ReadyGame();
    void RetryGame();
    void ReviewGame();
    void ExitCallBack() const;
    ActionPtr slideDown(float seconds);

    StageResult result;
    int starCount = 0;
    std::array<Sprite*, 3> stars{};
    Node* speaker = nullptr;
    MenuItem* closeButton = nullptr;
    MenuItem* retryButton = nullptr;
    Ref<Sprite> reviewPrompt;
    MenuItem* reviewButton = nullptr;
};

}  // namespace veloria
