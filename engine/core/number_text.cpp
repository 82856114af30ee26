#include "engine/core/number_text.hpp"

#include <cmath>
#include <ios>
#include <locale>
#include <sstream>

namespace eng {

std::optional<double> parse_double(std::string_view text) {
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> std::noskipws >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string shortest_fixed(float v) {
    if (!std::isfinite(v)) return "0";
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed;
    // A float needs at most 149 fractional digits (its smallest subnormal); the first number
    // of digits that reads back as v, correctly rounded, is the shortest and the closest.
    for (int digits = 0; digits <= 150; ++digits) {
        out.str("");
        out.precision(digits);
        out << v;
        const std::string text = out.str();
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        float back = 0;
        if (in >> back && back == v) return text;
    }
    return out.str();
}

} // namespace eng
