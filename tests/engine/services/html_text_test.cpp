/*
 * Turns small HTML snippets into plain text and compares the whole result. Blocks become lines,
 * runs of white space shrink to one space, entities are decoded, and the contents of title, style
 * and script vanish.
 */
#include "engine/services/html_text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(HtmlText, KeepsTheBodysBlocksOneALineWithoutMarkup) {
    const std::pair<const char*, const char*> cases[] = {
        {"<html><head><title>T</title><style>p { x: 1 }</style></head>"
         "<body><h1>Policy</h1>\n<p>One\n  two</p><p>Three</p></body></html>",
         "Policy\nOne two\nThree"},
        {"<p>Tom &amp; Jerry &lt;3 &quot;hi&quot; it&#39;s&nbsp;ok</p>",
         "Tom & Jerry <3 \"hi\" it's ok"},
        {"<ul><li>a</li><li>b <b>bold</b> c</li></ul>", "a\nb bold c"},
        {"<P CLASS=x>Upper</P><BR>next", "Upper\nnext"},
        {"<body><script>alert('<p>')</script><p>safe</p></body>", "safe"},
        {"plain text", "plain text"},
        {"<p>cut off <b", "cut off"},
        {"", ""},
    };
    for (const auto& [html, text] : cases) {
        // Prints the snippet with a failure, since all cases share one check.
        SCOPED_TRACE(html);
        EXPECT_EQ(eng::html_text(html), text);
    }
}

} // namespace
