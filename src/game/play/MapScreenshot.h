#pragma once

#include "game/app/Ui.h"

// The world map as the player left it for a stage: the backdrop of the play, and then of its result.

namespace veloria {

inline std::string screenshotPath() { return files().writablePath("screenshot.png"); }

/// It fills the screen; a plain dark sheet stands in where none was saved.
inline Sprite* lastScreenshot() {
    Sprite* picture = Sprite::createFromFile(screenshotPath());
    return screenFilling(picture ? picture : sprite(kShadePicture));
}

}  // namespace veloria
