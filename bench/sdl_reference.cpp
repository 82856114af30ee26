// The yardstick of bench/run.sh: a plain SDL2 program with a window of the game's first size,
// drawn by the renderer the game would choose on this machine (the engine's choice of both,
// the only parts of it that it shares): SDL's software renderer where OpenGL would draw in
// software, else OpenGL waiting for the display. Without a number of seconds it presents one frame
// and quits; with one it keeps presenting, at 60 frames a second like the game, then quits. With
// --moving each frame also draws a sprite of the menu's satellite's size a little further
// across, as the returning player's menu moves its satellite. It says when its first frame
// is presented, as the game does. Frames are due every 60th of a second on the performance
// counter, as the game's are.
//   sdl_reference [SECONDS] [--moving]
#include "engine/backend/first_window_size.hpp"
#include "engine/backend/renderer_choice.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

/// A sprite with soft edges, drawn blended as the game's art is.
SDL_Texture* make_sprite(SDL_Renderer* renderer, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            const double d = dx * dx + dy * dy;
            const Uint8 alpha = d >= 1 ? 0 : d > 0.8 ? Uint8((1 - d) * 5 * 255) : 255;
            row[x] = SDL_MapRGBA(s->format, 200, 210, 230, alpha);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    bool moving = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--moving") == 0)
            moving = true;
        else
            seconds = std::atof(argv[i]);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Rect usable{0, 0, 1280, 760};
    SDL_GetDisplayUsableBounds(0, &usable);
    const eng::WindowSize size = eng::first_window_size(usable.w, usable.h);
    SDL_Window* window =
        SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? eng::create_window_renderer(window,
                                             eng::draws_in_software(eng::renderer_setting_here()))
               : nullptr;
    if (!renderer) return 1;
    // The satellite: 2 x 1.4 of the 10 world units the window's height shows.
    const int sprite_w = size.height / 5, sprite_h = size.height * 14 / 100;
    SDL_Texture* sprite = moving ? make_sprite(renderer, sprite_w, sprite_h) : nullptr;
    if (moving && !sprite) return 1;
    const Uint64 frequency = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    const Uint64 period = frequency / 60;
    Uint64 due = start;
    double elapsed = 0;
    long frames = 0;
    do {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 20, 30, 60, 255);
        SDL_RenderClear(renderer);
        if (sprite) {
            const SDL_Rect at{int(frames % (size.width - sprite_w)), size.height / 6, sprite_w,
                              sprite_h};
            SDL_RenderCopy(renderer, sprite, nullptr, &at);
        }
        SDL_RenderPresent(renderer);
        if (frames == 0) std::fputs("window: first frame presented\n", stderr);
        ++frames;
        // The loop keeps its own pace, as the game's does, whatever the present waits for.
        due += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now > due + period) due = now; // late: no burst of frames to catch up
        if (now < due)
            std::this_thread::sleep_for(
                std::chrono::nanoseconds((due - now) * 1'000'000'000 / frequency));
        elapsed = double(SDL_GetPerformanceCounter() - start) / double(frequency);
    } while (elapsed < seconds);
    if (sprite) SDL_DestroyTexture(sprite);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
