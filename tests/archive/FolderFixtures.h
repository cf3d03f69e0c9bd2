#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QDirIterator>

// Writes content to path, creating missing folders.
inline bool WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size();
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Every file and folder below folder, as sorted relative paths.
inline QStringList Tree(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// A small Data folder as the simulator leaves it: a model trio at the top
// and models in nested folders.
inline void FillDataFolder(const QString& data)
{
    WriteFile(data + QStringLiteral("/motor.KVF"), QByteArray("motor model"));
    WriteFile(data + QStringLiteral("/motor.FL2"), QByteArray("motor settings"));
    WriteFile(data + QStringLiteral("/motor.TLE"), QByteArray("Motor\n"));
    WriteFile(data + QStringLiteral("/class 3/coil.KVF"), QByteArray("coil model"));
    WriteFile(data + QStringLiteral("/class 3/week 2/magnet.KVF"), QByteArray("magnet model"));
}

// Every file below folder with its content, to show a tree left untouched.
inline QStringList TreeWithContents(const QString& folder)
{
    QStringList entries;
    for (const QString& entry : Tree(folder)) {
        const QString path = folder + QLatin1Char('/') + entry;
        entries << (QFileInfo(path).isDir() ? entry
                                            : entry + QLatin1Char('=')
                                                  + QString::fromUtf8(ReadFile(path)));
    }
    return entries;
}
