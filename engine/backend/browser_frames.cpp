#include "engine/backend/browser_frames.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

int run_browser_frames([[maybe_unused]] const FrameStep& frame) {
#ifdef __EMSCRIPTEN__
    static FrameStep step;
    step = frame;
    // fps 0: on the browser's animation frames. The last argument leaves this call by
    // unwinding to the browser, which keeps the stack where it was.
    emscripten_set_main_loop(
        [] {
            if (!step()) emscripten_cancel_main_loop();
        },
        0, true);
#endif
    return 0;
}

} // namespace eng
