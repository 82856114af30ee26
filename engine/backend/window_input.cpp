/*
 * Sorts SDL events by type, translates them and passes them to Input as key or pointer calls; the
 * result tells the caller whether the event counted as input. Mouse and finger positions both go
 * through to_screen, so Input sees one coordinate system. The state kept between events is
 * finger_, which ties the pointer to one touch from press to release.
 */
#include "engine/backend/window_input.hpp"

#include "engine/input/input.hpp"

#include <optional>

namespace eng {
namespace {

std::optional<Key> key_of(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return Key::escape;
    case SDL_SCANCODE_LEFT:
        return Key::left;
    case SDL_SCANCODE_RIGHT:
        return Key::right;
    case SDL_SCANCODE_UP:
        return Key::up;
    case SDL_SCANCODE_DOWN:
        return Key::down;
    case SDL_SCANCODE_SPACE:
        return Key::space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::enter;
    default:
        return std::nullopt;
    }
}

} // namespace

// Scales by the ratio of drawable to window size, which differ on high-density displays, and flips
// y because SDL counts from the top. With an 800x600 window and a 1600x1200 drawable, (100, 50)
// becomes (200, 1100).
SDL_FPoint WindowInput::to_screen(float x, float y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &dw, &dh);
    float sx = static_cast<float>(dw) / static_cast<float>(ww);
    float sy = static_cast<float>(dh) / static_cast<float>(wh);
    return {x * sx, static_cast<float>(dh) - y * sy};
}

bool WindowInput::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        auto k = key_of(e.key.keysym.scancode);
        // An unmapped key gives false; the auto-repeat of a mapped key gives true but does not
        // reach Input, so holding a key counts as one press.
        if (!k || e.key.repeat) return k.has_value();
        if (e.type == SDL_KEYDOWN)
            input.key_pressed(*k);
        else
            input.key_released(*k);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive as finger events; the mouse copies SDL may still make are skipped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        SDL_FPoint p = to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN)
            input.pointer_pressed({p.x, p.y});
        else
            input.pointer_released({p.x, p.y});
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        SDL_FPoint p = to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        input.pointer_moved({p.x, p.y});
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.type == SDL_FINGERDOWN && finger_ == -1 && !input.pointer_held())
            finger_ = e.tfinger.fingerId;
        // A finger that went down while the mouse held the pointer was not taken above, so its
        // motion and release end here too.
        if (e.tfinger.fingerId != finger_) return true; // only the first touch counts
        // SDL gives finger positions as fractions of the window, while to_screen expects window
        // coordinates: 0.5 across an 800 wide window becomes 400.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_FPoint p =
            to_screen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        if (e.type == SDL_FINGERDOWN)
            input.pointer_pressed({p.x, p.y});
        else if (e.type == SDL_FINGERMOTION)
            input.pointer_moved({p.x, p.y});
        else {
            input.pointer_released({p.x, p.y});
            // Frees the pointer for the next touch; otherwise no later finger would be accepted.
            finger_ = -1;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace eng
