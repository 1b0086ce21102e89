#pragma once

namespace engine {
class Node;
}

namespace veloria {

/// Storage: the device would not keep what the game must find again at its next start.
enum class FatalError { Network, Blacklist, UpdateRequired, Storage };

/// The tag, and the z-order, of the pop-up.
inline constexpr int kFatalPopupTag = 999999999;

/// Covers a scene's layer with a message whose only button ends the game.
void showFatalPopup(engine::Node* layer, FatalError error = FatalError::Network);

}  // namespace veloria
