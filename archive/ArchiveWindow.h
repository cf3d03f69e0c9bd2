#pragma once

#include "archive/ArchivePaths.h"
#include "archive/FolderOperations.h"

#include <QWidget>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;

namespace korvane {

// Caption of the window and title of the application.
inline constexpr const char* kArchiveTitle = "Korvane Data Archive";
inline constexpr const char* kTerminateArchiveQuestion = "Do you wish to terminate archive?";

// The one window of korvane_archive (TForm1): the question box
// GroupBox3 and, after archiving, the result box GroupBox4. Controls carry
// their design names as objectName (Label1, GroupBox3, Label7, Button4,
// Button5, GroupBox4, Label6, Label8, Label9, Button7); Label10 and Label11
// under the question say what Yes and No do.
class ArchiveWindow : public QWidget {
    Q_OBJECT

public:
    explicit ArchiveWindow(ArchivePaths paths, QWidget* parent = nullptr);

    const ArchivePaths& Paths() const { return paths_; }

    // "Yes": archive, empty the data folder, show the result. The data
    // folder is emptied only after everything in it reached the archive.
    void Button4Click();
    // "No": empty the data folder and end.
    void Button5Click();
    // "OK" after archiving: end.
    void Button7Click();

protected:
    // The close box: end after a confirmation.
    void closeEvent(QCloseEvent* event) override;

private:
    // Empties the data folder; false (after a message box) when the trash
    // could not take it or it could not be made again, which stops the
    // command with the question still on the screen.
    bool EmptyDataFolderOrReport();
    void ReportIncompleteArchive(const ArchiveOutcome& outcome);
    // The result box in place of the question.
    void ShowResult();
    void PlaceArchiveFolderLabels();
    void EndProgram();

    ArchivePaths paths_;
    bool endConfirmed_ = false;

    QLabel* label1_ = nullptr;
    QGroupBox* groupBox3_ = nullptr;
    QLabel* label7_ = nullptr;
    QLabel* label10_ = nullptr;
    QLabel* label11_ = nullptr;
    QPushButton* button4_ = nullptr;
    QPushButton* button5_ = nullptr;
    QGroupBox* groupBox4_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* label8_ = nullptr;
    QLabel* label9_ = nullptr;
    QPushButton* button7_ = nullptr;
};

} // namespace korvane
