/*
 * Checks that spans showing nothing are cut out of a paragraph's text in place, and that the
 * counters record how many went. A span holding one blank or one &nbsp; leaves a single blank
 * behind, so the words around it stay apart.
 */
#include "span_pruning.h"

#include <gtest/gtest.h>

namespace sapwick {
namespace {

TEST(PruneEmptySpansTest, RemovesSpansWithoutVisibleText) {
    struct Case {
        const char* element;
        const char* expected;
        int removed;
    };
    // Two &nbsp;, a picture or a line break count as content and keep the span, and a span that is
    // never closed is left alone.
    const Case cases[] = {
        {"<p>a<span style='color:red'></span>b</p>", "<p>ab</p>", 1},
        {"<p>a<span style='color:red'>&nbsp;</span>b</p>", "<p>a b</p>", 1},
        {"<p>a<span style='color:red'> </span>b</p>", "<p>a b</p>", 1},
        {"<p><span style='color:red'>x</span></p>", "<p><span style='color:red'>x</span></p>", 0},
        {"<p><span style='color:red'>&nbsp;&nbsp;</span></p>",
         "<p><span style='color:red'>&nbsp;&nbsp;</span></p>", 0},
        {"<p><span style='color:red'><span style='font-size:14.0pt'></span>x</span></p>",
         "<p>x</span></p>", 1},
        {"<p><span style='a'></span>x<span style='b'></span></p>", "<p>x</p>", 2},
        {"<p>x</span><span style='c'></span>y</p>", "<p>x</span>y</p>", 1},
        {"<p><span style='c'><img src=\"a.gif\"></span></p>",
         "<p><span style='c'><img src=\"a.gif\"></span></p>", 0},
        {"<p>a<span style='c'><br></span>b</p>", "<p>a<span style='c'><br></span>b</p>", 0},
        {"<p>no spans</p>", "<p>no spans</p>", 0},
        {"<p><span style='c'>open only</p>", "<p><span style='c'>open only</p>", 0},
    };
    for (const Case& c : cases) {
        // New counters for each row, so tagsAfter holds the removals of that row alone.
        TagCounters counters;
        std::string element = c.element;
        PruneEmptySpans(counters, element);
        EXPECT_EQ(element, c.expected) << c.element;
        EXPECT_EQ(counters.tagsAfter, c.removed) << c.element;
    }
}

}  // namespace
}  // namespace sapwick
