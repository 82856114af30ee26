// The yardstick of bench/run.sh: a plain SDL2 program with a window and a vsync renderer.
// Without an argument it presents one frame and quits; with a number of seconds it keeps
// presenting, capped at 60 frames a second like the game, then quits. It says when its first
// frame is presented, as the game does.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1280, 723, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!renderer) return 1;
    const Uint64 frequency = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    double elapsed = 0;
    bool presented = false;
    do {
        const Uint64 frame_start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 20, 30, 60, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (!presented) std::fputs("window: first frame presented\n", stderr);
        presented = true;
        const double frame = double(SDL_GetPerformanceCounter() - frame_start) / double(frequency);
        if (frame < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - frame) * 1000));
        elapsed = double(SDL_GetPerformanceCounter() - start) / double(frequency);
    } while (elapsed < seconds);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
