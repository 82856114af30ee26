/*
 * Sends the messages the ALSA library would print itself to the engine's log, by loading the
 * library at run time and installing to_log() as its error handler. On Android and outside Linux
 * the routing call is empty.
 */
#include "engine/audio/alsa_messages.hpp"

#include "engine/core/log.hpp"

#if defined(__linux__) && !defined(__ANDROID__)
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#endif

namespace eng {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

// snd_lib_error_handler_t of <alsa/error.h>.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

// The text is cut at 511 characters, and a null file or function name is logged as a question
// mark.
void to_log(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    log::info(std::string("ALSA: ") + text + " (" + (file ? file : "?") + ":" +
              std::to_string(line) + ", " + (function ? function : "?") + ")");
}

} // namespace

void route_alsa_messages_to_log() {
    // The initialiser runs on the first call only, so a failed attempt is not repeated.
    static const bool routed = [] {
        // The same library SDL opens by this name; kept open so that the handler stays.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return false;
        auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&to_log) == 0;
    }();
    (void)routed;
}
#else
void route_alsa_messages_to_log() {}
#endif

} // namespace eng
