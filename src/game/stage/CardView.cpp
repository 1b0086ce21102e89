/*
 * Draws one zodiac card with its name, its reward and a button for each special star. The
 * constructor works in order, as the name is placed below the close button. Everything laid over
 * the sign's art is listed in `details`, which lets fadeOutDetails() clear it while the
 * background, the sign and the particles stay. A press on a star hands its stage number to
 * pickStage, and a ring answers only if that returns true.
 */
#include "game/stage/CardView.h"

#include "game/stage/Effects.h"
#include "game/stage/ZodiacCards.h"

namespace veloria {
namespace {

/// The star positions were measured on art of this many pixels to the unit, from its top left.
constexpr float kArtScale = 2.2222222f;
constexpr float kRingScale = 0.4f;
constexpr float kRingPeak = 0.8f;

void fadeUp(Node* node, int opacity = kOpaque) {
    // Hidden at once, so the node isn't seen at full strength before the action starts.
    node->setOpacity(0);
    node->run(fadeTo(1, opacity));
}

Sprite* addRing(MenuItem* button) {
    return button->add(sprite(kRingPicture),
                       {.at = button->contentCenter() + Vec2{0.5, -0.5}, .z = 1, .scale = kRingScale});
}

/// From the top middle of the button.
std::vector<Vec2> starMarkPlaces(int stars) {
    if (stars == 3) return {{-5.5, -10}, {0.5, -8.7}, {6.5, -10}};
    if (stars == 2) return {{-1.5, -9}, {3.5, -9}};
    // Any count other than 2 or 3 gets one star.
    return {{0.5, -9}};
}

void markCleared(MenuItem* button, int stars) {
    // Both images carry the sign, so it stays visible while the button is pressed.
    for (Node* image : {button->normalImage(), button->pressedImage()}) {
        image->add(sprite("sign_star.png"), {.at = image->contentCenter() + Vec2{0.5, 0}, .scale = 0.6});
    }
    for (const Vec2 place : starMarkPlaces(stars)) {
        button->add(sprite("star_v.png"),
                    {.at = Vec2{button->width() / 2, button->height()} + place, .z = 10, .scale = 0.4});
    }
}

}  // namespace

template <class T>
T* CardView::addDetail(T* node, const Placement& placement) {
    node->setZOrder(1);
    details.push_back(add(node, placement));
    if (fadesIn) fadeUp(node);
    return node;
}

CardView::CardView(int card, bool fadesIn, const Handlers& handlers)
    : Sprite("card_bg.png"), card(card), fadesIn(fadesIn) {
    add(sprite(signPicture(card)), {.at = contentCenter()});
    add(ParticleSystem::create("card_ptc.plist"), {.at = contentCenter(), .z = 3});

    MenuItem* close = addDetail(Menu::create(), {})->add(button("close_m.png", handlers.close));
    close->setPosition({close->width() - 5, height() - close->height() + 5});
    addName(close->y() - 25);
    addReward();

    int slot = 0;
    // Cards are numbered from 1 but the positions from 0, so card 1 reads entry 0. Slots follow
    // the order of the positions.
    for (const Vec2 star : specialStarPositions(card - 1)) addStarButton(slot++, star, handlers);
}

void CardView::addName(float y) {
    const Label* name = addDetail(label(zodiacCard(card).name, 15), {.at = {width() / 2, y}});
    addOrnament(name, -1);
    addOrnament(name, 1);
}

/// Three pieces, running outwards from the name, each overlapping the one before.
void CardView::addOrnament(const Label* name, float side) {
    struct Piece {
        std::string_view picture;
        float scaleX;
        float overlap;
    };
    float reach = name->width() / 2 + 3;
    for (const Piece& piece :
         {Piece{"t_line03.png", 1, 1}, {"t_line02.png", zodiacCard(card).lineScale, 0.5}, {"t_line01.png", 1, 0}}) {
        // A piece is anchored at the edge nearer the name, so it extends outwards; those on the
        // right are mirrored.
        Sprite* line = addDetail(sprite(piece.picture), {.at = name->position() + Vec2{side * reach, 0},
                                                         .anchor = {side < 0 ? 1 : 0, 0.5},
                                                         .scaleX = piece.scaleX});
        line->setFlippedX(side > 0);
        // The bounding box counts the stretch by scaleX. With a name 40 wide, the first piece
        // starts at 23 from its middle; if that piece is 10 wide, the second starts at 23 + 10 - 1
        // = 32.
        reach += line->boundingBox().size.width - piece.overlap;
    }
}

void CardView::addReward() {
    constexpr float kRowY = 30;
    // Listed by hand instead of through addDetail(), because it fades in to 150 and not to full
    // opacity.
    Sprite* plate = add(sprite("reward_bg.png"), {.z = 1});
    plate->setPosition({width() - plate->width() / 2 - 6, 32});
    details.push_back(plate);
    if (fadesIn) fadeUp(plate, 150);

    const bool paid = cardProgress(card).isComplete();
    addDetail(label(paid ? "보상 지급완료" : "클리어 보상", 13), {.at = {width() / 2 + (paid ? 13 : 15), kRowY}});
    if (paid) {
        Sprite* check = plate->add(sprite("check_yellow.png"), {.at = {plate->width() / 2, plate->height()}});
        if (fadesIn) fadeUp(check);
    }

    // From right to left: an amount, then its icon.
    float x = width() - 17;
    const ZodiacCard& zodiac = zodiacCard(card);
    for (const auto& [amount, picture] :
         {std::pair{zodiac.hearts, "gui_heart.png"}, {zodiac.crystals, "gui_crystal.png"}}) {
        addDetail(label(std::to_string(amount), 13), {.at = {x, kRowY}});
        const float halfIcon = pictureSize(picture).width / 2;
        // The steps use the icon's unscaled half width, though it is drawn at 0.6. From x = 200,
        // an icon 30 wide stands at 186 and the next amount at 186 - 15 - 7 = 164.
        x = addDetail(sprite(picture), {.at = {x - halfIcon + 1, kRowY}, .scale = 0.6})->x() - halfIcon - 7;
    }
}

void CardView::addStarButton(int slot, Vec2 onArt, const Handlers& handlers) {
    Menu* menu = add(Menu::create(), {.z = 1});
    details.push_back(menu);
    fadeUp(menu);

    // The art counts y downwards from its top, the card upwards from its bottom. A star at (200,
    // 100) on the art comes to x = 90 - 1 = 89 and y = height() - 45 + 3.
    MenuItem* star = menu->add(button(fmt::format("sign_btn_{}.png", slot + 1), {}, 180),
                               {.at = {onArt.x / kArtScale - 1, height() - onArt.y / kArtScale + 3}});
    star->normalImage()->setOpacity(220);
    // Set after creation because the callback needs `star` itself. pickStage is copied, as the
    // `handlers` reference need not outlive the constructor.
    star->setCallback([star, pickStage = handlers.pickStage, stage = cardStageNumber(card, slot)] {
        if (!pickStage(stage)) return;
        // The ring doubles in scale, from 0.4 to 0.8, as it fades, then removes itself, so
        // repeated presses don't pile up rings.
        addRing(star)->run(sequence(delay(0.1), together(fadeOut(1), scaleTo(1, kRingPeak)), removeSelf()));
    });

    const SpecialStageState stage = cardStage(card, slot);
    // A stage in any other state keeps the plain button, and a press on it still goes to
    // pickStage.
    if (stage.state == StageState::Cleared) markCleared(star, stage.stars);
    if (stage.state == StageState::Open) pulse(addRing(star), {kRingPeak, kRingPeak});
}

void CardView::fadeOutDetails(float seconds) {
    for (Node* node : details) {
        // Ends a fade-in that may still be running on the node.
        node->stopAllActions();
        node->run(fadeOut(seconds));
    }
}

}  // namespace veloria
