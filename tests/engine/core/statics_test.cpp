/*
 * Checks that state declared once to a registry can be both shown as JSON and set back to its
 * starting value. The tests change the variables after registering them, dump, reset and look
 * again.
 */
#include "engine/core/json.hpp"
#include "engine/core/registry.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class Counting : public eng::Behaviour {
  public:
    static inline int Counter = 3;
    static inline Counting* instance = nullptr;
    static inline std::string label = "start";

    // The function given with the pointer shows it as true or false. The view is worked out when
    // dumped: 9 gives 18, and after the reset 3 gives 6.
    static void describe(eng::TypeInfo<Counting>& t) {
        t.static_field("Counter", &Counting::Counter)
            .static_field("instance", &Counting::instance,
                          [](const Counting* p) { return p != nullptr; })
            .static_field("label", &Counting::label)
            .static_view("twice", [] { return Counter * 2; });
    }
};

TEST(Statics, OneDeclarationShowsAStaticInSnapshotsAndResetsIt) {
    eng::Registry r;
    r.add_behaviour<Counting>("Counting");
    Counting someone;
    Counting::Counter = 9;
    Counting::instance = &someone;
    Counting::label = "moved";

    eng::Json shown;
    r.dump_statics(shown);
    EXPECT_EQ(shown, (eng::Json{{"Counting.Counter", 9},
                                {"Counting.instance", true},
                                {"Counting.label", "moved"},
                                {"Counting.twice", 18}}));

    r.reset_statics();
    EXPECT_EQ(Counting::Counter, 3);
    EXPECT_EQ(Counting::instance, nullptr);
    EXPECT_EQ(Counting::label, "start");
    r.dump_statics(shown);
    EXPECT_EQ(shown["Counting.twice"], 6);
}

TEST(Statics, StateOutsideBehavioursIsShownAndResetToo) {
    static bool flag = false;
    eng::Registry r;
    // Registered while still false, which is the value the reset has to bring back.
    r.add_static("Manager.Flag", &flag);
    flag = true;
    eng::Json shown;
    r.dump_statics(shown);
    EXPECT_EQ(shown, (eng::Json{{"Manager.Flag", true}}));
    r.reset_statics();
    EXPECT_FALSE(flag);
    // A name can be taken once per registry, even for the same variable.
    EXPECT_THROW(r.add_static("Manager.Flag", &flag), std::logic_error);
}

} // namespace
