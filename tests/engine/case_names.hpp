#pragma once
// Names for the cases of parameterised tests. Without one, GoogleTest names a case by its
// index, and ctest by the bytes of its value, which hold addresses and so change from build
// to build and run to run; ctest's names are made from these.

#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>

namespace test {

/// `text` as a test name: letters and digits kept, a minus before a digit written "minus", a
/// point between digits "_", an apostrophe dropped, every other run of characters one "_";
/// "empty" for none.
inline std::string identifier(std::string_view text) {
    auto digit = [&](std::size_t i) { return i < text.size() && std::isdigit(text[i]) != 0; };
    std::string out;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::string piece;
        if (c == '\'') continue; // "view's" reads "views"
        if (std::isalnum(c))
            piece = std::string(1, static_cast<char>(c));
        else if (c == '-' && digit(i + 1))
            piece = "minus";
        else if (c == '.' && i > 0 && digit(i - 1) && digit(i + 1))
            piece = "_";
        if (piece.empty()) {
            gap = true;
            continue;
        }
        if (gap && !out.empty() && piece != "_") out += '_';
        gap = false;
        out += piece;
    }
    return out.empty() ? "empty" : out;
}

/// A number as it reads: whole numbers without a point, others in the shortest usual form.
inline std::string number(double v) {
    std::ostringstream out;
    if (std::abs(v) < 1e15 && v == std::trunc(v))
        out << static_cast<long long>(v);
    else
        out << v;
    return out.str();
}

/// A frame rate: "30fps".
inline std::string fps_name(const ::testing::TestParamInfo<int>& info) {
    return std::to_string(info.param) + "fps";
}

/// Names each case by one of its members: `test::ByField<&Case::name>{}`.
template <auto Member>
struct ByField {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return identifier(info.param.*Member);
    }
};

} // namespace test
