#pragma once
// The UFO crane of the site clearing and the tower scene: its main beam pulls the pieces
// below it along, and the container they are dropped in takes them.

namespace game::autoplay {

class Player;

/// Sweeps the crane low over the pieces of "Stones", out past the furthest one and back
/// into "StoneDest", until every piece is gone.
void lift_every_piece(Player& p);

} // namespace game::autoplay
