#pragma once
// Dialogs over the game, built by services in code: a dimmed backdrop that takes every press
// away from the game below, and a panel to put the dialog's parts on. The scene holds still
// while a dialog is open, and the back key closes the topmost one as its own close does.

#include "engine/core/math.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/scene_hold.hpp"
#include "engine/core/subsystem.hpp"

#include <functional>
#include <string>
#include <vector>

namespace eng {

/// Dark text on a dialog's light panel.
inline constexpr Color kDialogInk{0.17f, 0.2f, 0.31f, 1};

class Dialogs : public Subsystem {
  public:
    /// The engine must outlive the dialogs.
    explicit Dialogs(Engine& engine)
        : engine_(engine) {}

    /// Opens a dialog named `name` with a panel of `size` view units in the middle of the
    /// picture, and returns the panel to build on. The back key runs `on_back` (if any) and
    /// closes the dialog.
    GameObject& open(const std::string& name, Vec2 size, std::function<void()> on_back);
    /// Closes the dialog that `part` belongs to (the panel or anything on it).
    void close(const GameObject& part);
    /// The open dialogs, the topmost last.
    int open_count() const { return static_cast<int>(open_.size()); }

    void held_frame(float dt) override;

  private:
    struct Open {
        ObjectRef root;
        SceneHold hold;
        std::function<void()> on_back;
    };
    Engine& engine_;
    std::vector<Open> open_;
};

} // namespace eng
