#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/stage/Popup.h"

namespace veloria {

using Messages = std::vector<std::string>;

/// An overlay that dims the screen and shows texts one at a time. Its round button turns to the next; after the
/// last it fades away and posts its notification.
class MessagePager : public Popup {
public:
    static constexpr int kDimTag = 10;

protected:
    /// Waits, then fades in.
    struct Entrance {
        float wait;
        float seconds = 0.5f;
    };

    explicit MessagePager(std::string_view closingNotification,
                          std::string_view soundNotification = notification::kWorldMapUISoundCall)
        : closingNotification(closingNotification), soundNotification(soundNotification) {}

    // The builder of a subclass calls these, the dim first.
    void addDim(float wait, int opacity = 160);
    void addMessages(Messages texts, float size, float heightShare, Entrance entrance, const TextStyle& style = {});
    /// The button is there at once, but unseen until showButton().
    void addButton(float y = 70);
    void showButton(float wait);
    /// Puts `node` on the dim, to fade in now and to go with the overlay.
    void addDecoration(Node* node, Vec2 place, Entrance entrance);

    /// A text is about to show.
    virtual void onMessage() {}
    /// The button was pressed and taken.
    virtual void onTurn() {}
    void Exit();

    Sprite* dim = nullptr;

private:
    void showNextMessage();
    void fadeAway();

    std::string_view closingNotification;
    std::string_view soundNotification;
    Messages messages;
    std::size_t messageIndex = 0;
    Label* messageLabel = nullptr;
    Sprite* ring = nullptr;
    Menu* menu = nullptr;
    std::vector<Node*> decorations;
    bool buttonShown = false;
};

}  // namespace veloria
