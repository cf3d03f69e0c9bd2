#pragma once

#include <QFile>
#include <QString>
#include <QTest>

// A stand-in for the product's setup program: a shell script named setup.exe
// that leaves a file named "started" beside itself.
inline constexpr const char* kMarkingSetupScript =
    "#!/bin/sh\necho started > \"$(dirname \"$0\")/started\"\n";

inline QString WriteFakeSetup(const QString& folder, const char* script = kMarkingSetupScript)
{
    const QString path = folder + QStringLiteral("/setup.exe");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(script);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

// The setup program runs detached: give it a few seconds to leave its mark.
inline bool WaitForFile(const QString& path)
{
    for (int i = 0; i < 500 && !QFile::exists(path); ++i)
        QTest::qWait(10);
    return QFile::exists(path);
}
