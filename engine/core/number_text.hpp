#pragma once
// Decimal numbers to and from text, in the C locale whatever the process's locale is. The
// floating-point std::from_chars and std::to_chars are missing from some standard libraries
// (emscripten's, Android's NDK), so these stand in for them everywhere.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// The number that the whole of `text` writes ("1.5", "-2", "3e4"); nullopt for anything
/// else, for leading or trailing spaces and for infinities and NaNs.
std::optional<double> parse_double(std::string_view text);

/// The shortest fixed-point text (no exponent) that reads back as exactly `v`.
std::string shortest_fixed(float v);

} // namespace eng
