#pragma once
// Pictures of the current frame without a window: an SDL software renderer drawing into a
// surface of the engine's screen size, written as PNG. Video starts on the first picture,
// so runs that take none need no video at all.

#include <memory>
#include <string>

namespace eng {

class Engine;

class OffscreenShooter {
  public:
    OffscreenShooter();
    ~OffscreenShooter();
    OffscreenShooter(const OffscreenShooter&) = delete;
    OffscreenShooter& operator=(const OffscreenShooter&) = delete;

    /// Writes a PNG of the frame to `path`; returns an error text, empty on success.
    std::string write(const Engine& engine, const std::string& path);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace eng
