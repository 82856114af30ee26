#pragma once
// Render tests: an engine whose assets folder holds the scene under test and plain square
// SVG sprites, with the platform (animators, UI pointer routing) in place.

#include "../probe.hpp"
#include "../support.hpp"

#include "engine/core/script_engine.hpp"
#include "engine/runner/platform.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

/// A way a script stops a UI button from taking presses.
struct SwitchOff {
    const char* what;
    std::function<void(eng::GameObject&)> apply;
};
/// Not interactable, its button disabled, its object inactive.
std::vector<SwitchOff> ways_to_switch_off_a_button();

class RenderScene : public EngineTest {
  protected:
    RenderScene() {
        register_test_types();
        platform = std::make_unique<eng::Platform>(e());
    }
    void TearDown() override {
        platform.reset();
        EngineTest::TearDown();
    }

    /// A solid SVG of `w` x `h` pixels at sprites/<name>.svg.
    void sprite_file(const std::string& name, int w, int h, const std::string& fill = "#ffffff") {
        std::string sw = std::to_string(w), sh = std::to_string(h);
        dir.write("sprites/" + name + ".svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + sw + "px\" height=\"" +
                      sh + "px\" viewBox=\"0 0 " + sw + " " + sh + "\"><rect width=\"" + sw +
                      "\" height=\"" + sh + "\" fill=\"" + fill + "\"/></svg>");
    }

    /// Loads a scene of these objects (a JSON array) with a main camera at the origin.
    void load(const std::string& objects) {
        dir.write("scenes/0-test.json",
                  R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
                      "position": [0, 0, -10], "camera": {"aspect": 1.7708334}}, )" +
                      objects.substr(objects.find('[') + 1) + "}");
        e().load_scene_now(0);
    }

    Probe& probe(const std::string& name) { return eng::named(name).require<Probe>(); }

    std::unique_ptr<eng::Platform> platform;
};

} // namespace test
