#include "documents/SvgCompaction.h"

#include <gtest/gtest.h>

using namespace korvane;

// Relative steps name the points the absolute ones named; a path that is
// not all whole numbers, and everything outside path data, stays as it was.
TEST(SvgCompaction, PathsInRelativeStepsNameTheSamePoints)
{
    struct Case {
        const char* svg;
        const char* compact;
    };
    const Case cases[] = {
        {R"(<path d="M637,5494 L638,5494 L640,5496"/>)", R"(<path d="M637,5494h1l2,2"/>)"},
        {R"(<path d="M10,10 L10,4 L3,4"/>)", R"(<path d="M10,10v-6h-7"/>)"},
        {R"(<path d="M0,0 L1,0 M5,5 L5,6"/>)", R"(<path d="M0,0h1m4,5v1"/>)"},
        {R"(<path d="M1,1 C2,2 3,3 4,1 L4,1"/>)", R"(<path d="M1,1c1,1 2,2 3,0l0,0"/>)"},
        {R"(<path d="M0.5,0 L1,1"/>)", R"(<path d="M0.5,0 L1,1"/>)"},
        {R"(<path d="L1,1"/>)", R"(<path d="L1,1"/>)"},
        {R"(<path d="M1,1 C2,2 3,3"/>)", R"(<path d="M1,1 C2,2 3,3"/>)"},
        {R"(<text x="1" y="2"> d="M0,0 L1,0</text>)", R"(<text x="1" y="2"> d="M0,0 L1,0</text>)"},
        {R"(<title>a d="M0,0 L1,0" b</title><path d="M0,0 L0,1"/>)", R"(<title>a d="M0,0 L1,0" b</title><path d="M0,0v1"/>)"},
        {R"(<g><path d="M-3,-4 L-3,-2"/><rect x="0"/><path d="M7,7 L9,7"/></g>)",
         R"(<g><path d="M-3,-4v2"/><rect x="0"/><path d="M7,7h2"/></g>)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompactSvgPaths(QByteArray(c.svg)), QByteArray(c.compact)) << c.svg;
}
