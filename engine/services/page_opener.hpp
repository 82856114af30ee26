#pragma once
// Opens pages where the player can read them, and says on the main loop when one could not
// be shown: an address in the browser, or a page of our own from its file.

#include "engine/core/subsystem.hpp"
#include "engine/services/web.hpp"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class PageOpener : public Subsystem {
  public:
    /// Opens `page`: an http(s) address, or an absolute path of a file. If nothing can show
    /// it, `not_shown` runs on the main loop (at the end of a later frame), however long the
    /// opener took to say so.
    void open(const std::string& page, std::function<void()> not_shown);

    void late_phase(float) override { check(); }
    void held_frame(float) override { check(); }

  private:
    void check();
    struct Pending {
        OpenerWatch watch;
        std::function<void()> not_shown;
    };
    std::vector<Pending> pending_;
};

} // namespace eng
