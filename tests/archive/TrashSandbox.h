#pragma once

// Points HOME and XDG_DATA_HOME into a temporary folder for the life of a
// test, so that moving to the trash lands in <sandbox>/xdg/Trash and never in
// the real home trash. HOME moves too: Qt uses the home trash only for files
// on the same storage as the home folder, and would otherwise make a trash
// folder at the root of the storage that holds the temporary folder.

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TrashSandbox {
public:
    TrashSandbox()
        : oldHome_(qgetenv("HOME"))
        , oldXdg_(qgetenv("XDG_DATA_HOME"))
        , hadXdg_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        QDir().mkpath(HomeFolder());
        QDir().mkpath(DataHome());
        qputenv("HOME", QFile::encodeName(HomeFolder()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(DataHome()));
    }
    ~TrashSandbox()
    {
        qputenv("HOME", oldHome_);
        if (hadXdg_)
            qputenv("XDG_DATA_HOME", oldXdg_);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    TrashSandbox(const TrashSandbox&) = delete;
    TrashSandbox& operator=(const TrashSandbox&) = delete;

    bool IsActive() const
    {
        return dir_.isValid()
               && QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) == DataHome()
               && QDir::homePath() == HomeFolder()
               && QStorageInfo(dir_.path()) == QStorageInfo(QDir::home());
    }

    // Everything below here may be written by the test.
    QString Root() const { return dir_.path(); }
    QString HomeFolder() const { return dir_.path() + QStringLiteral("/home"); }
    QString DataHome() const { return dir_.path() + QStringLiteral("/xdg"); }
    QString TrashFiles() const { return DataHome() + QStringLiteral("/Trash/files"); }

    // Names of the items in the trash.
    QStringList Trashed() const
    {
        return QDir(TrashFiles()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                            QDir::Name);
    }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    QByteArray oldXdg_;
    bool hadXdg_;
};
