#pragma once
// SDL opens the D-Bus session bus whenever it starts a part of itself (the video, the sound,
// the events), for its input methods and screen-saver inhibit. Where no session bus is set
// up, libdbus would start one by forking dbus-launch and reading its answer; forked from a
// process whose other threads are running, the child can deadlock before it runs anything,
// and SDL's start then waits for it for ever.

namespace eng {

/// Where no session bus is set up (no DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus),
/// asks for none, for the game and what it starts: there is no bus to find. Call before any
/// thread starts.
void ask_for_no_session_bus_where_none_is_set_up();

} // namespace eng
