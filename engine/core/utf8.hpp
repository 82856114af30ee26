#pragma once
// Texts are UTF-8: what walks through one character by character takes whole characters.

#include <string_view>
#include <vector>

namespace eng {

/// One character of a UTF-8 text: its bytes and its code point. A byte that starts no
/// well-formed character (a stray continuation byte, a sequence cut short, an overlong form,
/// a surrogate, a code point past U+10FFFF) is a character of its own, U+FFFD.
struct Utf8Character {
    std::string_view bytes;
    char32_t code = 0;
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// The characters of `text` in order; their bytes together are `text` again.
std::vector<Utf8Character> utf8_characters(std::string_view text);

} // namespace eng
