// Draws the same small moving sprites through our scene graph and through SDL's batching renderer, and prints the
// ratio of the frame times.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/core.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>

#include "engine/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"

namespace {

using namespace engine;

constexpr int kWidth = 360, kHeight = 640;
constexpr int kSpriteSide = 8, kSheetFrames = 8;
constexpr int kFrames = 300;

// One row of eight frames, 64 by 8 pixels. Each fourth byte is the alpha, 200, so the sprites are
// translucent and have to be blended; the colour bytes run from 0 to 199 and stay below it.
Image sheetImage() {
    Image sheet(kSpriteSide * kSheetFrames, kSpriteSide);
    for (std::size_t i = 0; i < sheet.pixels.size(); ++i)
        sheet.pixels[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 200 : i % 200);
    return sheet;
}

// Sprites take the frames in turn: sprite 10 gets frame 2, whose left edge is at 16.
Rect frameOf(int sprite) { return {{sprite % kSheetFrames * kSpriteSide, 0}, {kSpriteSide, kSpriteSide}}; }

// Depends on nothing but its arguments, so both renderers draw the same picture. Sprite 10 in
// frame 5 stands at 375 % 352 = 23 and 1020 % 632 = 388. The remainder is taken of the window less
// one sprite, which keeps sprites wholly inside.
Vec2 placeOf(int sprite, int frame) {
    return {(sprite * 37 + frame) % (kWidth - kSpriteSide), (sprite * 101 + frame * 2) % (kHeight - kSpriteSide)};
}

/// The median, with every frame drawn to its last pixel.
double frameMilliseconds(const auto& drawFrame) {
    std::vector<double> times;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        drawFrame(frame);
        // Inside the timed span, so that drawing which GL has only queued is counted. It acts on
        // the current context, which must be the one that `drawFrame` draws with.
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    // Of 300 sorted times this is the 151st, so a few slow frames do not move the result.
    return times[times.size() / 2];
}

struct OurResult {
    double milliseconds;
    double beforeGl;  ///< the part spent on the scene graph and the draw list
    std::size_t drawCalls;
};

OurResult measureSceneGraph(int count) {
    const Size size{kWidth, kHeight};
    Window window({.frameSize = size, .size = size, .offscreen = true});
    // Declared after the window, so it is destroyed first, while the device it was given still
    // exists.
    Director director({.frameSize = size});
    director.setDesignWidth(kWidth);
    director.setGraphicsDevice(&window.device());

    Texture* sheet = make<Texture>(sheetImage());
    Scene* scene = Scene::create();
    for (int i = 0; i < count; ++i) {
        scene->add(make<Sprite>(Picture{sheet, UvRect::of(frameOf(i), sheet->pixelSize()), frameOf(i).size}),
                   {.anchor = {0, 0}});
    }
    director.replaceScene(scene);

    const auto update = [&](int frame) {
        // Indexes the children by sprite number, so the scene may hold nothing but these sprites,
        // in the order they were added.
        for (int i = 0; i < count; ++i) scene->children()[i]->setPosition(placeOf(i, frame));
        director.step(1 / 60.f);
    };
    const double whole = frameMilliseconds([&](int frame) {
        update(frame);
        window.present();
    });
    // A second run over the same frames that builds the draw list but does not present it. What it
    // lacks against the first run is the cost of submitting and filling.
    const double beforeGl = frameMilliseconds([&](int frame) {
        update(frame);
        director.drawFrame();
    });
    return {whole, beforeGl, director.drawFrame().batches().size()};
}

double measureSdlRenderer(int count) {
    // Both hints must be set before SDL_CreateRenderer(), which reads them. The index -1 there
    // lets SDL choose the driver by the hint, and the flags 0 ask for no vsync, which would cap
    // the frame rate.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) throw WindowError(SDL_GetError());

    const Image image = sheetImage();
    SDL_Texture* sheet =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    // The last argument is the length of a row in bytes, not in pixels.
    SDL_UpdateTexture(sheet, nullptr, image.pixels.data(), image.width * Image::kChannels);
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sheet, SDL_ScaleModeLinear);

    const double milliseconds = frameMilliseconds([&](int frame) {
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            const SDL_Rect from{static_cast<int>(frameOf(i).minX()), 0, kSpriteSide, kSpriteSide};
            const Vec2 place = placeOf(i, frame);
            const SDL_FRect to{place.x, place.y, kSpriteSide, kSpriteSide};
            SDL_RenderCopyF(renderer, sheet, &from, &to);
        }
        // Flushes the batched copies to GL, so the glFinish() that follows in frameMilliseconds()
        // waits for all of them.
        SDL_RenderPresent(renderer);
    });
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return milliseconds;
}

}  // namespace

int main() {
    // A software rasteriser frees megabytes every frame. If the heap gives them back to the system, the page faults
    // cost more than the drawing, and hit whichever side the heap's history happens to pick.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Blocks under 16 MB now come from the heap. Mapped on their own they would go back to the
    // system with each free, whatever the trim threshold says.
    mallopt(M_MMAP_THRESHOLD, 1 << 24);

    for (const int count : {1000, 10000}) {
        const OurResult ours = measureSceneGraph(count);
        const double sdl = measureSdlRenderer(count);
        // A ratio below 1 means that our side was the faster one.
        fmt::print("{:>6} sprites: ours {:.2f} ms ({:.2f} before GL) in {} draw call(s), SDL {:.2f} ms, ratio {:.2f}\n",
                   count, ours.milliseconds, ours.beforeGl, ours.drawCalls, sdl, ours.milliseconds / sdl);
    }
}
