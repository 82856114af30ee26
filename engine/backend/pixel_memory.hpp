#pragma once
// How the heap treats the window's pixel buffers (rasterised images, textures, decoded
// sounds): megabytes that come and go at every change of scene.

namespace eng {

/// From now on each large block is mapped on its own and goes back to the system when it
/// is freed. Left to itself, glibc raises that bar to the largest block freed so far, after
/// which buffers of a few megabytes come from the heap and their pages stay with the
/// process once freed: a long run would hold the peak of every scene it has shown.
void return_large_blocks_when_freed();

} // namespace eng
