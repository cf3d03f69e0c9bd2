#pragma once

#include <QDialog>

class QTextBrowser;

namespace korvane {

// The window of the help pages: one page per topic number below the
// program folder's Help folder, with contents, back and forward.
class HelpViewer : public QDialog {
    Q_OBJECT

public:
    HelpViewer(const QString& helpFolder, QWidget* parent);

    // Topic 0 is the contents; an unknown topic opens the contents too.
    void ShowTopic(int topic);

private:
    QString folder_;
    QTextBrowser* browser_ = nullptr;
};

} // namespace korvane
