/*
 * Splits a text by decoding the character at its front, cutting those bytes off and repeating.
 * Malformed input still uses up one byte, so the loop ends. The views point into the caller's
 * text, which must outlive them.
 */
#include "engine/core/utf8.hpp"

namespace eng {
namespace {

/// The well-formed character at the start of `s`, or its first byte as U+FFFD.
Utf8Character first_character(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    const Utf8Character stray{s.substr(0, 1), kReplacementCharacter};
    if (lead < 0x80) return {s.substr(0, 1), lead};
    std::size_t length = 0;
    char32_t code = 0;
    // C0 and C1 could only start overlong forms, so two-byte sequences need no check below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return stray; // a continuation byte, or a lead byte no character has
    }
    if (s.size() < length) return stray;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return stray;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The lead byte alone does not bound the code: F4 90 80 80 gives 0x110000.
    if (overlong || surrogate || code > 0x10FFFF) return stray;
    return {s.substr(0, length), code};
}

} // namespace

std::vector<Utf8Character> utf8_characters(std::string_view text) {
    std::vector<Utf8Character> out;
    while (!text.empty()) {
        out.push_back(first_character(text));
        text.remove_prefix(out.back().bytes.size());
    }
    return out;
}

} // namespace eng
