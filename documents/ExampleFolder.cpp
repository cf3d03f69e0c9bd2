/*
 * Lists an examples folder by reading each .KVF file in name order, keeping only the files that
 * read, each titled by its trimmed stored title or else its base name. It also tests whether a
 * path's own folder is a given folder by comparing canonical paths.
 */
#include "ExampleFolder.h"

#include "ModelFile.h"

#include <QDir>
#include <QFileInfo>

namespace korvane {

std::vector<ExampleModel> ListExampleModels(const QString& folder)
{
    std::vector<ExampleModel> examples;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.KVF")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const ModelReadResult read = ReadModelFile(path.toStdString());
        if (!read.data)
            continue;
        QString title = QString::fromStdString(read.data->title).trimmed();
        if (title.isEmpty())
            title = QFileInfo(name).completeBaseName();
        examples.push_back({path, title});
    }
    return examples;
}

bool LiesInFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString parent = QFileInfo(path).absoluteDir().canonicalPath();
    const QString wanted = QDir(folder).canonicalPath();
    // A folder that does not exist has an empty canonical path, so it never matches.
    return !wanted.isEmpty() && parent == wanted;
}

} // namespace korvane
