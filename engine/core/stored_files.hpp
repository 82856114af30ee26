#pragma once
// Where written files must be handed on to be kept. On the desktop a file is kept once it is
// written and synced; the browser build's files live in memory and are kept in the page's
// IndexedDB, which the page brings up to date when told.

namespace eng {

/// Asks the platform to keep what was written so far (the page's store; nothing elsewhere).
void keep_written_files();

} // namespace eng
