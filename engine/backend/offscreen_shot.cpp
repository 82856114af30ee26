/*
 * Keeps a software renderer and its surface between pictures and rebuilds them only when the
 * engine's screen size changes. write() prepares that state, draws, presents and then saves the
 * surface. A failed preparation discards the state, so the next call starts afresh.
 */
#include "engine/backend/offscreen_shot.hpp"

#include "engine/backend/sdl_video.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <optional>
#include <stdexcept>

namespace eng {

struct OffscreenShooter::State {
    std::optional<SdlVideo> video;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::optional<Renderer> renderer;

    // The order matters: the Renderer was built on the SDL renderer, which draws into the surface.
    // The video member is destroyed after this body, so SDL's video outlives all three.
    ~State() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }

    void prepare(const Engine& engine) {
        int w = engine.config().screen_width, h = engine.config().screen_height;
        if (surface && surface->w == w && surface->h == h) return;
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        // Cleared because creating the surface may throw, and the destructor would then destroy
        // the old renderer a second time.
        sdl = nullptr;
        if (!video) {
            static const char* const drivers[] = {"offscreen", "dummy"};
            video.emplace(drivers, 2);
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface)
            throw std::runtime_error(std::string("no picture surface: ") + SDL_GetError());
        sdl = SDL_CreateSoftwareRenderer(surface);
        if (!sdl) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
        renderer.emplace(sdl, engine.assets());
    }
};

OffscreenShooter::OffscreenShooter() = default;
OffscreenShooter::~OffscreenShooter() = default;

std::string OffscreenShooter::write(const Engine& engine, const std::string& path) {
    try {
        if (!state_) state_ = std::make_unique<State>();
        state_->prepare(engine);
    } catch (const std::exception& e) {
        state_.reset();
        return std::string("cannot take a picture: ") + e.what();
    }
    state_->renderer->draw(engine);
    // Flushes drawing that SDL may still hold queued, so that the surface has the whole frame
    // before it is saved.
    SDL_RenderPresent(state_->sdl);
    if (IMG_SavePNG(state_->surface, path.c_str()) != 0)
        return "cannot write " + path + ": " + IMG_GetError();
    return "";
}

} // namespace eng
