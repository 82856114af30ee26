#pragma once
// The screen's orientation request. Desktop windows are always landscape; a phone build
// turns its picture to match.

namespace eng {

enum class Orientation { any, landscape_left, landscape_right, portrait };

struct Screen {
    static inline Orientation orientation = Orientation::any;
};

} // namespace eng
