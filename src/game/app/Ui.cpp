/*
 * Assembles ready-made nodes, buttons and actions from the engine's factories, adding the game's
 * font, asset paths and defaults. The richer builders rest on the plainer ones: a one-picture
 * button is a two-picture button with its pressed image dimmed, and attached particles are
 * ordinary ones with another position type. The button helpers reach into the images of an item
 * after it is built, so they depend on which builder made it. Sounds also consult the app's
 * effects switch at each call.
 */
#include "game/app/Ui.h"

#include "game/app/GameApp.h"

namespace veloria {

Sprite* screenFilling(Sprite* picture) {
    picture->setContentSize(screenSize());
    picture->setPosition(screenCenter());
    return picture;
}

Label* label(std::string_view text, float size, const TextStyle& style) {
    return make<Label>(text, kFontFile, size, style);
}

MenuItem* button(std::string_view picture, std::function<void()> onPress, int pressedOpacity) {
    // Both states get a sprite of their own from the same picture, so the opacity set below dims
    // the pressed one alone.
    MenuItem* item = button(picture, picture, std::move(onPress));
    item->pressedImage()->setOpacity(pressedOpacity);
    return item;
}

MenuItem* button(std::string_view picture, std::string_view pressedPicture, std::function<void()> onPress) {
    return MenuItem::create(sprite(picture), sprite(pressedPicture), std::move(onPress));
}

void setPictures(MenuItem& item, std::string_view picture, std::string_view pressedPicture) {
    // The casts are unchecked: the item must hold a Sprite for both states, as button() makes it.
    // An item from textButton() holds a Label and was given no pressed image, so it must not come
    // here.
    static_cast<Sprite*>(item.normalImage())->setPicture(picture);
    static_cast<Sprite*>(item.pressedImage())->setPicture(pressedPicture);
}

void decorate(MenuItem* item, Vec2 offset, const std::function<Node*()>& makeContent) {
    // makeContent runs once per image, since each needs a node of its own, and must return a new
    // one each time. Opacity is read at this moment: after button(picture, onPress, 128) the
    // content on the pressed image gets 128.
    for (Node* image : {item->normalImage(), item->pressedImage()}) {
        image->add(makeContent(), {.at = image->contentCenter() + offset, .opacity = image->opacity()});
    }
}

MenuItem* textButton(std::string_view text, float size, std::function<void()> onPress, const TextStyle& style) {
    return MenuItem::create(label(text, size, style), nullptr, std::move(onPress));
}

ParticleSystem* particles(std::string_view plist) {
    ParticleSystem* system = ParticleSystem::create(plist);
    system->setAutoRemove(true);
    return system;
}

ParticleSystem* attachedParticles(std::string_view plist) {
    ParticleSystem* system = particles(plist);
    system->setPositionType(ParticleSystem::PositionType::Relative);
    return system;
}

Skeleton* figure(std::string_view name, float scale, std::string_view animation, bool loop) {
    Skeleton* skeleton =
        Skeleton::create(fmt::format("spine/{}.json", name), fmt::format("spine/{}.atlas", name), scale);
    skeleton->setAnimation(animation, loop);
    return skeleton;
}

Sprite* spinner() {
    Sprite* wheel = sprite("png/loading_indicator.png");
    // Each round is a full turn, so the next one starts at the angle where the last began and the
    // wheel shows no jump.
    wheel->run(repeatForever(rotateBy(1, 360)));
    return wheel;
}

std::vector<std::string> numbered(std::string_view pattern, int first, int last) {
    std::vector<std::string> names;
    // fmt::runtime is needed because the pattern is not known at compile time; a malformed one
    // throws fmt::format_error here. Both ends count, so 1 to 4 gives four names, and a `last`
    // below `first` gives none.
    for (int number = first; number <= last; ++number) names.push_back(fmt::format(fmt::runtime(pattern), number));
    return names;
}

ActionPtr after(float seconds, std::function<void()> callback) {
    return sequence(delay(seconds), call(std::move(callback)));
}

ActionPtr fadeInAfter(float wait, float seconds) { return sequence(delay(wait), fadeIn(seconds)); }

// Removal has to come last, as it takes away the node that runs the sequence.
ActionPtr fadeOutAndRemove(float seconds, float wait) { return sequence(delay(wait), fadeOut(seconds), removeSelf()); }

std::string soundFile(std::string_view name) { return fmt::format("sound/veloria/{}.m4a", name); }

SoundId playSound(std::string_view name, bool loop) {
    // The switch is read when the sound starts, so turning effects off later does not by itself
    // end a looping sound begun here.
    return app().effectsOn ? audio().playEffect(soundFile(name), loop) : 0;
}

void observeSignal(Node* observer, std::string_view notification, std::function<void()> handler, int payload) {
    // The lambda owns the handler and the expected payload, so neither has to outlive this call.
    // Posts of the same name with another number are passed over.
    observer->observe(notification, [payload, handler = std::move(handler)](int posted) {
        if (posted == payload) handler();
    });
}

}  // namespace veloria
