#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

#include <unistd.h>

namespace korvane::testing {

// Makes a folder one that cannot be written to, for as long as the object
// lives. Permission bits stop an ordinary user; the superuser is stopped
// only by the immutable attribute, where the file system has it. Active()
// says whether it worked, so a test can skip where it cannot.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder) : folder_(std::move(folder))
    {
        if (geteuid() != 0) {
            permissions_ = QFile::permissions(folder_);
            QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        } else {
            immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_}) == 0;
        }
        QTemporaryFile probe(folder_ + QStringLiteral("/probe-XXXXXX"));
        active_ = !probe.open();
    }
    ~ReadOnlyFolder()
    {
        if (immutable_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
        else if (permissions_)
            QFile::setPermissions(folder_, permissions_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Active() const { return active_; }

private:
    QString folder_;
    QFile::Permissions permissions_;
    bool immutable_ = false;
    bool active_ = false;
};

} // namespace korvane::testing
