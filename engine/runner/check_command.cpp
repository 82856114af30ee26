/*
 * Checks the scene files one after another and goes on past a faulty one, so that a single run
 * reports the faults of them all before the summary.
 */
#include "engine/runner/check_command.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_check.hpp"

#include <iostream>

namespace eng {

int run_check_command(Engine& engine, const std::string& program) {
    std::string error;
    const auto files = scene_file_list(engine.assets(), error);
    if (!error.empty()) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }
    // Both totals feed the summary: three files with 2, 0 and 3 faults give "5 faults in 2 of 3
    // scene files", as the comparison below adds one for each faulty file.
    std::size_t faults = 0, faulty_files = 0;
    for (const auto& file : files) {
        const std::vector<std::string> found = engine.check_scene_contracts(file.string());
        for (const std::string& fault : found)
            std::cerr << program << ": " << fault << "\n";
        faults += found.size();
        faulty_files += !found.empty();
    }
    if (faults > 0) {
        std::cerr << program << ": " << faults << (faults == 1 ? " fault" : " faults") << " in "
                  << faulty_files << " of " << files.size() << " scene files\n";
        return 1;
    }
    std::cout << program << ": " << files.size()
              << " scene files hold their scripts' contracts and bindings\n";
    return 0;
}

} // namespace eng
