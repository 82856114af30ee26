#pragma once
// Sprite images as textures of one SDL renderer. SVGs are rasterised once for each size step
// (a factor of sqrt(2)) that they are drawn at, at the step nearest the drawn size, and
// drawn from it scaled: a sprite that grows is drawn again sharply without rasterising it
// every frame, and none is rasterised more than a fifth larger or smaller than it is drawn.
// An SVG that is opaque but for its last row or column, where its edge ends within a pixel,
// loses that row or column and counts as opaque; one of a single colour is kept as a pixel.
// Textures are kept until the owner says which are no longer wanted (keep_only and
// forget_unused, at a change of scene), so a long run holds the art of the scene it shows,
// not of every scene it has shown. A size an image has not been drawn at for a while, when it
// has been drawn at another since (the steps of a growing sprite), goes as well.
// An SVG drawn large (a background) is rasterised at the very size it is drawn at, once that
// size holds: drawn scaled by a hair, a software renderer would stretch it anew whenever it
// moves, and a raster up to a step larger holds up to twice the pixels.

#include <SDL.h>

#include "engine/core/worker_threads.hpp"
#include "engine/render/image_files.hpp"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        /// Every pixel fully opaque: it may be drawn without blending, and hides what is under.
        bool opaque = false;
        /// Parts of it (in its pixels) that are fully opaque, as large as are quickly found: the
        /// whole of an opaque image; empty (no width) when there are none.
        std::array<SDL_Rect, 2> opaque_parts{};
        /// Of a mostly transparent image, the parts that draw anything (drawn_parts.hpp);
        /// null when it is drawn whole.
        std::shared_ptr<const std::vector<SDL_Rect>> drawn_parts;
    };

    /// The image for drawing at about `width` x `height` pixels; no texture when it cannot be
    /// loaded (one warning per image).
    Texture get(const std::string& image, float width, float height);

    /// While gathering, an image not yet rasterised is started beside the main loop and not
    /// drawn: a frame that meets many new images (the first of a scene) asks for them all
    /// first, so that they are rasterised side by side, then draws with `get` waiting for each.
    void set_gathering(bool on) { gathering_ = on; }
    bool gathering() const { return gathering_; }
    /// While not waiting, an image still being rasterised is not drawn (and goes on being
    /// rasterised): a first frame is shown at once, without what is not ready yet.
    void set_waiting(bool on) { waiting_ = on; }
    /// How many images of this frame were not drawn, not being ready.
    int missing() const { return missing_; }
    /// Keeps the opaque images made from now on in `format`, the pixels of the picture a
    /// software renderer draws into: a copy of one is then a copy of memory, not a conversion
    /// of every pixel (a background, every frame).
    void keep_opaque_as(Uint32 format) { opaque_format_ = format; }

    /// Starts a frame: what `get` is asked for from now on counts as used in it. Now and
    /// then it lets go of the sizes of an image that are no longer drawn.
    void begin_frame();
    /// Ends a frame: images gathered but not drawn in it are let go of once rasterised.
    void end_frame();
    /// Destroys every texture that was not asked for in this frame.
    void forget_unused();
    /// Destroys every texture of an image not in `images`.
    void keep_only(const std::set<std::string, std::less<>>& images);
    /// How many frames a size that another has taken over is kept: an image that swings
    /// between two sizes is not rasterised again at every swing.
    static constexpr unsigned long long kSupersededFrames = 120;
    /// How many frames a large SVG's size must hold before it is rasterised at that size.
    static constexpr unsigned long long kHeldFrames = 30;
    /// How many textures are held.
    std::size_t size() const { return textures_.size(); }
    /// How many gathered images are not drawn yet.
    std::size_t waiting() const { return pending_.size(); }

  private:
    /// The image's file, found once: a lookup is asked for every sprite every frame.
    const std::optional<ImageFile>& file_of(const std::string& image);
    /// A rasterised image, or why there is none. Touches nothing of the cache: it may run on
    /// any thread.
    struct Raster {
        SDL_Surface* surface = nullptr;
        std::string error;
        /// The texture to make of it, but for the texture: the part to keep and what of it
        /// is opaque (read from every pixel, so read on the thread that rasterised it).
        Texture shape;
        /// The layout its pixels were laid anew in, in place of the surface's own (opaque
        /// images, for the picture; unknown: as the surface says).
        Uint32 relaid_as = SDL_PIXELFORMAT_UNKNOWN;
    };
    /// Rasterises an image, laid out as `opaque_format` (unless unknown) if it is opaque.
    static Raster rasterise(const ImageFile& file, int bucket, Uint32 opaque_format);
    static Raster rasterise_pixels(const ImageFile& file, int bucket);
    /// Makes the texture of `raster` (and frees it), kept under `key`.
    Texture keep(const std::pair<std::string, int>& key, const Raster& raster);
    void forget_superseded();
    void warn_once(const std::string& image, const std::string& why);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    struct Entry {
        Texture texture;
        /// The frame it was last asked for in.
        unsigned long long used = 0;
    };
    std::map<std::pair<std::string, int>, Entry> textures_;
    unsigned long long frame_ = 0;
    bool gathering_ = false;
    bool waiting_ = true;
    Uint32 opaque_format_ = SDL_PIXELFORMAT_UNKNOWN;
    int missing_ = 0;
    /// An image being rasterised, and the frame that last asked for it.
    struct Pending {
        Job<Raster> job;
        unsigned long long asked = 0;
    };
    std::map<std::pair<std::string, int>, Pending> pending_;
    std::map<std::string, std::optional<ImageFile>, std::less<>> files_;
    /// The size each large SVG is drawn at in pixels, and the frame it last changed (none: it
    /// never has).
    struct DrawnSize {
        int width = 0, height = 0;
        std::optional<unsigned long long> changed;
    };
    std::map<std::string, DrawnSize, std::less<>> large_sizes_;
    /// The bucket of `image` drawn `width` x `height` pixels: its very size while that holds.
    int bucket_of(const std::string& image, float width, float height);
    std::set<std::string> failed_;
};

} // namespace eng
