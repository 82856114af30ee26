#include "engine/backend/browser_frames.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// The page's loop is entered by unwinding to the browser, which leaves the callers' frames
// where they are on the stack, for the frame to use. On the way out each call that C++
// exceptions may pass through puts the stack pointer back to where it stood at that call,
// which would hand those frames to the next caller. So once the unwinding is over (the next
// microtask, before any event of the page), the pointer is set below them again, for good.
EM_JS(void, keep_the_stack_from_here, (), {
    var kept = stackSave();
    Promise.resolve().then(function() { stackRestore(kept); });
});

} // namespace
#endif

namespace eng {

int run_browser_frames([[maybe_unused]] const FrameStep& frame) {
#ifdef __EMSCRIPTEN__
    static FrameStep step;
    step = frame;
    keep_the_stack_from_here();
    // fps 0: on the browser's animation frames; true: leave by unwinding to the browser.
    emscripten_set_main_loop(
        [] {
            if (!step()) emscripten_cancel_main_loop();
        },
        0, true);
#endif
    return 0;
}

} // namespace eng
