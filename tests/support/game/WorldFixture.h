#pragma once

#include "game/world/WorldScene.h"
#include "support/game/GameFixture.h"

namespace veloria {

/// The real world map, reached through the title, and a player's ways of getting about on it.
class WorldFixture : public support::GameFixture {
public:
    using GameFixture::GameFixture;

    /// Starts the game with stages 1 to `last` cleared, and no hidden card left to stumble on.
    void enterWithCleared(int last, Login login = Login::Guest);
    void enter(Login login = Login::Guest);

    /// Null while another scene runs.
    static WorldScene* world() { return director().runningScene()->child<WorldScene>(kWorldLayerTag); }
    static PanZoomLayer* container() { return world()->child<PanZoomLayer>(map_tag::kContainer); }
    static Node* map() { return container()->child(map_tag::kMap); }
    static bool isOpen(PopupTag popup) { return world() && world()->child(popup.tag); }
    static const WorldLayout& layout() { return world()->worldLayout(); }

    /// Scrolls that point of the map as near to the middle of the screen as it goes.
    static void scrollTo(Vec2 position);
    void tapMap(Vec2 position);
    /// Taps a place, and runs until she is there or something has stopped her.
    void walkTo(PathPlace place);
    void walkToStage(int stage) { walkTo(layout().stageStart(stage)); }
    /// Walks to a stage and through its opening cut scene, if any, and starts it.
    void start(int stage);
    /// Presses the start button of the ready pop-up, and runs until the play scene has come.
    void startFromReadyPopup();
    /// Has the bot play the stage on screen, and runs until the result pop-up is there.
    void playToResult();
    /// Waits for the pop-up, and presses the back key until it has gone.
    void dismiss(PopupTag popup);
    /// Runs until the flight has ended in a new world, and closes its title card.
    void awaitArrival();
    /// Leaves a result behind, as the play scene does. Unless told, a play with stars cleared.
    void leaveResult(int stage, int stars, int score = 500, std::optional<int> clearType = {});
    /// Shows a new map, as play does when it ends.
    void showNewMap();
    /// Leaves a result behind and shows a new map.
    void returnFromPlay(int stage, int stars, int score = 500, std::optional<int> clearType = {});
};

}  // namespace veloria
