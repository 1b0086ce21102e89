#pragma once

#include <string_view>

#include "game/app/Ui.h"

namespace veloria {

inline constexpr Size kListRowSize{320, 44.2};

/// The moving part of a row in a friend list. It is two rows wide: the friend and the action on the left, a question
/// and its confirm button on the right. An open row shows the right half.
class SlideConfirmCell : public Node {
public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kMiddleY = kListRowSize.height / 2;

    /// Empties content() and stands open or closed at once. Children of the cell itself stay.
    void reset(bool open);
    void slide(bool open);

    /// What the adders below add to.
    Node* content() const { return drawn; }
    void addPicture(Sprite* portrait, float x);
    void addName(std::string_view name, Vec2 leftEnd, float width = 120);
    /// The action's button, dimmed unless it is `available`.
    void addAction(std::string_view caption, float size, bool available);
    void addQuestion(std::string_view question);

private:
    void addButton(std::string_view caption, float size, float x, bool available);

    Node* drawn = add(Node::create());
};

}  // namespace veloria
