#pragma once

#include <gmock/gmock.h>

#include "game/app/Notifications.h"
#include "game/stage/Popup.h"
#include "support/game/GameFixture.h"

namespace veloria {

using testing::ElementsAre;
using testing::IsEmpty;

/// A logged-in game whose screen is a bare layer in the world map's place.
class PopupFixture : public support::GameFixture {
protected:
    void start(Login login = Login::Guest) {
        logIn(login);
        app().tutorialIndex = kTutorialFarewell;
        map = showAsWorldMap(ColorLayer::create({40, 36, 84}));
    }

    /// Adds a new pop-up in place of whatever was open.
    template <class T>
    T* open() {
        map->removeAllChildren();
        posted.clear();
        return map->add(T::create());
    }

    /// Writes these notifications to `posted` as "name payload".
    void record(std::initializer_list<const char*> names) {
        for (const std::string name : names) {
            map->observe(name, [this, name](int payload) { posted.push_back(name + " " + std::to_string(payload)); });
        }
    }

    Node* map = nullptr;
    std::vector<std::string> posted;
};

}  // namespace veloria
