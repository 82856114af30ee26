#pragma once
// The size the window opens at: the largest 16:9 size that fits the display's usable area
// (the part that panels and docks leave) with the window's title bar above it. A pure
// function of those numbers, so that it is checked without a display.

namespace eng {

struct WindowSize {
    int width, height;
};

/// Room for a title bar that cannot be measured before the window exists, in pixels.
inline constexpr int kTitleBarAllowance = 40;

/// For a usable area of `usable_width` x `usable_height` and a title bar of `title_bar`
/// pixels; never smaller than 320 x 180.
WindowSize first_window_size(int usable_width, int usable_height,
                             int title_bar = kTitleBarAllowance);

} // namespace eng
