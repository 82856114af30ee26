#pragma once
// Texts rendered with the game's own font (regular and bold faces in the assets' fonts/
// folder) into textures of one SDL renderer. Each face is opened once; texts are rendered at a few
// fixed letter sizes (four to an octave) and drawn scaled down to the size asked for, so a text
// that grows or shrinks is not rendered again every frame. A text keeps its texture while it is
// drawn every frame; the others are let go.

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace eng {

/// The faces' files in the fonts folder.
inline constexpr const char* kRegularFontFile = "DejaVuSansSubset.ttf";
inline constexpr const char* kBoldFontFile = "DejaVuSansSubset-Bold.ttf";

enum class TextAlign { left, center, right };

class TextCache {
  public:
    /// Reads the faces from `fonts`. Throws std::runtime_error naming a font file that is
    /// missing.
    TextCache(SDL_Renderer* renderer, const std::filesystem::path& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;
        /// The size to draw it at, and the texture's own (which may be larger).
        int width = 0, height = 0;
        int texture_width = 0, texture_height = 0;
    };
    /// White text of `pixels` letter height wrapped at `wrap` pixels (0: at line breaks only).
    Texture get(const std::string& text, int pixels, int wrap, TextAlign align, bool bold);
    /// The letter size a text of `pixels` is rendered at: the next fixed size up.
    static int rendered_size(int pixels);
    /// Releases the texts that were not asked for since the last call.
    void end_frame();

  private:
    TTF_Font* font(bool bold);

    SDL_Renderer* renderer_;
    std::string font_paths_[2];               // regular, bold
    TTF_Font* fonts_[2] = {nullptr, nullptr}; // regular, bold; opened when first needed
    bool font_failed_[2] = {false, false};
    struct Entry {
        Texture texture;
        bool used = true;
    };
    std::map<std::tuple<std::string, int, int, int, bool>, Entry> texts_;
};

} // namespace eng
