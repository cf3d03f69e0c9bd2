#pragma once

// Runs a korvane_batch command in the test's own process and keeps what it
// printed.

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace korvane::testing {

struct CommandRun {
    int status = 0;
    QString out, err;
};

using BatchCommandFunction = int (*)(const QStringList& args, QTextStream& out, QTextStream& err);

inline CommandRun RunCommand(BatchCommandFunction command, const QStringList& args)
{
    CommandRun r;
    {
        // The streams hand over what they buffered when they close.
        QTextStream out(&r.out), err(&r.err);
        r.status = command(args, out, err);
    }
    return r;
}

} // namespace korvane::testing
