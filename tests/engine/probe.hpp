#pragma once
// A behaviour for engine tests: records what the engine calls, and can be told to act.

#include "engine/core/engine.hpp"
#include "engine/core/type_info.hpp"

#include <functional>
#include <string>
#include <vector>

namespace test {

class Probe : public eng::Behaviour {
  public:
    // Fields, as a scene file would set them.
    int number = 0;
    float speed = 0;
    std::string label;
    eng::ObjectRef other;
    std::vector<eng::ObjectRef> list;

    std::vector<std::string> calls;
    /// Run-time state: how many Pings came.
    int pings = 0;
    std::function<void(Probe&)> on_update;
    std::function<void(Probe&)> on_start;

    void awake() override { calls.push_back("awake"); }
    void start() override {
        calls.push_back("start");
        if (on_start) on_start(*this);
    }
    void update() override {
        calls.push_back("update");
        if (on_update) on_update(*this);
    }
    void fixed_update() override { calls.push_back("fixed"); }
    void on_enable() override { calls.push_back("enable"); }
    void on_disable() override { calls.push_back("disable"); }
    void on_destroy() override;

    void Ping() {
        calls.push_back("Ping");
        ++pings;
    }
    void Pong() { calls.push_back("Pong"); }
    /// Logs its label, so scenarios can wait for it.
    void Say();

    int count(const std::string& call) const;

    static void describe(eng::TypeInfo<Probe>& t) {
        t.field("number", &Probe::number)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("other", &Probe::other)
            .field("list", &Probe::list)
            .state("pings", &Probe::pings)
            .method<&Probe::Ping>("Ping")
            .method<&Probe::Pong>("Pong")
            .method<&Probe::Say>("Say");
    }
};

/// Counts Ping calls only; a second type on the same object.
class Listener : public eng::Behaviour {
  public:
    int pings = 0;
    void Ping() { ++pings; }
    static void describe(eng::TypeInfo<Listener>& t) { t.method<&Listener::Ping>("Ping"); }
};

/// A behaviour that cannot do without the object it names.
class Needy : public eng::Behaviour {
  public:
    eng::ObjectRef target;
    static void describe(eng::TypeInfo<Needy>& t) {
        t.field("target", &Needy::target, eng::required);
    }
};

/// Destroyed probes report here, since the probe itself is gone afterwards.
std::vector<std::string>& destroyed_log();

/// Registers the test behaviours once.
void register_test_types();

} // namespace test
