// Rasterising the menu's background SVG at a few sizes, whole and in strips side by side.

#include "engine/render/svg_bands.hpp"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string background() {
    std::ifstream in(std::string(LC_ASSETS) + "/sprites/menu/background.svg");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Arguments: the longest side in pixels, and the strips (0: rasterised whole).
void MenuBackground(benchmark::State& state) {
    const std::string svg = background();
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(std::lround(w * 1000.0 / 1771));
    const int bands = static_cast<int>(state.range(1));
    for (auto _ : state) {
        SDL_Surface* s = nullptr;
        if (bands == 0) {
            SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
            s = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        } else {
            s = eng::rasterise_svg_in_bands(svg, w, h, bands);
        }
        if (!s) state.SkipWithError("not rasterised");
        SDL_FreeSurface(s);
    }
}

BENCHMARK(MenuBackground)
    ->ArgsProduct({{512, 724, 1024, 1448}, {0, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
