#include "../game_support.hpp"

namespace {

using test::GameTest;

// The menu's lamps are instances of three templates; the menu as it was written out before
// (tests/fixtures/menu) must give the same scene, object for object.
TEST_F(GameTest, MenuWithInstancesIsTheSameSceneAsWrittenOut) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    start(1);
    const eng::Json with_instances = snapshot()["objects"];
    e().load_scene_file(std::string(LC_TEST_DIR) + "/fixtures/menu/1-menu-written-out.json", 1);
    const eng::Json written_out = snapshot()["objects"];

    ASSERT_EQ(with_instances.size(), written_out.size());
    EXPECT_GT(written_out.size(), 57u) << "the 19 lamps alone are 57 objects";
    for (std::size_t i = 0; i < written_out.size(); ++i)
        EXPECT_EQ(with_instances[i], written_out[i]) << "object " << i;
}

} // namespace
