/*
 * Checks that the engine's kept lists, world_objects() and all_of<T>(), match a fresh walk of the
 * hierarchy in content and in order. The fixture supplies both sides: the walked helpers go
 * through the roots and their children, while the listed ones ask the engine. One test compares
 * them around a series of changes, and the others check that updates run in the same order and
 * that as<T>() agrees with dynamic_cast.
 */
#include "../probe.hpp"
#include "../support.hpp"

using namespace eng;
using test::Listener;
using test::Probe;

namespace {

class ComponentLists : public test::EngineTest {
  protected:
    ComponentLists() { test::register_test_types(); }

    /// What the kept lists must equal: a fresh walk of the hierarchy, kept objects first.
    static void walk(GameObject& o, std::vector<GameObject*>& out) {
        // The parent goes in before its children, so the order is depth first; a comparison fails
        // on a wrong order as well as on a missing object.
        out.push_back(&o);
        for (auto& c : o.children())
            walk(*c, out);
    }
    std::vector<GameObject*> walked_objects() {
        std::vector<GameObject*> out;
        // Two passes over the roots put the persistent ones first while both groups keep their own
        // order.
        for (bool kept : {true, false})
            for (auto& r : e().roots())
                if (r->persistent() == kept) walk(*r, out);
        return out;
    }
    template <class T>
    std::vector<Component*> walked() {
        std::vector<Component*> out;
        for (GameObject* o : walked_objects())
            for (Component* c : o->components())
                if (dynamic_cast<T*>(c)) out.push_back(c);
        return out;
    }
    template <class T>
    std::vector<Component*> listed() {
        std::vector<Component*> out;
        // A removed component may stay in the list until the frame ends, so it is left out here.
        // walked() has no such filter, which is why a change that removes something calls step()
        // before the comparison.
        for (auto* c : e().all_of<T>())
            if (!c->removed()) out.push_back(c);
        return out;
    }
    std::vector<Component*> listed_either() {
        std::vector<Component*> out;
        // One call for two types must give a single list in hierarchy order, not the probes
        // followed by the listeners.
        for (Component* c : e().all_of<Probe, Listener>())
            if (!c->removed()) out.push_back(c);
        return out;
    }
    std::vector<Component*> walked_either() {
        std::vector<Component*> out;
        for (GameObject* o : walked_objects())
            for (Component* c : o->components())
                if (dynamic_cast<Probe*>(c) || dynamic_cast<Listener*>(c)) out.push_back(c);
        return out;
    }
};

TEST_F(ComponentLists, FollowEveryChangeOfTheHierarchy) {
    GameObject& a = e().create_object("A");
    GameObject& b = e().create_object("B");
    GameObject& c = e().create_object("C", &a);
    a.add<Probe>();
    b.add<Listener>();
    c.add<Probe>();
    Probe* dropped = nullptr;
    // Each change is made after the lists were read, so a list kept too long shows.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a component added", [&] { b.add<Probe>(); }},
        {"an object made under another", [&] { e().create_object("D", &b).add<Listener>(); }},
        {"a child moved to another parent", [&] { c.set_parent(&b); }},
        {"a child moved to the root", [&] { c.set_parent(nullptr); }},
        {"a root moved under another", [&] { a.set_parent(&c); }},
        {"an object kept across scenes", [&] { b.keep_across_scenes(); }},
        {"a component removed",
         [&] {
             dropped = c.get<Probe>();
             c.remove(*dropped);
             step();
         }},
        {"an object destroyed",
         [&] {
             b.destroy();
             step();
         }},
        {"a copy made",
         [&] {
             e().instantiate(c, {1, 0, 0}, {});
         }},
    };
    // The changes build on one another, so their order counts: C begins under A and has to become
    // a root before A can go under it. B is kept across scenes, and so moves to the front, before
    // it is destroyed.
    for (const auto& [what, change] : changes) {
        EXPECT_EQ(e().world_objects(), walked_objects()) << "before: " << what;
        EXPECT_EQ(listed<Probe>(), walked<Probe>()) << "before: " << what;
        EXPECT_EQ(listed<Behaviour>(), walked<Behaviour>()) << "before: " << what;
        EXPECT_EQ(listed_either(), walked_either()) << "before: " << what;
        change();
        EXPECT_EQ(e().world_objects(), walked_objects()) << what;
        EXPECT_EQ(listed<Probe>(), walked<Probe>()) << what;
        EXPECT_EQ(listed<Listener>(), walked<Listener>()) << what;
        EXPECT_EQ(listed<Behaviour>(), walked<Behaviour>()) << what;
        EXPECT_EQ(listed_either(), walked_either()) << what;
    }
    EXPECT_EQ(c.get<Probe>(), nullptr) << "the removed probe is gone";
}

TEST_F(ComponentLists, UpdatesFollowTheHierarchyAfterAMove) {
    std::vector<std::string> order;
    auto probe = [&](GameObject& o) {
        o.add<Probe>().on_update = [&order, name = o.name](Probe&) { order.push_back(name); };
    };
    GameObject& a = e().create_object("A");
    GameObject& b = e().create_object("B");
    probe(a);
    probe(b);
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
    order.clear();
    a.set_parent(&b);
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
    order.clear();
    a.set_active(false); // switched off, still listed
    step();
    a.set_active(true);
    step();
    // The frame with A off adds just B; the next adds B and then A, in its place under B.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "B", "A"}));
}

TEST_F(ComponentLists, AComponentIsAskedAboutEachTypeAsDynamicCastAnswers) {
    GameObject& o = e().create_object("A");
    // Held as a Component&, so that dynamic_cast asks about the real type at run time.
    Component& p = o.add<Probe>();
    for (int twice = 0; twice < 2; ++twice) { // the kept answer is the first one
        EXPECT_EQ(p.as<Probe>(), dynamic_cast<Probe*>(&p));
        EXPECT_EQ(p.as<Behaviour>(), dynamic_cast<Behaviour*>(&p));
        EXPECT_EQ(p.as<Listener>(), nullptr);
        EXPECT_EQ(o.get<Listener>(), nullptr);
        EXPECT_EQ(o.get<Behaviour>(), &p);
    }
}

} // namespace
