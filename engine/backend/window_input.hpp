#pragma once
// Turns SDL events into the engine's input: one pointer (the mouse, or the first finger
// while no mouse button is down), the back key, arrows and space.

#include <SDL.h>

namespace eng {

class Input;

class WindowInput {
  public:
    explicit WindowInput(SDL_Window* window)
        : window_(window) {}
    /// Reports the event to `input`; returns false for events that are not input.
    bool handle(const SDL_Event& event, Input& input);

  private:
    /// A point in window coordinates as drawable pixels from the bottom left.
    SDL_FPoint to_screen(float x, float y) const;

    SDL_Window* window_;
    /// The finger that drives the pointer (-1 while none).
    SDL_FingerID finger_ = -1;
};

} // namespace eng
