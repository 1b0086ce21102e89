#pragma once

namespace desktop {

/// Asks, over the running scene, whether to quit; a second call takes the question back, as the back key would.
/// The engine draws it, because SDL's own message box needs X core fonts or zenity, which a desktop may lack.
void toggleExitDialog();

}  // namespace desktop
