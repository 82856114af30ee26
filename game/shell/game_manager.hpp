#pragma once
// The process-wide game state: the drill-tool arm flags of the tower scene, two per tower.

namespace game {

class GameManager {
  public:
    /// The one instance, made on first use and kept for the whole process.
    static GameManager& Instance();

    bool Tool1 = false, Tool2 = false, Tool3 = false, Tool4 = false, Tool5 = false, Tool6 = false,
         Tool7 = false, Tool8 = false, Tool9 = false, Tool10 = false, Tool11 = false,
         Tool12 = false, Tool13 = false, Tool14 = false;

    /// Flag k (1 to 14) by number.
    bool& tool(int k);

  private:
    GameManager() = default;
};

/// Makes the flags part of every snapshot's statics and of the reset between runs.
void register_game_manager_statics();

} // namespace game
