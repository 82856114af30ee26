/*
 * Plays three starts of the game on one preferences file to show that the window's mode is
 * remembered. The first opens a window and toggles it to full screen, the second opens full screen
 * and toggles back, and the third opens a window again.
 */
#include "../support.hpp"
#include "engine/backend/full_screen.hpp"
#include "engine/core/prefs.hpp"

namespace {

// Windows of SDL's offscreen driver: no display needed.
class FullScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::log::set_echo(false);
        // Set before the video subsystem starts, because SDL chooses its driver then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    /// A start of the game's window on the stored preferences: whether it opened full screen.
    bool opens_full_screen(const eng::Prefs& prefs) {
        window_ = SDL_CreateWindow("test", 0, 0, 320, 180, eng::remembered_full_screen(prefs));
        EXPECT_NE(window_, nullptr) << SDL_GetError();
        // This flag is made of two bits, one of them SDL's plain full-screen flag, so either kind
        // of full screen counts.
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    void close() {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }

    test::TempDir dir;
    SDL_Window* window_ = nullptr;
};

TEST_F(FullScreen, AsThePlayerLeftItAtTheNextStart) {
    const std::string file = (dir / "prefs.txt").string();
    {
        // Each start has its own Prefs in its own block, so the next one can learn the mode only
        // from the file.
        eng::Prefs prefs(file);
        EXPECT_FALSE(opens_full_screen(prefs)) << "a first start opens a window";
        eng::toggle_full_screen(window_, prefs);
        close();
    }
    {
        eng::Prefs prefs(file);
        EXPECT_TRUE(opens_full_screen(prefs));
        EXPECT_EQ(prefs.get(std::string(eng::kFullScreenKey)), 1);
        eng::toggle_full_screen(window_, prefs);
        EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
        close();
    }
    eng::Prefs prefs(file);
    EXPECT_FALSE(opens_full_screen(prefs));
    close();
}

} // namespace
