/*
 * Folds window and app events into four flags that together decide away(), and times the frames
 * between absences. handle() drops the last start time whenever away() flips, so the next frame()
 * has nothing to measure from and returns target_frame.
 */
#include "engine/backend/frame_pacer.hpp"

#include <algorithm>

namespace eng {

bool FramePacer::handle(const SDL_Event& e) {
    const bool was_away = away();
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            break;
        default:
            return false;
        }
    } else if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND) {
        background_ = true;
    } else if (e.type == SDL_APP_WILLENTERFOREGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) {
        background_ = false;
    } else {
        return false;
    }
    // Compared as a whole: minimising a window that has already lost its focus is no new absence.
    if (was_away != away()) last_.reset();
    return true;
}

double FramePacer::frame(double now) {
    // A gap of 0.5 s counts as 0.1, a negative one as 0.
    double dt = last_ ? std::clamp(now - *last_, 0.0, longest_frame) : target_frame;
    last_ = now;
    return dt;
}

} // namespace eng
