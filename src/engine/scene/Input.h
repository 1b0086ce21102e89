#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// Takes typed text while it has the focus.
class TextReceiver {
public:
    virtual void insertText(std::string_view text) = 0;
    /// What the input method is still putting together; replaces the composition before it.
    virtual void setComposition(std::string_view text) = 0;

protected:
    ~TextReceiver() = default;
};

/// Hands the platform's touches, keys and text to the listeners of the running scene.
class Input {
public:
    /// Locations are in design units.
    void touchDown(int id, Vec2 location);
    void touchMove(int id, Vec2 location);
    void touchUp(int id, Vec2 location);
    void cancelTouches();

    /// Two imagined fingers `span` apart around `center`, for devices without real ones. They reach the
    /// multi-touch listeners only, so they press nothing. The first call puts them down.
    void pinch(Vec2 center, float span);
    void endPinch();

    void keyDown(Key key);
    void keyUp(Key key);

    TextReceiver* textFocus() const { return textFocus_; }
    void setTextFocus(TextReceiver* receiver) { textFocus_ = receiver; }

    /// The tree that gets the input, or null while it is ignored. Touches under way are cancelled.
    void setRoot(Node* root);

private:
    struct Finger {
        Touch touch;
        std::vector<Ref<Node>> followers;
        bool swallowed = false;
    };

    std::vector<Ref<Node>> listeningNodes() const;
    static void collectListening(Node& node, std::vector<Ref<Node>>& found);
    static std::shared_ptr<Listeners> listenersOf(const Node& node);
    Finger* findFinger(int id);
    void tell(const Finger& finger, std::function<void(const Touch&)> TouchListener::*single,
              MultiTouchListener::Handler MultiTouchListener::*multi) const;
    static void tellAll(const std::vector<Ref<Node>>& nodes, std::span<const Touch> touches,
                        MultiTouchListener::Handler MultiTouchListener::*phase);
    void tellKey(Key key, std::function<void(Key)> KeyListener::*phase) const;

    Node* root_ = nullptr;
    TextReceiver* textFocus_ = nullptr;
    std::vector<Finger> fingers_;
    std::vector<Touch> pinchFingers_;
};

Input& input();

}  // namespace engine
