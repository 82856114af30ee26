#pragma once
// A frame as the list of what it draws: clears, fills and texture copies, each with all the
// state it is drawn with. Two lists that are equal draw the same picture, so a frame equal to
// the last needs no drawing at all; where two lists differ is found command by command, so a
// picture kept from the last frame needs redrawing only there.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

struct DrawCommand {
    enum class Kind : std::uint8_t { clear, fill, copy };
    Kind kind = Kind::fill;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    /// The fill colour, or the colour and alpha a copy is modulated by.
    SDL_Color color{255, 255, 255, 255};
    bool clipped = false;
    SDL_Rect clip{};
    /// A copy's texture, and a number that tells its content apart from that of any other
    /// texture that has had (or will have) the same address.
    SDL_Texture* texture = nullptr;
    std::uint64_t texture_serial = 0;
    SDL_Rect src{};
    /// Where a copy goes, or the rectangle a fill covers.
    SDL_FRect dst{};
    double angle = 0;
    SDL_FPoint pivot{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    /// The pixels it may touch, within its clip and the output.
    SDL_Rect bounds{};
    /// Pixels it surely paints opaque, hiding what was drawn there before (none where a
    /// rectangle has no width).
    std::array<SDL_Rect, 2> covers{};

    bool operator==(const DrawCommand& other) const;
};

class DrawList {
  public:
    /// Empties the list for a frame drawn to an output of `width` x `height` pixels, with no
    /// clip.
    void begin(int width, int height);
    /// The clip of the commands that follow; none for the whole output.
    void clip(const SDL_Rect* rect);
    /// The whole output in `color`, whatever the clip.
    void clear(SDL_Color color);
    void fill(const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend);
    /// As SDL_RenderCopyExF, with the texture's colour, alpha and blend mode given, and the
    /// parts of the texture (in its pixels) that are fully opaque, if any.
    void copy(SDL_Texture* texture, SDL_Color color, SDL_BlendMode blend, const SDL_Rect& src,
              const SDL_FRect& dst, double angle, SDL_FPoint pivot, SDL_RendererFlip flip,
              const std::array<SDL_Rect, 2>& opaque = {});
    /// Ends the frame: drops what a later opaque copy wholly hides, so that it is neither drawn
    /// nor counted as a change.
    void finish();

    /// Lets `restate` give a copy another texture, source rectangle (and colour) that shows,
    /// copied unscaled and unflipped into the same rectangle, what the copy would draw there;
    /// it says whether it did. No texture makes it a fill of its colour. A texture whose pixels
    /// have changed must have no user data.
    void restate_copies(const std::function<bool(DrawCommand&)>& restate);

    /// Draws the list, only within `area` when given (the pixels there come out as a whole
    /// drawing would make them). Leaves the renderer unclipped.
    void draw(SDL_Renderer* renderer, const SDL_Rect* area = nullptr) const;

    /// The rectangle outside which this list draws the same pixels as `before`; empty (no
    /// width) when the two are equal.
    SDL_Rect changes_since(const DrawList& before) const;

    /// The same output and commands: the same picture.
    bool operator==(const DrawList& other) const;
    /// How many pixels drawing the list fills (within `area` when given): what a software
    /// renderer's work grows with.
    long long pixels_filled(const SDL_Rect* area = nullptr) const;
    std::size_t size() const { return commands_.size(); }
    const SDL_Rect& output() const { return output_; }

  private:
    void add(DrawCommand command, SDL_Rect reach);

    SDL_Rect output_{};
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::vector<DrawCommand> commands_;
};

} // namespace eng
