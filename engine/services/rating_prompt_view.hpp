#pragma once
// The rating prompt on the screen: a dialog with "Rate", "Later" and "Never" buttons, built
// as engine objects on the main loop; the back key answers Later.

#include "engine/services/rating_prompt.hpp"

namespace eng {

class Dialogs;
class Engine;

/// A view for RatingPrompt; the engine and the dialogs must outlive the prompt.
RatingView rating_prompt_view(Engine& engine, Dialogs& dialogs);

} // namespace eng
