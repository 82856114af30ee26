/*
 * Derives the opening window's size from its width alone, the height following at 16:9.
 */
#include "engine/backend/first_window_size.hpp"

#include <algorithm>

namespace eng {

WindowSize first_window_size(int usable_width, int usable_height, int title_bar) {
    constexpr long kSmallestWidth = 320;
    const long height_left = static_cast<long>(usable_height) - std::max(title_bar, 0);
    // Usable 1920 x 1040 with a 40 title bar: 1000 * 16 / 9 gives 1777, then 999 high.
    long width = std::min<long>(usable_width, height_left * 16 / 9);
    width = std::max(width, kSmallestWidth);
    return {static_cast<int>(width), static_cast<int>(width * 9 / 16)};
}

} // namespace eng
