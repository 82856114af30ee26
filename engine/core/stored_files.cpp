#include "engine/core/stored_files.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// The page's persistFiles syncs the preferences folder to IndexedDB (web/page.js).
EM_JS(void, persist_files, (), {
    if (Module.persistFiles) Module.persistFiles();
});
} // namespace
#endif

namespace eng {

void keep_written_files() {
#ifdef __EMSCRIPTEN__
    persist_files();
#endif
}

} // namespace eng
