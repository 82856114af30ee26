#pragma once
// Draws the current frame with an SDL renderer: black letterbox bars, the camera's background
// over its picture, the sprites and particles of active objects by sorting order, then the
// UI canvases. Engine coordinates have y up from the bottom left; SDL's go down. What lies
// under an opaque sprite that covers the whole picture (a background) is not drawn at all,
// and opaque images are drawn without blending: the picture is the same, at less fill.
// Each frame is first recorded as a draw list; a window's frame that would draw the same
// list as the one it shows is not drawn again.

#include "engine/render/draw_list.hpp"
#include "engine/render/stretched_copies.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/render/texture_cache.hpp"

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;
class SpriteRenderer;
class ParticleSystem;
struct Rect;

class Renderer {
  public:
    /// Draws with `sdl`, which the caller owns. Throws std::runtime_error when the UI font
    /// cannot be used.
    Renderer(SDL_Renderer* sdl, std::filesystem::path assets);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the frame (without presenting it), and `notice` as a short line at the top of
    /// the picture when it is not empty (the desktop's answer to a key, such as a volume).
    void draw(const Engine& engine, const std::string& notice = {});
    /// As draw, for a window that shows what was last presented: draws only when the picture
    /// differs from that, and says whether it did (and so must be presented). Where that fills
    /// fewer pixels, only what changed is drawn anew (in a texture that keeps the picture).
    bool draw_changes(const Engine& engine, const std::string& notice = {});
    /// The window lost what it showed (exposed, a device reset): the next draw_changes draws
    /// the whole picture.
    void forget_shown() { shown_valid_ = kept_valid_ = false; }

    /// The first frame is drawn at once with the images that are ready, leaving out those still
    /// being rasterised, which the next frames wait for: a window shows its first scene
    /// without waiting for its largest images. Later scenes' first frames wait for them all.
    void draw_first_frame_early() { first_frame_early_ = true; }
    /// Whether the last frame drawn left out no image.
    bool complete() const { return textures_.missing() == 0; }

  private:
    struct Quad {
        /// Centre on the screen in SDL pixels (y down), size in pixels, turn in degrees
        /// (counter-clockwise), the image point on the centre (0..1 from the top left).
        SDL_FPoint centre{};
        float width = 0, height = 0, angle = 0;
        SDL_FPoint pivot{0.5f, 0.5f};
        bool flip_x = false, flip_y = false;
        SDL_Color color{255, 255, 255, 255};
        /// Scroll of the image inside the quad, in image sizes (wraps).
        float offset_x = 0, offset_y = 0;
    };
    struct Drawable;
    /// The colour, alpha and blend mode of a copy, the part of its texture that is opaque, and
    /// the parts that draw anything (null: all of it).
    struct Look {
        SDL_Color color;
        SDL_BlendMode blend;
        std::array<SDL_Rect, 2> opaque;
        const std::vector<SDL_Rect>* drawn = nullptr;
    };
    /// Records the frame in frame_ (after a pass that gathers a new scene's images).
    void record(const Engine& engine, const std::string& notice);
    /// Starts rasterising the images that a frame of the engine as it is now would draw,
    /// each on a thread of its own, and makes its texts meanwhile, without drawing anything.
    void gather_images(const Engine& engine);
    void record_frame(const Engine& engine, const std::string& notice);
    void end_frame(const Engine& engine);
    /// Draws frame_ whole into the target, drawing anew only `area` where it can.
    void draw_area(const SDL_Rect& area);
    std::vector<Drawable> world_list(const Engine& engine) const;
    /// The images of `list` and of the UI.
    static std::set<std::string, std::less<>> images_shown(const Engine& engine,
                                                           const std::vector<Drawable>& list);
    /// The quad of a sprite, or none when it is too small or transparent to be seen.
    std::optional<Quad> sprite_quad(const SpriteRenderer& sprite, float pixels_per_unit) const;
    /// When `d` is an opaque sprite that hides the picture (but for a pixel at its edges at
    /// most), the pixels it surely paints.
    std::optional<SDL_Rect> cover_of(const Drawable& d, float pixels_per_unit);
    /// Fills `outer` but for `inner`, which lies within it.
    void fill_around(const SDL_Rect& outer, const SDL_Rect& inner, SDL_Color color);
    /// Whether any of the quad can meet the picture: images are not rasterised for nothing.
    bool reaches_picture(const Quad& q) const;
    void draw_sprite(const SpriteRenderer& sprite, float pixels_per_unit);
    void draw_particles(const ParticleSystem& system, float pixels_per_unit);
    void draw_ui(const Engine& engine, const Rect& picture);
    void draw_ui_object(const GameObject& object, const Rect& picture);
    void draw_notice(const std::string& notice, const SDL_Rect& picture);
    void draw_quad(const TextureCache::Texture& t, const Quad& q);
    /// Copies `src` into `dst`, turned by `angle` (degrees clockwise, about `pivot` from the
    /// top left of `dst`), drawing only what can meet the clip rectangle.
    void copy_visible(SDL_Texture* texture, const Look& look, SDL_Rect src, SDL_FRect dst,
                      double angle, SDL_FPoint pivot, SDL_RendererFlip flip);
    /// Records a copy; on the software renderer, one of a mostly transparent image as copies
    /// of its parts that draw anything, where that draws the same.
    void copy_drawn(SDL_Texture* texture, const Look& look, const SDL_Rect& src,
                    const SDL_FRect& dst, double angle, SDL_FPoint pivot, SDL_RendererFlip flip);
    SDL_FPoint to_sdl(float x, float y) const;

    SDL_Renderer* sdl_;
    TextureCache textures_;
    TextCache texts_;
    int output_height_ = 0;
    /// The scene index of the last frame drawn (-1 before the first).
    int drawn_scene_ = -1;
    /// Where the picture is drawn, in SDL pixels.
    SDL_Rect clip_{};
    /// The frame being drawn, and the one the target shows (when shown_valid_).
    DrawList frame_, shown_;
    bool shown_valid_ = false;
    /// The picture of shown_ (when kept_valid_), to redraw only what changed.
    SDL_Texture* kept_ = nullptr;
    bool kept_valid_ = false;
    bool first_frame_early_ = false;
    /// On a software renderer, the stretched copies that its scaled copies are drawn from.
    std::optional<StretchedCopies> stretched_;
    /// Whether the target is a window's surface drawn by the software renderer, which keeps
    /// what was presented until it is drawn over (a picture on a graphics card may not).
    bool window_keeps_picture_ = false;
};

} // namespace eng
