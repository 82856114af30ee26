/*
 * Checks how scene JSON becomes render components: which settings are refused and how the error
 * names them, where a sprite's size comes from, and what a copy of a template keeps. Scenes go
 * through load(), which writes the file, adds a main camera and loads it at once. Sprite files are
 * written before that, as an image that names no file is refused while loading.
 */
#include "render_scene.hpp"

#include "engine/core/load_context.hpp"
#include "engine/core/script_engine.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"

namespace test {
namespace {

using RenderLoad = RenderScene;

// Each case is the text of one component, spliced into an object named Thing. The load must throw
// a SceneError whose message holds both the object's name and the path of the field at fault.
TEST_F(RenderLoad, BadSettingsNameTheComponentAndField) {
    struct Case {
        const char* object;
        const char* field;
    };
    const Case cases[] = {
        {R"("sprite": {"color": [1, 1]})", "sprite.color"},
        {R"("sprite": {"image": "nothing/here"})", "sprite.image"},
        {R"("image": {"sprite": "menu/nothing"})", "image.sprite"},
        {R"("particles": {"sprite": "dot"})", "particles.sprite"},
        {R"("sprite": {"size": [-1, 2]})", "sprite.size"},
        {R"("sprite": {"shade": 1})", "sprite.shade"},
        {R"("image": {"block": "yes"})", "image.block"},
        {R"("text": {"text": "hi", "align": "middle"})", "text.align"},
        {R"("button": {"on_press": [{"target": {"ref": "X"}}]})", "button.on_press"},
        {R"("event_trigger": {"pointer_up": {}})", "event_trigger.pointer_up"},
        {R"("event_trigger": {"key": "tab"})", "event_trigger.key"},
        {R"("animator": {"states": [{"name": "A", "length": 0}]})", "animator.states[0]"},
        {R"("animator": {"states": [{"name": "A", "tracks": [{"property": "colour", "keys": []}]}]})",
         "animator.states[0].tracks[0]"},
        {R"("animator": {"default": "B", "states": [{"name": "A"}]})", "animator.default"},
        {R"("particles": {"rate": -3})", "particles.rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        try {
            load(std::string(R"([{"name": "Thing", )") + c.object + "}]");
            // This does not leave the loop, so a case that loads by mistake is reported and the
            // rest still run.
            ADD_FAILURE() << "loaded";
        } catch (const eng::SceneError& err) {
            std::string what = err.what();
            EXPECT_NE(what.find("\"Thing\""), std::string::npos) << what;
            // The closing quote is left out of the search, so a longer path that begins with this
            // field matches too.
            EXPECT_NE(what.find(std::string("field \"") + c.field), std::string::npos) << what;
        }
    }
}

TEST_F(RenderLoad, SpriteSizeComesFromTheSvgAtAHundredPixelsAUnit) {
    // At 100 pixels a unit, 250 x 50 pixels make 2.5 x 0.5 units.
    sprite_file("wide", 250, 50);
    // With no width or height the size is taken from the viewBox: 40 x 80 gives 0.4 x 0.8 units.
    dir.write("sprites/boxed.svg",
              R"(<svg viewBox="0 0 40 80" xmlns="http://www.w3.org/2000/svg"/>)");
    load(
        R"([{"name": "Wide", "position": [1, 1, 0], "scale": [2, 1, 1], "sprite": {"image": "wide"}},
             {"name": "Boxed", "sprite": {"image": "boxed"}},
             {"name": "Missing", "sprite": {}},
             {"name": "Sized", "sprite": {"image": "wide", "size": [3, 0.5]}}])");
    // Set after the load, since a scene file with this image would be refused. The size then falls
    // back to 1 x 1.
    eng::named("Missing").require<eng::SpriteRenderer>().image = "nothing/here";
    auto size = [&](const char* name) {
        return eng::named(name).require<eng::SpriteRenderer>().drawn_size();
    };
    // The object's scale of 2 is not part of drawn_size; it shows only in world_bounds below.
    EXPECT_EQ(size("Wide"), (eng::Vec2{2.5f, 0.5f}));
    EXPECT_EQ(size("Boxed"), (eng::Vec2{0.4f, 0.8f}));
    EXPECT_EQ(size("Missing"), (eng::Vec2{1, 1}));
    EXPECT_EQ(size("Sized"), (eng::Vec2{3, 0.5f}));

    // The scale doubles the width to 5. Centred on (1, 1), the rectangle starts at x = 1 - 2.5 and
    // y = 1 - 0.25, its lower left corner.
    eng::Rect b = eng::named("Wide").require<eng::SpriteRenderer>().world_bounds();
    EXPECT_FLOAT_EQ(b.x, 1 - 2.5f);
    EXPECT_FLOAT_EQ(b.y, 0.75f);
    EXPECT_FLOAT_EQ(b.w, 5);
    EXPECT_FLOAT_EQ(b.h, 0.5f);
}

TEST_F(RenderLoad, TemplateCopiesKeepEverySetting) {
    sprite_file("x", 100, 100);
    sprite_file("y", 100, 100);
    // load() keeps what follows the first bracket and adds the closing brace, so "templates" lands
    // beside "objects" at the top level of the scene.
    load(R"([{"name": "Holder"}], "templates": [{"name": "Btn",
        "sprite": {"image": "x", "order": 4, "pivot": [0.5, 1]},
        "image": {"sprite": "y", "block": true},
        "text": {"text": "Go", "align": "left"},
        "button": {"interactable": false, "on_press": [{"target": null, "method": "Ping"}]},
        "animator": {"enabled": false, "states": [{"name": "Pulse"}]},
        "particles": {"burst": 7}}])");
    // The checks read the copy, not the template, so a setting that a component fails to carry
    // over shows here.
    auto& copy = e().instantiate(*e().find_template("Btn"), {}, {});
    EXPECT_EQ(copy.require<eng::SpriteRenderer>().order, 4);
    EXPECT_EQ(copy.require<eng::SpriteRenderer>().pivot.y, 1);
    EXPECT_TRUE(copy.require<eng::UiImage>().block);
    EXPECT_EQ(copy.require<eng::UiText>().align, "left");
    EXPECT_FALSE(copy.require<eng::UiButton>().interactable);
    EXPECT_EQ(copy.require<eng::UiButton>().on_press.size(), 1u);
    EXPECT_FALSE(copy.require<eng::Animator>().enabled());
    // The template names no default state, so its only one is current, even with the animator
    // disabled.
    EXPECT_EQ(copy.require<eng::Animator>().state(), "Pulse");
    EXPECT_EQ(copy.require<eng::ParticleSystem>().burst, 7);
}

} // namespace
} // namespace test
