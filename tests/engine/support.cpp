/*
 * Shared support for the engine tests: temporary folders, a recorder for log lines, a check for
 * messages nobody receives, and a fixture with a running engine. The recorder and the message
 * check install global hooks in their constructors and remove them in their destructors, so they
 * act only while they live.
 */
#include "support.hpp"

#include <cmath>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <unistd.h>

namespace test {

std::filesystem::path source_dir() {
    return LC_TEST_DIR;
}

TempDir::TempDir() {
    // mkdtemp makes a folder nobody had: one named by the pid alone may be a leftover of a
    // killed test that ran under the same pid, prefs and all.
    std::string name = (std::filesystem::temp_directory_path() / "lc-test-XXXXXX").string();
    // mkdtemp replaces the X's inside name itself, so the path is taken from it only afterwards.
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make " + name);
    path_ = name;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& text) const {
    // Lets name contain folders, as in "a/b.txt".
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name) << text;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture()
    : state_(std::make_shared<State>()) {
    // The listener shares the state instead of pointing at this object, so the state lives as long
    // as either needs it.
    auto s = state_;
    id_ = eng::log::add_listener([s](eng::log::Level level, std::string_view text) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back(std::string("[") + eng::log::level_name(level) + "] " +
                           std::string(text));
    });
}

LogCapture::~LogCapture() {
    eng::log::remove_listener(id_);
}

std::vector<std::string> LogCapture::lines() const {
    // Returns a copy made under the lock, so callers can walk it while more lines arrive.
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::contains(const std::string& text) const {
    // Each line carries its level in front, so a search can include it.
    for (auto& l : lines())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

StrictMessages::StrictMessages() {
    eng::set_unreceived_message_handler([](const eng::GameObject& target, std::string_view method) {
        ADD_FAILURE() << "the message \"" << method << "\" sent to \"" << target.path()
                      << "\" is received by none of its behaviours";
    });
}

StrictMessages::~StrictMessages() {
    eng::set_unreceived_message_handler(nullptr);
}

void StrictMessages::allow_unreceived() {
    eng::set_unreceived_message_handler(nullptr);
}

EngineTest::EngineTest() {
    eng::log::set_echo(false);
    eng::register_engine_types();
    eng::EngineConfig config;
    config.assets = dir.path();
    // What draws texts needs the game's font, which every assets folder holds.
    std::filesystem::create_directory_symlink(source_dir() / "../assets/fonts", dir / "fonts");
    engine = std::make_unique<eng::Engine>(config);
}

void EngineTest::step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine->step(dt);
}

void EngineTest::run_for(float seconds) {
    // Rounds, because a division that ends just below a whole number would lose a frame if cut.
    step(static_cast<int>(std::lround(seconds / dt)));
}

} // namespace test
