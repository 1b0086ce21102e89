#pragma once

#include <string_view>

#include "game/app/Ui.h"
#include "game/stage/CutSceneScript.h"

namespace veloria {

/// A character of a cut scene in its frame, with its name plate and its speech bubble. It starts dimmed.
class CharacterPanel : public Sprite {
public:
    explicit CharacterPanel(const CutSceneStep& entrance);

    /// Shows the step's line and mood, and lights up within `tintSeconds`.
    void speak(const CutSceneStep& step, float tintSeconds);
    /// Falls silent, idles, and dims within `tintSeconds`.
    void listen(float tintSeconds);

private:
    void perform(const CutSceneStep& step);
    void showFigure(int npcId, std::string_view animation);
    void tint(Color color, float seconds);

    int entrantId;
    bool left;
    Sprite* plate;
    Label* name;
    Skeleton* shownFigure = nullptr;
};

}  // namespace veloria
