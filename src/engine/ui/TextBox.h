#pragma once

#include <functional>
#include <string>

#include "engine/render/Pictures.h"
#include "engine/scene/Input.h"
#include "engine/ui/Label.h"

namespace engine {

struct TextBoxOptions {
    Size size;
    /// Stretched in nine slices.
    std::string background;
    std::string fontFile;
    float fontSize = 10;
    Color textColor = kBlack;
    std::string placeholder;
    Color placeholderColor = kGray;
    /// In characters.
    std::size_t maxLength = 255;
    /// The return key was pressed or the player touched something else.
    std::function<void()> onEditingEnded;
};

/// One line of editable text, anchored at its centre. A tap begins the editing.
class TextBox : public Node, private TextReceiver {
public:
    explicit TextBox(TextBoxOptions options);
    static TextBox* create(TextBoxOptions options) { return make<TextBox>(std::move(options)); }

    std::string text() const;
    void setText(std::string_view text);
    bool isEditing() const;
    /// As if the box had been tapped.
    void beginEditing();
    /// A disabled box takes no tap. Its editing ends, and `onEditingEnded` is not told.
    void setEnabled(bool enabled);

protected:
    void draw(DrawList& list, const Transform& toWorld, Tint tint) override;
    bool passesTintTo(const Node&) const override { return true; }
    bool clipsChildren() const override { return true; }
    void onExit() override;

private:
    void insertText(std::string_view text) override;
    void setComposition(std::string_view text) override;
    bool touchBegan(const Touch& touch);
    void keyPressed(Key key);
    void endEditing();
    void dropFocus();
    void refresh();

    TextBoxOptions options_;
    Picture background_;
    std::u32string text_;
    std::string composition_;
    Label* label_;
    Node* caret_;
    bool enabled_ = true;
};

}  // namespace engine
