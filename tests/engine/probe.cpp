/*
 * Implements the parts of the test behaviours kept out of the header; on_destroy and the tests
 * share one log of destroyed names.
 */
#include "probe.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"

#include <algorithm>

namespace test {

void Probe::on_destroy() {
    destroyed_log().push_back(object().name);
}

void Probe::Say() {
    eng::log::info("probe says " + label);
}

int Probe::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::vector<std::string>& destroyed_log() {
    // Lives for the whole process, so names from earlier tests stay in it until someone clears
    // them.
    static std::vector<std::string> log;
    return log;
}

void register_test_types() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::registry().add_behaviour<Probe>("Probe");
    eng::registry().add_behaviour<Listener>("Listener");
    eng::registry().add_behaviour<Needy>("Needy");
}

} // namespace test
