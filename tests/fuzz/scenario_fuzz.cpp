// Scenario text of any bytes: parsing never fails other than with a message, and what it
// accepts is within the ranges a run can use.

#include "engine/runner/scenario.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::ScenarioParse p = eng::parse_scenario_text(text, "fuzz.txt");
    if (!p.error.empty()) {
        if (p.error.rfind("fuzz.txt line ", 0) != 0) {
            std::fprintf(stderr, "scenario fuzz: an error without its line: %s\n", p.error.c_str());
            std::abort();
        }
        return 0;
    }
    for (const auto& c : p.scenario.commands)
        if (!(c.timeout >= 0 && c.timeout <= 86400) || c.line < 1 || c.name.empty()) {
            std::fprintf(stderr, "scenario fuzz: accepted %s with time-out %g\n", c.name.c_str(),
                         c.timeout);
            std::abort();
        }
    return 0;
}
