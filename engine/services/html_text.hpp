#pragma once
// The readable text of a plain HTML page of our own: its title, headings, paragraphs and list
// items, one a line, without markup (for showing the page in the game).

#include <string>
#include <string_view>

namespace eng {

/// The text of the page's body (the whole page when it has none): each heading, paragraph
/// and list item on a line of its own, the runs of white space in them made single spaces,
/// and the entities &amp; &lt; &gt; &quot; &#39; and &nbsp; written as their characters.
std::string html_text(std::string_view html);

} // namespace eng
