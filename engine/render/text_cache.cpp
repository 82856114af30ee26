#include "engine/render/text_cache.hpp"

#include "engine/core/log.hpp"

#include <filesystem>
#include <stdexcept>

namespace eng {
namespace {

void require_font(const char* path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error(std::string("the font ") + path +
                                 " is missing; install the fonts-dejavu-core package");
}

int wrapped_align(TextAlign a) {
    switch (a) {
    case TextAlign::left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer)
    : renderer_(renderer) {
    require_font(kBoldFontPath);
    require_font(kRegularFontPath);
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("the font library cannot start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, e] : texts_)
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixels, bool bold) {
    auto key = std::make_pair(pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? kBoldFontPath : kRegularFontPath, pixels);
    if (!f) log::warning(std::string("the font cannot be opened: ") + TTF_GetError());
    fonts_[key] = f;
    return f;
}

TextCache::Texture TextCache::get(const std::string& text, int pixels, int wrap, TextAlign align,
                                  bool bold) {
    if (text.empty() || pixels <= 0) return {};
    auto key = std::make_tuple(text, pixels, wrap, static_cast<int>(align), bold);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = true;
        return it->second.texture;
    }
    Texture t;
    if (TTF_Font* f = font(pixels, bold)) {
        TTF_SetFontWrappedAlign(f, wrapped_align(align));
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
            f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
        if (s) {
            t = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
            SDL_FreeSurface(s);
        }
    }
    texts_[key] = Entry{t, true};
    return t;
}

void TextCache::end_frame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = texts_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace eng
