// Preferences files of any bytes: loading never fails on a regular file, a key set after it
// reads back, and a reload gives the same map.

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "scratch_folder.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path folder() {
    static const fs::path dir = [] {
        eng::log::set_echo(false);
        return fuzz::scratch_folder("prefs");
    }();
    return dir;
}

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "prefs fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = folder();
    for (auto& e : fs::directory_iterator(dir))
        fs::remove_all(e.path());
    const std::string path = (dir / "prefs.txt").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    eng::Prefs prefs(path);
    auto loaded = prefs.all();
    for (auto& [key, value] : loaded)
        check(eng::valid_pref_key(key), "a loaded key could not be written back");
    check(eng::parse_prefs(eng::format_prefs(loaded)).values == loaded,
          "the loaded keys do not survive formatting");

    // A key taken from the input's first line: stored, or refused when it could not be read
    // back as itself.
    std::string key(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 24));
    key = key.substr(0, key.find('\n'));
    const int value = static_cast<int>(size) - 1000;
    prefs.set(key, value);
    auto expected = loaded;
    if (eng::valid_pref_key(key)) expected[key] = value;
    check(prefs.all() == expected, "set changed the wrong keys");
    // The counter may already hold anything (the input can name it): the sum is worked out
    // wide and held at the limit.
    const auto held = expected.find("Fuzz.Counter");
    const std::int64_t before = held == expected.end() ? 0 : held->second;
    const int sum = static_cast<int>(std::min<std::int64_t>(before + INT32_MAX, INT32_MAX));
    check(prefs.add("Fuzz.Counter", INT32_MAX) == sum, "add does not saturate");
    expected["Fuzz.Counter"] = sum;

    eng::Prefs again(path);
    check(again.all() == expected, "a reload differs from what was stored");
    return 0;
}
