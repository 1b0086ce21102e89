/*
 * Builds the pop-up that ends the game: a dark backdrop that fades in over the layer, then a
 * title, a body text and one button that appear on top of it. The FatalError chooses the texts and
 * decides whether the button also opens the update page. Everything hangs from the backdrop, which
 * takes the touches from the moment it is added.
 */
#include "game/app/FatalPopup.h"

#include "game/app/GameApp.h"
#include "game/app/Ui.h"

namespace veloria {
namespace {

constexpr int kTitleTag = 10;
constexpr int kBodyTag = 11;
constexpr int kMenuTag = 12;
constexpr int kButtonTag = 1;
constexpr int kPressedOpacity = 130;
constexpr float kFadeSeconds = 0.5;

struct Message {
    std::string_view title;
    std::string_view body;
};

/// By FatalError.
constexpr Message kMessages[] = {
    {"네트워크 오류", "네트워크가 불안정 합니다.\n\n인터넷 통신 상태를 확인한 후,\n\n게임을 다시 실행해 주세요."},
    {"블랙리스트", "블랙리스트에 올라 게임에\n\n접속 할 수 없습니다. 자세한 사항은\n\n고객센터를 통해 문의 바랍니다."},
    {"클라이언트 업데이트", "게임이 버전업 되었습니다.\n\n원활한 게임 진행을 위하여,\n\n게임을 업데이트하여 주세요."},
    {"저장 오류", "게임 정보를 저장할 수 없습니다.\n\n기기의 저장 공간을 확인한 후,\n\n게임을 다시 실행해 주세요."},
};

/// Shows `node` once the backdrop is there.
void reveal(Node* node, int opacity = kOpaque) {
    // Hidden at once, still hidden for 0.5 s while the backdrop fades in, then faded in for
    // another 0.5 s, so it is fully there after one second.
    node->setOpacity(0);
    node->run(sequence(delay(kFadeSeconds), fadeTo(kFadeSeconds, opacity)));
}

MenuItem* okButton(FatalError error) {
    // Captures the error by value, because the tap comes long after this function has returned.
    const auto endGame = [error] {
        if (error == FatalError::UpdateRequired) app().KakaoManager_search_url(app().androidUpdateUrl);
        director().end();
    };
    MenuItem* item = button("btn_bg4.png", endGame, kPressedOpacity);
    // Each of the two button images carries its own caption, which fades to the opacity of the
    // image under it.
    for (Node* image : {item->normalImage(), item->pressedImage()}) {
        reveal(image->add(label("확인", 14), {.at = image->contentCenter() - Vec2{0, 2}}), image->opacity());
    }
    return item;
}

}  // namespace

void showFatalPopup(Node* layer, FatalError error) {
    auto* backdrop = layer->add(sprite("dark_bg.png"),
                                {.at = screenCenter(), .z = kFatalPopupTag, .tag = kFatalPopupTag, .opacity = 0});
    backdrop->run(fadeIn(kFadeSeconds));
    // The game is over: nothing beneath may take a tap and leave the scene.
    backdrop->listenForTouches({.began = [](const Touch&) { return true; }, .swallows = true});

    // The enum value is the index, so kMessages must keep the order of FatalError: Blacklist is 1
    // and takes the second entry. A new error needs its entry at the same place.
    const Message& message = kMessages[static_cast<int>(error)];
    const Vec2 center = backdrop->contentCenter();
    reveal(backdrop->add(label(message.title, 20), {.at = center + Vec2{0, 140}, .z = 1, .tag = kTitleTag}));
    reveal(backdrop->add(label(message.body, 14), {.at = center + Vec2{0, 30}, .z = 1, .tag = kBodyTag}));
    auto* menu = backdrop->add(Menu::create(), {.z = 1, .tag = kMenuTag});
    reveal(menu->add(okButton(error), {.at = center - Vec2{0, 100}, .tag = kButtonTag}));
}

}  // namespace veloria
