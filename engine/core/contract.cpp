#include "engine/core/contract.hpp"

#include <charconv>
#include <stdexcept>

namespace eng {
namespace {

/// The pattern with each '#' replaced by the number of `numbers` in its place.
std::string spelled(std::string_view pattern, const std::vector<int>& numbers) {
    std::string out;
    std::size_t next = 0;
    for (char c : pattern)
        if (c == '#')
            out += std::to_string(numbers.at(next++));
        else
            out += c;
    return out;
}

/// Reads a number at the start of `text` as names write it (no sign, no leading zero);
/// returns how many characters it took, 0 when there is none.
std::size_t read_number(std::string_view text, int& n) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
    if (text[0] == '0' && text.size() > 1 && text[1] >= '0' && text[1] <= '9') return 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() ? static_cast<std::size_t>(end - text.data()) : 0;
}

/// Whether `name` spells `pattern` with numbers in range, from the '#' numbered `index` on.
bool matches_from(std::string_view pattern, std::string_view name,
                  const std::vector<std::pair<int, int>>& numbers, std::size_t index) {
    const std::size_t hash = pattern.find('#');
    if (hash == std::string_view::npos) return pattern == name;
    if (name.substr(0, hash) != pattern.substr(0, hash)) return false;
    name.remove_prefix(hash);
    // A series' numbers are short; a number followed by more digits is tried at every
    // length, so that "Rock1" + "2Piece" is not mistaken for rock 12.
    for (std::size_t length = 1; length <= name.size(); ++length) {
        int n = 0;
        if (read_number(name.substr(0, length), n) != length) break;
        const auto [first, last] = numbers.at(index);
        if (n >= first && n <= last &&
            matches_from(pattern.substr(hash + 1), name.substr(length), numbers, index + 1))
            return true;
    }
    return false;
}

void check_pattern(const Reach& r) {
    std::size_t hashes = 0;
    for (char c : r.pattern)
        hashes += c == '#';
    if (hashes != r.numbers.size())
        throw std::logic_error("series \"" + r.pattern + "\": one range of numbers for each '#'");
}

} // namespace

std::vector<std::string> Reach::names() const {
    check_pattern(*this);
    std::vector<std::string> out;
    std::vector<int> at;
    for (auto [first, last] : numbers) {
        if (first > last) return out;
        at.push_back(first);
    }
    while (true) {
        out.push_back(spelled(pattern, at));
        std::size_t i = at.size();
        while (i > 0 && at[i - 1] == numbers[i - 1].second) {
            at[i - 1] = numbers[i - 1].first;
            --i;
        }
        if (i == 0) return out;
        ++at[i - 1];
    }
}

bool Reach::matches(std::string_view name) const {
    check_pattern(*this);
    return matches_from(pattern, name, numbers, 0);
}

std::vector<std::string> Reach::names_past_end() const {
    check_pattern(*this);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::vector<int> at;
        for (auto [first, last] : numbers)
            at.push_back(first);
        at[i] = numbers[i].second + 1;
        out.push_back(spelled(pattern, at));
    }
    return out;
}

} // namespace eng
