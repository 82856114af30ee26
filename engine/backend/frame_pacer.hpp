#pragma once
// The window's frame durations from the wall clock, and the times the game is away: while
// its window is minimised, hidden or without focus, or the app is in the background, no
// frame runs, so the game clock, tweens, routines and sound stand still. The first frame
// after an absence is an ordinary one: nothing jumps.

#include <SDL.h>

#include <array>
#include <optional>

namespace eng {

class FramePacer {
  public:
    static constexpr double target_frame = 1.0 / 60;
    /// A frame that took longer (a stall) still advances the game by only this much.
    static constexpr double longest_frame = 0.1;

    /// Reads the events that start or end an absence; false for any other event.
    bool handle(const SDL_Event& event);
    bool away() const { return !focused_ || minimised_ || hidden_ || background_; }

    /// The duration of the frame that starts at `now` (seconds of a steady clock): the time
    /// since the previous frame started, at most longest_frame; target_frame for the first
    /// frame of the run and after an absence.
    double frame(double now);
    /// How long to wait from `now`, after a frame, until the next is due. Frames are due
    /// every target_frame from the first, on the same clock, so the rate holds on average
    /// however each wait rounds; a frame that ends more than a frame late starts the count
    /// anew, with no burst of frames to catch up.
    double until_next_frame(double now);

    /// How the frames kept their pace: frames run (after the first, and after absences), the
    /// seconds between their starts, and the interval that 99 % of them kept within.
    struct Pace {
        long frames = 0;
        double seconds = 0;
        double p99 = 0;
    };
    Pace pace() const;
    /// Forgets the frames counted so far, and the time of the frame now ending: a run's pace
    /// is told from the end of its first complete frame on, the frames of its start that
    /// wait for their images, and that frame, being the start's.
    void count_from_here();

  private:
    // A window starts focused: some systems never report the focus of a new window.
    bool focused_ = true, minimised_ = false, hidden_ = false, background_ = false;
    std::optional<double> last_;
    /// When the next frame is due.
    std::optional<double> due_;
    /// The intervals between frame starts, in tenths of a millisecond (the last holds all
    /// longer ones).
    std::array<long, 1000> intervals_{};
    double seconds_ = 0;
    /// Whether the interval that ends at the next frame's start is left out of the count.
    bool skip_interval_ = false;
};

} // namespace eng
