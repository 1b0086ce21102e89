/*
 * Draws the portraits and the notice posters as fixed layers on a Canvas, from back to front, so
 * the order of the calls decides what covers what. Nothing depends on time or outside state: a
 * person's number picks the features by remainders, and a notice's number seeds its sky, so the
 * same input gives the same picture.
 */
#include "server/content/Pictures.h"

#include <random>

#include "server/content/Canvas.h"

namespace server {
namespace {

constexpr Rgb kInk = 0x3a2a45;
constexpr Rgb kBlush = 0xff8fa8;
constexpr Rgb kGold = 0xffd76a;
constexpr Rgb kWhite = 0xffffff;

enum class Ears { Round, Pointed, Long, Drooping };

struct Backdrop {
    Rgb top;
    Rgb bottom;
};

// Three, four and five share no factor, so sixty people in a row all look different.
constexpr Rgb kFurs[] = {0xfff6ea, 0xf6bd7c, 0xc99a78};
constexpr Ears kEars[] = {Ears::Pointed, Ears::Round, Ears::Long, Ears::Drooping};
constexpr Backdrop kBackdrops[] = {
    {0x9d8cff, 0x5b48c9}, {0xffa9c6, 0xe8608f}, {0x8fe3d0, 0x2fa79c}, {0x8fd0ff, 0x3f7fe0}, {0xc9e97c, 0x63ad4a}};

/// `side` is -1 for the left ear and 1 for the right.
void drawEar(Canvas& canvas, Ears ears, double side, Rgb fur) {
    // Mirrors a point about the middle line at x = 50: an x of 25 lands at 25 for the left ear and
    // at 75 for the right.
    const auto at = [&](double x, double y) { return Point{50 + side * x, y}; };
    switch (ears) {
        case Ears::Round:
            canvas.circle(at(25, 31), 13).fill(fur);
            canvas.circle(at(25, 31), 7).fill(kBlush, 0.7);
            break;
        case Ears::Pointed:
            canvas.polygon({at(33, 50), at(31, 14), at(5, 33)}).fill(fur);
            canvas.polygon({at(28, 42), at(27, 23), at(14, 34)}).fill(kBlush, 0.7);
            break;
        case Ears::Long:
            canvas.oval(at(15, 24), 9, 21).fill(fur);
            canvas.oval(at(15, 24), 4.5, 15).fill(kBlush, 0.7);
            break;
        // These ears have a fixed brown and ignore `fur`. The head is painted later and hides
        // their inner part, so only the outer edge hangs out beside it.
        case Ears::Drooping: canvas.oval(at(34, 53), 11, 21).fill(0x7a5540); break;
    }
}

void drawFace(Canvas& canvas, bool smilingEyes) {
    canvas.oval({50, 69}, 13, 10).fill(kWhite, 0.6);
    for (const double side : {-1, 1}) {
        const Point eye{50 + side * 14, 57};
        if (smilingEyes) {
            // From 0.53 to 0.97 the arc passes twelve o'clock, which makes an eye closed in a
            // smile. The mouth's arcs below run from 0.04 to 0.46 through six o'clock and so curve
            // the other way.
            canvas.arc({eye.x, eye.y + 2}, 4.5, 0.53, 0.97).stroke(kInk, 2.8);
        } else {
            canvas.oval(eye, 4, 5).fill(kInk);
            // The glint is shifted to the right in both eyes, not mirrored, as if from one light.
            canvas.circle({eye.x + 1.2, eye.y - 1.8}, 1.5).fill(kWhite);
        }
        canvas.oval({50 + side * 23, 68}, 6, 4).fill(kBlush, 0.6);
        canvas.arc({50 + side * 3.5, 68}, 3.5, 0.04, 0.46).stroke(kInk, 1.7);
    }
    canvas.oval({50, 65}, 3.4, 2.4).fill(kInk);
}

constexpr int kPosterWidth = 265;
constexpr int kPosterHeight = 413;
constexpr double kMiddle = kPosterWidth / 2.0;

void drawNightSky(Canvas& canvas, int seed) {
    // The box reaches one unit past each edge, so no border pixel is left half covered.
    canvas.roundedBox({kMiddle, kPosterHeight / 2.0}, kPosterWidth + 2, kPosterHeight + 2, 0)
        .fillDownwards(0, 0x141447, kPosterHeight, seed % 2 ? 0x5a3ca6 : 0x2f64ad);
    // This generator's sequence is fixed by the C++ standard, so a seed gives the same sky on each
    // platform. Adding, removing or reordering draws moves the stars that follow.
    std::minstd_rand random(seed);
    const auto upTo = [&](int limit) { return static_cast<double>(random() % limit); };
    for (int star = 0; star < 70; ++star) {
        const Point place{upTo(kPosterWidth), upTo(170)};
        canvas.star(place, 1 + upTo(25) / 10, 4, 0.3).fill(kWhite, 0.3 + upTo(60) / 100);
    }
    // Both hills are ovals centred below the poster's lower edge at 413; only their tops, from 372
    // and 384 down, are seen.
    canvas.oval({50, 440}, 150, 68).fill(0x231a5e);
    canvas.oval({230, 450}, 160, 66).fill(0x17123f);
}

void drawEmblem(Canvas& canvas) {
    const Point centre{kMiddle, 92};
    canvas.glow(centre, 88, kGold, 0.55);
    // The outline is painted first and the filled star then covers its inner half, leaving a rim
    // 3.5 units wide. The star is traced twice because a stroke clears the path.
    canvas.star(centre, 46, 5, 0.55).stroke(0xffe9a6, 7);
    canvas.star(centre, 46, 5, 0.55).fillDownwards(50, 0xfff3bf, 130, 0xffb840);
    for (const double side : {-1, 1}) {
        canvas.oval({kMiddle + side * 10, 90}, 2.6, 3.6).fill(kInk);
        canvas.oval({kMiddle + side * 17, 98}, 4.5, 3).fill(kBlush, 0.7);
    }
    canvas.arc({kMiddle, 95}, 5.5, 0.08, 0.42).stroke(kInk, 1.8);
}

}  // namespace

std::string portraitPng(int person) {
    // Person 7 gets fur 1, ears 3 and backdrop 2, the remainders by 3, 4 and 5.
    const Rgb fur = kFurs[person % std::size(kFurs)];
    const Backdrop backdrop = kBackdrops[person % std::size(kBackdrops)];
    Canvas canvas(100, 100, 1.1);
    // The corners lie about 71 units from the centre, so a radius of 80 covers the whole square.
    canvas.circle({50, 50}, 80).fillDownwards(0, backdrop.top, 100, backdrop.bottom);
    canvas.star({10, 14}, 6, 4, 0.3).star({91, 24}, 4, 4, 0.3).fill(kWhite, 0.8);
    canvas.oval({50, 106}, 30, 22).fill(kInk, 0.55);
    for (const double side : {-1, 1}) drawEar(canvas, kEars[person % std::size(kEars)], side, fur);
    canvas.oval({50, 59}, 35, 30).fill(fur);
    // Remainders 1 and 4 by seven pass this test, so two people in seven have smiling eyes.
    drawFace(canvas, person % 7 % 3 == 1);
    return canvas.png();
}

std::string noticePng(const Notice& notice) {
    Canvas canvas(kPosterWidth, kPosterHeight, 2);
    drawNightSky(canvas, notice.number);
    drawEmblem(canvas);
    canvas.text({kMiddle, 198}, 27, notice.heading).fillDownwards(175, 0xfff6d0, 200, kGold);
    double baseline = 210;
    // The baseline moves down before each line is drawn, so three lines stand at 233, 256 and 279.
    // The plate begins at 304, and a fifth line, at 325, would run into it.
    for (const char* line : notice.lines) canvas.text({kMiddle, baseline += 23}, 13, line).fill(kWhite);
    canvas.roundedBox({kMiddle, 324}, 206, 40, 20).fillDownwards(304, 0xffe9a6, 344, 0xffb840);
    canvas.text({kMiddle, 329.5}, 15, notice.highlight).fill(kInk);
    canvas.roundedBox({kMiddle, kPosterHeight / 2.0}, kPosterWidth - 12, kPosterHeight - 12, 10)
        .stroke(kGold, 1.2, 0.7);
    return canvas.png();
}

}  // namespace server
