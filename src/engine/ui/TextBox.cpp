/*
 * Edits one line of text. Typed characters go to text_ and the input method's unfinished ones to
 * composition_, and both are shown in one label with a caret after them. The box is being edited
 * exactly while it holds the input's text focus, which touches, keys and calls give or take.
 * Changes to the text end in refresh(), which sets label, colour and caret anew.
 */
#include "engine/ui/TextBox.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/core/Utf8.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {

constexpr float kPadding = 5;
constexpr float kBlinkSeconds = 0.5f;

}  // namespace

TextBox::TextBox(TextBoxOptions options)
    : options_(std::move(options)),
      background_(pictures().find(options_.background)),
      label_(add(make<Label>("", options_.fontFile, options_.fontSize), {.anchor = {0, 0.5}})),
      caret_(add(ColorLayer::create(options_.textColor))) {
    setAnchor({0.5, 0.5});
    setContentSize(options_.size);
    caret_->setContentSize({1, options_.fontSize});
    // The blinking changes only the opacity; refresh() hides the caret through its visibility, so
    // the two do not clash.
    caret_->run(repeatForever(sequence(fadeIn(0), delay(kBlinkSeconds), fadeOut(0), delay(kBlinkSeconds))));
    listenForTouches({.began = [this](const Touch& touch) { return touchBegan(touch); }, .swallows = true});
    listenForKeys({.pressed = [this](Key key) { keyPressed(key); }});
    refresh();
}

std::string TextBox::text() const { return encodeUtf8(text_); }

void TextBox::setText(std::string_view text) {
    text_.clear();
    insertText(text);
}

bool TextBox::isEditing() const { return input().textFocus() == this; }

void TextBox::beginEditing() {
    if (!enabled_) return;
    input().setTextFocus(this);
    refresh();
}

void TextBox::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Ends the editing without onEditingEnded, unlike endEditing().
    if (!enabled && isEditing()) dropFocus();
}

void TextBox::insertText(std::string_view text) {
    for (const char32_t code : decodeUtf8(text)) {
        // Control characters such as line breaks are dropped, and maxLength counts code points,
        // not bytes. Text past it is cut off.
        if (code >= U' ' && text_.size() < options_.maxLength) text_ += code;
    }
    setComposition({});
}

void TextBox::setComposition(std::string_view text) {
    composition_ = text;
    refresh();
}

bool TextBox::touchBegan(const Touch& touch) {
    if (!isShownAt(touch.location)) {
        endEditing();
        return false;
    }
    beginEditing();
    return true;
}

void TextBox::keyPressed(Key key) {
    if (!isEditing() || !composition_.empty()) return;  // the input method edits its own text
    if (key == Key::Enter) return endEditing();
    if (key == Key::Backspace && !text_.empty()) text_.pop_back();
    refresh();
}

void TextBox::endEditing() {
    if (!isEditing()) return;
    dropFocus();
    // Comes last, when the text is complete and the focus has been given up.
    if (options_.onEditingEnded) options_.onEditingEnded();
}

void TextBox::dropFocus() {
    input().setTextFocus(nullptr);
    // Keeps what was still being composed. The focus goes first, so that the refresh() in here
    // hides the caret.
    insertText(composition_);
}

void TextBox::onExit() {
    if (isEditing()) input().setTextFocus(nullptr);
}

void TextBox::refresh() {
    const std::string typed = text() + composition_;
    const bool showsPlaceholder = typed.empty();
    label_->setText(showsPlaceholder ? options_.placeholder : typed);
    label_->setTextColor(showsPlaceholder ? options_.placeholderColor : options_.textColor);

    // A long text slides out to the left, so that its end stays in view.
    const float left = showsPlaceholder ? kPadding : std::min(kPadding, width() - kPadding - label_->width());
    label_->setPosition({left, height() / 2});
    // In a box 100 wide, a label of 120 starts at -25 and the caret stands at 95, one padding from
    // the edge.
    const float caretX = showsPlaceholder ? left : left + label_->width();
    caret_->place({.at = {caretX, (height() - caret_->height()) / 2}, .visible = isEditing()});
}

void TextBox::draw(DrawList& list, const Transform& toWorld, Tint tint) {
    // The picture is cut in thirds; only the middle ones stretch.
    const Size corner{std::min(background_.size.width / 3, width() / 2),
                      std::min(background_.size.height / 3, height() / 2)};
    // A picture 30 wide in a box of 100 is cut at 0, 10, 90 and 100; in a box of 12 the corners
    // shrink to 6 and the middle vanishes.
    const float xs[] = {0, corner.width, width() - corner.width, width()};
    const float ys[] = {0, corner.height, height() - corner.height, height()};
    const UvRect& whole = background_.uv;
    const auto u = [&](int cut) { return mix(whole.left, whole.right, static_cast<float>(cut) / 3); };
    // Runs from bottom to top, since the rows count upwards as ys does.
    const auto v = [&](int cut) { return mix(whole.bottom, whole.top, static_cast<float>(cut) / 3); };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect area{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            list.add(*background_.texture, {u(column), v(row + 1), u(column + 1), v(row)}, toWorld, area, tint);
        }
    }
}

}  // namespace engine
