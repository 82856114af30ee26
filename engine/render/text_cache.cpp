/*
 * Turns strings into SDL textures and keeps each one while it is asked for every frame. A request
 * picks a letter size, looks the text up under everything that shapes its pixels, renders it on a
 * miss, and returns the texture with the size to draw it at. The frame counter that end_frame
 * advances decides which textures are dropped and how long a text's size has held, so end_frame
 * has to be called once after each frame's requests.
 */
#include "engine/render/text_cache.hpp"

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace eng {
namespace {

constexpr int kFirstSize = 16; // any: each text sets its own before it is rendered

// The error code overload makes a path that cannot be examined count as missing too, instead of
// throwing a filesystem error.
std::string required_font(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error("the font " + path.string() + " is missing");
    return path.string();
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

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fonts)
    : renderer_(renderer)
    , font_paths_{required_font(fonts / kRegularFontFile), required_font(fonts / kBoldFontFile)} {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("the font library cannot start: ") + TTF_GetError());
}

// Must run while the renderer still exists, since the textures belong to it.
TextCache::~TextCache() {
    for (auto& [key, e] : texts_)
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
}

int TextCache::rendered_size(int pixels) {
    constexpr int kSmallest = 8; // below it, a text is rendered at its own size
    if (pixels <= kSmallest) return pixels;
    int octave = kSmallest;
    while (octave * 2 < pixels)
        octave *= 2;
    // Steps up by quarters of the octave until the size is large enough: 21 gives octave 16, then
    // 20, then 24.
    int size = octave;
    for (int quarter = 5; size < pixels; ++quarter)
        size = octave * quarter / 4;
    return size;
}

TTF_Font* TextCache::font(bool bold) {
    TTF_Font*& f = fonts_[bold];
    if (!f && !font_failed_[bold]) {
        // Through SDL's files, which also read an Android package's assets.
        f = TTF_OpenFontRW(SDL_RWFromFile(font_paths_[bold].c_str(), "rb"), 1, kFirstSize);
        // A failure is remembered, so the file is not tried again and the warning appears once for
        // each face.
        font_failed_[bold] = !f;
        if (!f) log::warning(std::string("the font cannot be opened: ") + TTF_GetError());
    }
    return f;
}

bool TextCache::held(const std::string& text, int pixels) {
    auto [it, first] = sizes_.try_emplace(text, Held{pixels, frame_, frame_, false});
    Held& h = it->second;
    // The entry is found by text alone, so one text asked for at two sizes in a frame restarts its
    // count each time and stays at the fixed sizes.
    if (!first && h.pixels != pixels) h = {pixels, frame_, frame_, true};
    h.asked = frame_;
    return !h.changed || frame_ - h.since >= kHeldFrames;
}

TextCache::Texture TextCache::get(const std::string& text, int pixels, int wrap, TextAlign align,
                                  bool bold, SDL_Color colour) {
    if (text.empty() || pixels <= 0) return {};
    const bool exact = exact_ && held(text, pixels);
    const int size = exact ? pixels : rendered_size(pixels);
    // Never above 1: 21 pixels rendered at 24 gives 0.875, so a wrap of 210 becomes 240 and a line
    // that wide is drawn 210 wide.
    const double scale = static_cast<double>(pixels) / size;
    // Wrapped at the rendered size where it stays within `wrap` once scaled.
    const int rendered_wrap = wrap > 0 ? std::max(1, clamped_int(wrap / scale)) : 0;
    // White ink gives every colour the same key, so they share one texture.
    const SDL_Color ink =
        exact ? SDL_Color{colour.r, colour.g, colour.b, 255} : SDL_Color{255, 255, 255, 255};
    const Uint32 rgb = (Uint32{ink.r} << 16) | (Uint32{ink.g} << 8) | ink.b;
    auto key = std::make_tuple(text, size, rendered_wrap, static_cast<int>(align), bold, rgb);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Texture t;
        // One open face serves all sizes, so size and alignment are set again before each
        // rendering.
        if (TTF_Font* f = font(bold); f && TTF_SetFontSize(f, size) == 0) {
            TTF_SetFontWrappedAlign(f, wrapped_align(align));
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), ink,
                                                            static_cast<Uint32>(rendered_wrap));
            if (s) {
                t = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h, s->w, s->h, exact};
                SDL_FreeSurface(s);
                // Drawn smaller than rendered: each pixel blends those it covers.
                if (t.texture) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
            }
        }
        // A failed rendering is stored as well, with a null texture, so it is not repeated every
        // frame.
        it = texts_.emplace(key, Entry{t, true}).first;
    }
    it->second.used = true;
    const Texture& t = it->second.texture;
    return {t.texture,
            std::max(1, clamped_int(std::round(t.width * scale))),
            std::max(1, clamped_int(std::round(t.height * scale))),
            t.width,
            t.height,
            t.coloured};
}

void TextCache::end_frame() {
    // A text that comes back is new again.
    std::erase_if(sizes_, [&](const auto& item) { return item.second.asked != frame_; });
    // Advanced only after the sizes are pruned, which compares against the frame just ended.
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = texts_.erase(it);
        } else {
            // Cleared here and set again by the next request; an entry still clear at the next
            // call is released.
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace eng
