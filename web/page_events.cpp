// What the page tells the running game: whether it covers the game with its picture that asks
// the player to turn the device sideways. Meanwhile the game is away, as an app in the
// background is: no frame runs, the sound holds, and play goes on from where it was once the
// device is turned.
#include <SDL_events.h>

#include <emscripten.h>

extern "C" {
EMSCRIPTEN_KEEPALIVE void lunarcrew_covered(int covered) {
    SDL_Event e{};
    e.type = covered ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
}
}
