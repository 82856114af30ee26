#pragma once
// Sprite images as textures of one SDL renderer. SVGs are rasterised once for each size step
// (a factor of sqrt(2)) that they are drawn at, at the step nearest the drawn size, and
// drawn from it scaled with linear filtering: a sprite that grows is drawn again sharply
// without rasterising it every frame, and none is rasterised more than a fifth larger than
// it is drawn.

#include <SDL.h>

#include "engine/render/image_files.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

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
    };

    /// The image for drawing at about `width` x `height` pixels; no texture when it cannot be
    /// loaded (one warning per image).
    Texture get(const std::string& image, float width, float height);

  private:
    /// The image's file, found once: a lookup is asked for every sprite every frame.
    const std::optional<ImageFile>& file_of(const std::string& image);
    Texture load(const std::string& image, const ImageFile& file, int bucket);
    void warn_once(const std::string& image, const std::string& why);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    std::map<std::pair<std::string, int>, Texture> textures_;
    std::map<std::string, std::optional<ImageFile>, std::less<>> files_;
    std::set<std::string> failed_;
};

} // namespace eng
