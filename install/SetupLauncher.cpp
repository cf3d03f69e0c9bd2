#include "install/SetupLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace korvane {

QString SetupProgramPath(const QString& programFolder)
{
    return programFolder + QLatin1String(kSetupProgramName);
}

QString InstallProgramFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool StartSetupProgram(const QString& path)
{
    const QFileInfo info(path);
    // A missing file is not handed to the desktop's opener, which would
    // show an error of its own beside Install's warning.
    if (!info.isFile())
        return false;
    if (info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), {});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

} // namespace korvane
