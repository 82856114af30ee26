#pragma once
// Texts rendered with the game's own font (regular and bold faces in the assets' fonts/
// folder) into textures of one SDL renderer. Each face is opened once; texts are rendered at a few
// fixed letter sizes (four to an octave) and drawn scaled down to the size asked for, so a text
// that grows or shrinks is not rendered again every frame. A text keeps its texture while it is
// drawn every frame; the others are let go. For a software renderer, which would keep a
// stretched and a tinted copy of each text besides, a text is rendered at the very size it is
// drawn at and in its colour instead: at once (most texts never change size), or once its
// size has held a while again after it changed.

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
        /// Whether it is in the colour asked for; else it is white, to be drawn tinted.
        bool coloured = false;
    };
    /// Text of `pixels` letter height wrapped at `wrap` pixels (0: at line breaks only), white
    /// or in `colour` (its alpha is left to the drawing).
    Texture get(const std::string& text, int pixels, int wrap, TextAlign align, bool bold,
                SDL_Color colour = {255, 255, 255, 255});
    /// Texts whose size holds are rendered at that size and in their colour (see above).
    void set_exact(bool on) { exact_ = on; }
    /// How many frames a text's size must hold before it is rendered at that size.
    static constexpr unsigned long long kHeldFrames = 30;
    /// The letter size a text of `pixels` is rendered at: the next fixed size up.
    static int rendered_size(int pixels);
    /// Releases the texts that were not asked for since the last call.
    void end_frame();

  private:
    TTF_Font* font(bool bold);
    /// Whether the size of `text` holds: it is asked for at `pixels` and has been at no other
    /// size, or at this one in each of the last kHeldFrames frames.
    bool held(const std::string& text, int pixels);

    SDL_Renderer* renderer_;
    std::string font_paths_[2];               // regular, bold
    TTF_Font* fonts_[2] = {nullptr, nullptr}; // regular, bold; opened when first needed
    bool font_failed_[2] = {false, false};
    struct Entry {
        Texture texture;
        bool used = true;
    };
    /// Text, letter size, wrap, alignment, face and colour (0xRRGGBB).
    std::map<std::tuple<std::string, int, int, int, bool, Uint32>, Entry> texts_;
    bool exact_ = false;
    unsigned long long frame_ = 0;
    /// The letter size each text drawn in the last frame was asked for at, since when, the
    /// frame it was last asked for in, and whether it has been at another size.
    struct Held {
        int pixels = 0;
        unsigned long long since = 0, asked = 0;
        bool changed = false;
    };
    std::map<std::string, Held, std::less<>> sizes_;
};

} // namespace eng
