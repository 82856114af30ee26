// Command lines of any bytes (arguments split at NUL): parsing ends with options in range or
// with a message.

#include "engine/runner/options.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Starts with one empty argument, so back() is valid from the first byte. The bytes a, NUL, b
    // give two arguments, and a trailing NUL leaves an empty last one.
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    eng::ParsedOptions p = eng::parse_options(args);
    // Refusing the input with a message is a valid outcome; only accepted options must be in
    // range.
    if (!p.error.empty()) return 0;
    const eng::Options& o = p.options;
    bool ok = o.fps >= 1 && o.fps <= 1000 && o.scene >= 0 && o.scene <= eng::kMaxSceneIndex &&
              (o.ads == "fill" || o.ads == "nofill" || o.ads == "slow");
    if (o.max_seconds)
        ok = ok && std::isfinite(*o.max_seconds) && *o.max_seconds >= 0 &&
             *o.max_seconds <= eng::kMaxRunSeconds;
    if (!ok) {
        std::fprintf(stderr, "options fuzz: accepted options out of range\n");
        // Aborting makes the fuzzer report this input as a crash.
        std::abort();
    }
    return 0;
}
