#pragma once

#include <vector>

#include "game/stage/MissionBriefing.h"
#include "game/stage/StagePopup.h"
#include "game/stage/TopBar.h"

namespace veloria {

/// The pop-up between picking a stage and playing it: its mission, the friends' scores and the start button.
/// The world map adds it at (0, 5).
class ReadyLayer : public StagePopup {
public:
    /// For a special stage the world map adds the starry backdrop to this layer, under this tag at z -1.
    static constexpr int kSpaceBackgroundTag = 942;

    static ReadyLayer* create() { return make<ReadyLayer>(); }
    void ReadyLayerLayer(int stageNumber, const StageGoal& stageGoal);

private:
    enum class Destination { Map, HeartShop, CrystalShop, StarRanking };

    /// A node of the heart question, and its x while the question is shown.
    struct QuestionPart {
        Node* node;
        float shownX;
    };

    void runTick();
    void addTopBar();
    void addHeadings();
    void addMission(const MissionBriefing& briefing);
    void addMissionIcon(const MissionBriefing& briefing, Vec2 place);
    void addButtons();
    void addDescription(std::string_view text);
    void addHeartQuestion();
    void _heart_Tick();

    void ReadyGame();
    void spendHeart();
    void StartGame();
    void slideHeartQuestion(bool in);

    void onBackKey() override { Exit(); }
    void Exit();
    bool leaveFor(Destination destination);
    void reportExit(Destination destination);
    void FadeOutLayer();

    StageGoal goal;
    TopBar* topBar = nullptr;
    Sprite* frame = nullptr;
    Sprite* missionBox = nullptr;
    Menu* buttons = nullptr;
    MenuItem* closeButton = nullptr;
    MenuItem* startButton = nullptr;
    Ref<Sprite> startGlow;
    std::vector<QuestionPart> heartQuestion;
    /// These fade out ahead of the rest.
    std::vector<Node*> firstToGo;
};

}  // namespace veloria
