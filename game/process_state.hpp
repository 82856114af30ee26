#pragma once
// The state that outlives scenes (statics of the scripts and the singletons) as a new process
// starts it. A process runs one game; tests that run several games in one process call this
// before each.

namespace game {

void reset_process_state();

} // namespace game
