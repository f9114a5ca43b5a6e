#include "span_pruning.h"

#include <gtest/gtest.h>

namespace sapwick {
namespace {

struct PruneCase {
    const char* element;
    const char* expected;
    int removed;
    std::int64_t openAfter;       // the span start tags left open
    std::int64_t openBefore = 0;  // written into the body before the paragraph
};

void ExpectPruned(const PruneCase* begin, const PruneCase* end) {
    for (const PruneCase* c = begin; c != end; ++c) {
        TagCounters counters;
        std::string element = c->element;
        std::int64_t open = c->openBefore;
        PruneEmptySpans(counters, element, 0, open);
        EXPECT_EQ(element, c->expected) << c->element;
        EXPECT_EQ(counters.tagsAfter, c->removed) << c->element;
        EXPECT_EQ(open, c->openAfter) << c->element;
    }
}

TEST(PruneEmptySpansTest, RemovesSpansWithoutVisibleText) {
    const PruneCase cases[] = {
        {"<p>a<span style='color:red'></span>b</p>", "<p>ab</p>", 1, 0},
        {"<p>a<span style='color:red'>&nbsp;</span>b</p>", "<p>a b</p>", 1, 0},
        {"<p>a<span style='color:red'> </span>b</p>", "<p>a b</p>", 1, 0},
        {"<p><span style='color:red'>x</span></p>", "<p><span style='color:red'>x</span></p>", 0,
         0},
        {"<p><span style='color:red'>&nbsp;&nbsp;</span></p>",
         "<p><span style='color:red'>&nbsp;&nbsp;</span></p>", 0, 0},
        {"<p><span style='a'></span>x<span style='b'></span></p>", "<p>x</p>", 2, 0},
        {"<p><span style='c'><img src=\"a.gif\"></span></p>",
         "<p><span style='c'><img src=\"a.gif\"></span></p>", 0, 0},
        {"<p>a<span style='c'><br></span>b</p>", "<p>a<span style='c'><br></span>b</p>", 0, 0},
        {"<p>no spans</p>", "<p>no spans</p>", 0, 0},
        {"<p><span style='c'>open only</p>", "<p><span style='c'>open only</p>", 0, 1},
        {"<p><span style='c'><span style='d'>x</span>y</p>",
         "<p><span style='c'><span style='d'>x</span>y</p>", 0, 1},
    };
    ExpectPruned(std::begin(cases), std::end(cases));
}

// No closing span without its span: one that comes while no span start tag written before it
// in the body is open would close nothing, and goes. The pairing of the pruning is unchanged.
TEST(PruneEmptySpansTest, AClosingSpanThatClosesNothingGoes) {
    const PruneCase cases[] = {
        // The pruning pairs the outer start tag with the inner closing tag: the outer closing
        // tag was left closing nothing.
        {"<p><span style='color:red'><span style='font-size:14.0pt'></span>x</span></p>",
         "<p>x</p>", 1, 0},
        {"<p>x</span><span style='c'></span>y</p>", "<p>xy</p>", 1, 0},
        {"<p>a</span>b</span></p>", "<p>ab</p>", 0, 0},
        {"<p>a</span x>b</p>", "<p>ab</p>", 0, 0},
        // A span written before the paragraph is open: the closing tag closes it.
        {"<p><span style='color:red'><span style='font-size:14.0pt'></span>x</span></p>",
         "<p>x</span></p>", 1, 0, 1},
        {"<p>a</span>b</span></p>", "<p>a</span>b</p>", 0, 0, 1},
        {"<p>a</span>b</p>", "<p>a</span>b</p>", 0, 1, 2},
        // The count is taken before a kept piece moves up over what went in front of it.
        {"<p><span style='a'></span>x<span style='b'>y</span></p>",
         "<p>x<span style='b'>y</span></p>", 1, 0},
        {"<p>a</span>b<span style='c'>d</span><span style='e'>f</p>",
         "<p>ab<span style='c'>d</span><span style='e'>f</p>", 0, 1},
        // Unchanged: closing tags that close the paragraph's own spans.
        {"<p><span style='c'>x</span>y<span style='d'>z</span></p>",
         "<p><span style='c'>x</span>y<span style='d'>z</span></p>", 0, 0},
    };
    ExpectPruned(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace sapwick
