/*
 * Turns window events and clock readings into frame durations, waits and pace figures. handle()
 * keeps four separate reasons for being away; frame() measures from the previous start and sets
 * the due time that until_next_frame() reads, so the wait is asked for after the frame. pace()
 * sums up the intervals frame() counted.
 */
#include "engine/backend/frame_pacer.hpp"

#include <algorithm>
#include <utility>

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
    // Only a real change of away() clears the times: regaining focus while still hidden does not.
    // With both empty, the next frame lasts target_frame and the absence enters no interval.
    if (was_away != away()) last_.reset(), due_.reset();
    return true;
}

double FramePacer::frame(double now) {
    // Cleared even when nothing is counted, so the flag covers one frame at most.
    const bool skipped = std::exchange(skip_interval_, false);
    if (last_ && now >= *last_ && !skipped) {
        const double interval = now - *last_;
        seconds_ += interval;
        // An interval of 0.01675 s lands in bin 167; from 0.0999 s on, all share bin 999.
        const auto bin = static_cast<std::size_t>(std::min(interval * 1e4, 999.0));
        ++intervals_[bin];
    }
    double dt = last_ ? std::clamp(now - *last_, 0.0, longest_frame) : target_frame;
    last_ = now;
    // A frame that starts more than a frame after it was due starts the count anew.
    due_ = due_ && now <= *due_ + target_frame ? *due_ + target_frame : now + target_frame;
    return dt;
}

FramePacer::Pace FramePacer::pace() const {
    Pace p;
    for (long n : intervals_)
        p.frames += n;
    p.seconds = seconds_;
    long within = 0;
    for (std::size_t bin = 0; bin < intervals_.size(); ++bin) {
        within += intervals_[bin];
        // Whole-number form of 99 %: of 200 frames, 198 must lie within. The result is the bin's
        // upper edge.
        if (within * 100 >= p.frames * 99) {
            p.p99 = static_cast<double>(bin + 1) * 1e-4;
            break;
        }
    }
    return p;
}

void FramePacer::count_from_here() {
    intervals_.fill(0);
    seconds_ = 0;
    skip_interval_ = true;
}

double FramePacer::until_next_frame(double now) {
    return due_ ? std::max(0.0, *due_ - now) : 0;
}

} // namespace eng
