#pragma once
// `--check`: every scene file of the assets is built, held to the contracts of the scripts
// on it and its bindings to their targets, and thrown away again; nothing plays.

#include <string>

namespace eng {

class Engine;

/// Prints each fault on standard error, or one line on standard output when all hold; the
/// exit status: 0 when all hold, 1 on any fault, 2 when the scenes cannot be read.
int run_check_command(Engine& engine, const std::string& program);

} // namespace eng
