#pragma once
// Texts rendered with the system's DejaVu Sans into textures of one SDL renderer. A text
// keeps its texture while it is drawn every frame; the others are let go.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace eng {

/// The bold font the UI uses (Debian's fonts-dejavu-core).
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

enum class TextAlign { left, center, right };

class TextCache {
  public:
    /// Throws std::runtime_error naming the font when it cannot be used.
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    /// White text of `pixels` letter height wrapped at `wrap` pixels (0: at line breaks only).
    Texture get(const std::string& text, int pixels, int wrap, TextAlign align, bool bold);
    /// Releases the texts that were not asked for since the last call.
    void end_frame();

  private:
    TTF_Font* font(int pixels, bool bold);

    SDL_Renderer* renderer_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    struct Entry {
        Texture texture;
        bool used = true;
    };
    std::map<std::tuple<std::string, int, int, int, bool>, Entry> texts_;
};

} // namespace eng
