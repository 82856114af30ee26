#pragma once
// The rating prompt on the screen: a panel with "Rate", "Later" and "Never" buttons over a
// dimmed picture, built as engine objects on the main loop.

#include "engine/services/rating_prompt.hpp"

namespace eng {

class Engine;

/// A view for RatingPrompt; the engine must outlive the prompt.
RatingView rating_prompt_view(Engine& engine);

} // namespace eng
