#pragma once
// Shared test support: a fresh engine per test, with a temporary folder for its files.

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/runner/engine_types.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace test {

/// A temporary folder removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    void write(const std::string& name, const std::string& text) const;

  private:
    std::filesystem::path path_;
};

/// Collects log lines while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    bool contains(const std::string& text) const;
    std::vector<std::string> lines() const;

  private:
    int id_;
    struct State;
    std::shared_ptr<State> state_;
};

/// Strict messages while it lives: a name sent by name (a tween completion, a binding, an
/// animation event) that no behaviour of its target receives fails the test, naming both.
class StrictMessages {
  public:
    StrictMessages();
    ~StrictMessages();
    StrictMessages(const StrictMessages&) = delete;
    StrictMessages& operator=(const StrictMessages&) = delete;
    /// For a test of a name that is meant to go unreceived.
    void allow_unreceived();
};

/// An engine with its assets in a temporary folder, stepped at a fixed frame rate.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest();
    void TearDown() override { engine.reset(); }
    void step(int frames = 1);
    /// Runs frames until `seconds` of game time have passed.
    void run_for(float seconds);
    eng::Engine& e() { return *engine; }

    float dt = 1.0f / 60.0f;
    StrictMessages strict;
    TempDir dir;
    std::unique_ptr<eng::Engine> engine;
};

std::filesystem::path source_dir();

} // namespace test
