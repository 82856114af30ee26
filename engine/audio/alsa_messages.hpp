#pragma once
// ALSA prints its own lines on standard error when it finds no sound card (eight of them
// before SDL gives up on the device). The library is reached at run time, as SDL reaches it,
// so the game needs no link to it: where it is loaded, its messages go to the log at
// information level instead, and the one warning of the sound output says what failed.

namespace eng {

/// Routes ALSA's messages to the log, once, before the sound device is opened; does nothing
/// where there is no ALSA.
void route_alsa_messages_to_log();

} // namespace eng
