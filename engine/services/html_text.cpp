/*
 * Turns an HTML page into plain lines in one pass over its body, without building a tree. Tags are
 * dropped or end the current line, white space is held back until a word follows it, and other
 * characters are copied, with a few entities decoded. The helpers find the body, read tag names
 * and jump over elements whose content is not for reading.
 */
#include "engine/services/html_text.hpp"

#include <array>
#include <utility>

namespace eng {
namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

/// The tag's name in lower case, without a leading '/'.
std::string tag_name(std::string_view tag) {
    std::size_t i = tag.starts_with('/') ? 1 : 0;
    std::string name;
    // Stops at a slash too, so "br/" and "br" both give "br".
    for (; i < tag.size() && !is_space(tag[i]) && tag[i] != '/' && tag[i] != '>'; ++i)
        name += static_cast<char>(tag[i] >= 'A' && tag[i] <= 'Z' ? tag[i] - 'A' + 'a' : tag[i]);
    return name;
}

bool ends_a_line(const std::string& name) {
    static const std::array<std::string_view, 11> blocks{"p",  "h1", "h2", "h3",  "h4",   "li",
                                                         "br", "ul", "ol", "div", "title"};
    for (std::string_view b : blocks)
        if (name == b) return true;
    return false;
}

/// Skips what lies between <name ...> and </name>.
std::size_t past_element(std::string_view html, std::size_t from, const std::string& name) {
    // An element that is never closed swallows the rest of the page.
    const std::size_t end = html.find("</" + name, from);
    if (end == std::string_view::npos) return html.size();
    const std::size_t close = html.find('>', end);
    return close == std::string_view::npos ? html.size() : close + 1;
}

// Without a body tag the whole page is used; a missing end tag takes the text to the end, and a
// body tag that lacks its '>' gives nothing.
std::string_view body_of(std::string_view html) {
    const std::size_t open = html.find("<body");
    if (open == std::string_view::npos) return html;
    const std::size_t start = html.find('>', open);
    if (start == std::string_view::npos) return {};
    const std::size_t end = html.find("</body", start);
    return html.substr(start + 1,
                       end == std::string_view::npos ? std::string_view::npos : end - start - 1);
}

} // namespace

std::string html_text(std::string_view page) {
    static const std::array<std::pair<std::string_view, std::string_view>, 6> entities{
        {{"&amp;", "&"},
         {"&lt;", "<"},
         {"&gt;", ">"},
         {"&quot;", "\""},
         {"&#39;", "'"},
         {"&nbsp;", " "}}};
    const std::string_view html = body_of(page);
    std::string out;
    bool space = false; // a space is owed before the next word of the line
    // Opening and closing tags both come here, so a line break is added only after text: "</p><p>"
    // ends one line and leaves no empty one.
    auto end_line = [&] {
        space = false;
        if (!out.empty() && out.back() != '\n') out += '\n';
    };
    for (std::size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t close = html.find('>', i);
            // A '<' with no '>' after it ends the text; what was gathered so far is kept.
            if (close == std::string_view::npos) break;
            const std::string name = tag_name(html.substr(i + 1, close - i - 1));
            const bool closing = html[i + 1] == '/';
            i = close + 1;
            if (!closing && (name == "script" || name == "style" || name == "head"))
                i = past_element(html, i, name);
            else if (ends_a_line(name))
                end_line();
            continue;
        }
        if (is_space(c)) {
            // Only noted here, not written, so white space at the start or end of a line vanishes
            // and a run of it becomes one space.
            space = !out.empty() && out.back() != '\n';
            ++i;
            continue;
        }
        if (space) out += ' ';
        space = false;
        bool replaced = false;
        // The index moves past the whole entity, so its result is not decoded again: "&amp;lt;"
        // gives "&lt;". An unlisted entity is copied as it stands.
        if (c == '&')
            for (const auto& [entity, text] : entities)
                if (html.substr(i).starts_with(entity)) {
                    out += text;
                    i += entity.size();
                    replaced = true;
                    break;
                }
        if (!replaced) out += html[i++];
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

} // namespace eng
