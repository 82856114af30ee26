#pragma once
// A hold on the scene, taken by what covers it (a full-screen ad, a dialog) or by the window
// while it is away: while any is alive, frames run only the platform's own parts
// (engine/core/engine.hpp).

namespace eng {

class Engine;

/// Keeps the scene held while it lives; moved, not copied. The engine must outlive it.
class SceneHold {
  public:
    SceneHold() = default;
    explicit SceneHold(Engine& engine);
    SceneHold(SceneHold&& other) noexcept;
    SceneHold& operator=(SceneHold&& other) noexcept;
    SceneHold(const SceneHold&) = delete;
    SceneHold& operator=(const SceneHold&) = delete;
    ~SceneHold() { release(); }
    void release();
    bool holds() const { return engine_ != nullptr; }

  private:
    Engine* engine_ = nullptr;
};

} // namespace eng
