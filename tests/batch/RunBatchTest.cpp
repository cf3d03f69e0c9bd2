#include "batch/BatchCommand.h"

#include "BatchCommandRun.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
int RunBatchList(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return batch::RunBatch(args, out, err);
}
} // namespace

// Bad input is one line on stderr and status 2, whatever the arguments hold;
// the usage goes to stdout only when asked for.
TEST(RunBatch, CommandLinesAreDispatchedOrRefusedOnOneLine)
{
    struct Case {
        QStringList args;
        int status;
        int errLines; // -1: several
        bool out;
    };
    const Case cases[] = {
        {{}, 2, -1, false},
        {{"--help"}, 0, 0, true},
        {{"frobnicate"}, 2, 1, false},
        {{"info\nno-extension"}, 2, 1, false},
        {{"info", "two\nlines.KVF"}, 2, 1, false},
        {{"info", "missing\r\n.KVF"}, 2, 1, false},
    };
    for (const Case& c : cases) {
        const auto r = korvane::testing::RunCommand(RunBatchList, c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.status, c.status) << what;
        if (c.errLines >= 0) {
            EXPECT_EQ(r.err.count('\n'), c.errLines) << what << ": " << r.err.toStdString();
        } else {
            EXPECT_GT(r.err.count('\n'), 1) << what;
        }
        EXPECT_EQ(!r.out.isEmpty(), c.out) << what;
    }
}
