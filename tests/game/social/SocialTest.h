#pragma once

#include <algorithm>
#include <thread>

#include "engine/platform/HttpClient.h"
#include "engine/ui/TableView.h"
#include "support/game/PopupFixture.h"

namespace veloria {

/// A player with the sample friends, in front of a stand-in for the world map.
class SocialTest : public PopupFixture {
protected:
    /// Opens a pop-up under the tag where the host's answers find it, and waits until it has come in and loaded.
    template <class T, class Builder>
    void openPopup(Builder build, PopupTag tag) {
        T* opened = open<T>();
        opened->place(tag);
        std::invoke(build, opened);
        runFor(1);
    }

    /// Both taps on the topmost row that shows `text`, and the time for the answers.
    void confirmRow(std::string_view text) {
        const Vec2 row = rowWith(text);
        tap(row);
        runFor(0.3);
        tap(row);
        runFor(0.3);
    }

    static Vec2 rowWith(std::string_view text) {
        float y = 0;
        for (const Label* label : findAll<Label>()) {
            if (label->text() != text || !isShown(*label) || !isInTable(label)) continue;
            y = std::max(y, label->toWorld(label->contentCenter()).y);
        }
        EXPECT_GT(y, 0) << "no row shows " << text;
        return {200, y};
    }

    static int countShown(std::string_view text) { return static_cast<int>(std::ranges::count(shownTexts(), text)); }
    /// The texts that the list's rows show.
    static int countRowTexts() {
        return static_cast<int>(
            std::ranges::count_if(findAll<Label>(), [](const Label* label) { return isInTable(label); }));
    }
    static bool isWaiting() { return findSprite("png/loading_indicator.png"); }

    /// Whether the back key is answered. If so, the pop-up has gone afterwards.
    bool closesWith(const char* notification) {
        record({notification});
        pressBack();
        runFor(1);
        return std::ranges::count(posted, std::string(notification) + " 1") == 1;
    }

    void awaitPictures() {
        while (httpClient().pendingCount() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            step();
        }
    }

    /// Starts the game anew, and expects the server to tell the totals that were on screen.
    void expectTotalsSurviveRestart(Login login = Login::Kakao) {
        const auto totals = [] { return std::tuple(app().heartCount, app().crystalCount, app().itemCounts); };
        const auto shown = totals();
        quit();
        start(login);
        EXPECT_EQ(totals(), shown);
    }

    /// Answers of which nothing can be made.
    static inline const server::Fault kUnusable[] = {{server::Fault::Kind::Garbage},
                                                     {server::Fault::Kind::Reply, 1, "{}"}};

private:
    static bool isInTable(const Node* node) {
        return node && (dynamic_cast<const TableView*>(node) || isInTable(node->parent()));
    }
};

}  // namespace veloria
