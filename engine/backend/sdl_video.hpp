#pragma once
// SDL's video, image and font libraries for the time this object lives.

namespace eng {

class SdlVideo {
  public:
    /// Starts video with the first of `drivers` that works (none given: SDL's choice).
    /// Throws std::runtime_error with SDL's reason when none does.
    explicit SdlVideo(const char* const* drivers = nullptr, int count = 0);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

} // namespace eng
