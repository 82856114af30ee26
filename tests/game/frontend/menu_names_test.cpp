/*
 * Checks that a scene file naming an unknown method is rejected on load with a message that
 * pinpoints the mistake. For each case the real menu file is read, one name is replaced, and the
 * result is written to the temporary folder and loaded over a running splash scene. The load must
 * throw a SceneError, and the running scene must survive it.
 */
#include "../game_support.hpp"
#include "engine/core/load_context.hpp"

#include <fstream>
#include <sstream>

namespace {

using test::GameTest;

// The menu with one name misspelt: a name that no behaviour type has can never be
// received, so the scene is refused when it loads.
TEST_F(GameTest, MenuWithAMisspeltNameIsRefusedWithItsFileObjectAndField) {
    std::ifstream in(std::string(LC_SOURCE_DIR) + "/assets/scenes/1-menu.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string menu = text.str();
    struct Case {
        const char* name;
        const char* misspelt;
        const char* message;
    };
    const Case cases[] = {
        {"\"method\": \"LaserShow\"", "\"method\": \"LazerShow\"",
         "1-menu.json: object \"MainMenu\": field \"method\": no behaviour type has a method "
         "\"LazerShow\" (did you mean \"LaserShow\"?)"},
        {"\"method\": \"Play\"", "\"method\": \"Paly\"",
         "1-menu.json: object \"Canvas/PlayBtn\": field \"button.on_press[0]\": no behaviour "
         "type has a method \"Paly\""},
    };
    start(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.misspelt);
        std::string changed = menu;
        ASSERT_NE(changed.find(c.name), std::string::npos);
        // Only the first occurrence is replaced, so the expected message can name one particular
        // object and field.
        changed.replace(changed.find(c.name), std::string(c.name).size(), c.misspelt);
        const std::string file = (temp_ / "1-menu.json").string();
        std::ofstream(file) << changed;
        try {
            e().load_scene_file(file, 1);
            ADD_FAILURE() << "loaded";
        } catch (const eng::SceneError& err) {
            // A substring match, since the message may carry more text around the expected part,
            // such as a path.
            EXPECT_NE(std::string(err.what()).find(c.message), std::string::npos) << err.what();
        }
        EXPECT_EQ(e().scene_index(), 0) << "the splash stays";
    }
}

} // namespace
