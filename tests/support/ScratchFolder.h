#pragma once

#include <QDir>
#include <QString>

namespace korvane::testing {

// A template for a QTemporaryDir in memory where the machine has a tmpfs:
// for tests that lay out thousands of files.
inline QString InMemoryFolderTemplate()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/korvane-test-XXXXXX")
                                                     : QDir::tempPath() + QStringLiteral("/korvane-test-XXXXXX");
}

} // namespace korvane::testing
