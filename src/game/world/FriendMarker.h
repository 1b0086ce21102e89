#pragma once

#include "game/app/Records.h"
#include "game/app/Ui.h"

namespace veloria {

/// A friend's picture in a pin, which stands over the stage that they have reached.
class FriendMarker : public Sprite {
public:
    explicit FriendMarker(Sprite* portrait);
    /// Null when the picture has not been downloaded.
    static FriendMarker* create(const FriendRecord& person);

    /// Makes the pin and its picture transparent at once.
    void conceal();
    /// Fades the pin in `seconds`, and the picture in `pictureSeconds`.
    void fade(int target, float seconds, float pictureSeconds);

private:
    Sprite* picture;
    Sprite* overlay;
};

}  // namespace veloria
