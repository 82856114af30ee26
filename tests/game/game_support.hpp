#pragma once
// Runs the game's own scenes headlessly, driven by scenario text like a player, and reads
// the scene snapshot.

#include "engine/backend/offscreen_shot.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/runner/platform.hpp"
#include "engine/runner/scenario.hpp"
#include "support.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace test {

/// The lines of a capture at warning or error level.
std::vector<std::string> warnings_and_errors(const LogCapture& log);

/// Strict lookups while it lives: a script that requires an object by name that no contract
/// of the scene's scripts declares, or a component of such an object that none of them
/// declares, fails the test (the contract must list everything the scene must hold).
class StrictLookups {
  public:
    StrictLookups();
    ~StrictLookups();
    StrictLookups(const StrictLookups&) = delete;
    StrictLookups& operator=(const StrictLookups&) = delete;
    /// For a test that runs a script's routine on a stand-in that has no contract.
    void allow_any();
};

class GameTest : public ::testing::Test {
  protected:
    GameTest();
    ~GameTest() override;

    /// Writes the stored preferences the run starts with (before start()).
    void given_prefs(const std::string& text);
    /// Creates the engine and loads scene `index`. A later call starts the game anew on the
    /// same stored preferences.
    void start(int index);
    /// Creates the engine and loads a scene file of the tests (under tests/) as scene 0; it
    /// uses the game's assets and prefabs.
    void start_file(const std::string& test_file);
    /// Runs scenario commands; fails the test with the reason when a command fails.
    void play(const std::string& scenario);
    void step(int frames = 1);
    void run_for(float seconds);
    /// Runs frames until `done()` holds (checked before each); fails the test, saying what
    /// was awaited, when it does not within `max_seconds`.
    void run_until(const std::function<bool()>& done, const std::string& what,
                   float max_seconds = 10);

    eng::Json snapshot() const;
    /// The snapshot entry of the object at `path` ("Canvas/PlayBtn"); fails when missing.
    eng::Json object(const std::string& path) const;
    int count_named(const std::string& name) const;
    /// Completion cheers run since the scene was loaded: each plays one "Front" voice.
    int cheers() const;
    /// The "Task" voices played since the scene was loaded: each cheer plays one of them too.
    int cheer_task_voices() const;
    /// The plays of the audio sources `base`1 to `base``count`.
    int voices_played(const std::string& base, int count) const;
    eng::GameObject& find(const std::string& name) const;
    eng::Engine& e() const { return *engine_; }

    StrictMessages strict;
    StrictLookups strict_lookups;

  private:
    TempDir temp_dir_;

  protected:
    std::filesystem::path temp_;
    float dt = 1.0f / 60.0f;
    /// How the local ad network answers (set before start()).
    std::string ads_mode = "fill";

  private:
    void create_engine();

    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::Platform> platform_;
    eng::OffscreenShooter shooter_;
};

} // namespace test
