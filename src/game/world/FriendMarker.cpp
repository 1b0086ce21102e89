/*
 * Builds the marker out of three sprites, this one and two children, and changes the opacity of
 * all three together.
 */
#include "game/world/FriendMarker.h"

#include "game/stage/RankingRow.h"

namespace veloria {

FriendMarker::FriendMarker(Sprite* portrait) : Sprite("friend_v_off.png") {
    setScale(0.8);
    picture = add(portrait, {.at = contentCenter() + Vec2{-0.5, 3}, .z = 1});
    overlay = add(sprite("friend_v.png"), {.at = contentCenter(), .z = 1});
}

FriendMarker* FriendMarker::create(const FriendRecord& person) {
    Sprite* portrait = profilePicture(person.profileImageUrl, 16);
    return portrait ? make<FriendMarker>(portrait) : nullptr;
}

void FriendMarker::conceal() {
    for (Sprite* part : std::initializer_list<Sprite*>{this, picture, overlay}) part->setOpacity(0);
}

void FriendMarker::fade(int target, float seconds, float pictureSeconds) {
    for (Sprite* part : std::initializer_list<Sprite*>{this, picture, overlay}) {
        // Ends whatever the part is running, so that an earlier fade cannot go on writing the
        // opacity against the new one.
        part->stopAllActions();
        part->run(fadeTo(part == picture ? pictureSeconds : seconds, target));
    }
}

}  // namespace veloria
