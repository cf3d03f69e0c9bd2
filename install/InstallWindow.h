#pragma once

#include "install/SetupLauncher.h"

#include <QString>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace korvane {

// Caption of the window and title of the application.
inline constexpr const char* kInstallTitle = "Install - Korvane";
inline constexpr const char* kTerminateInstallQuestion = "Do you wish to terminate installation?";

// The one window of Install (TForm1): the licence agreement over
// a background picture, the question, and the accept and decline buttons.
// Controls carry their design names as objectName (Panel1, GIFImage1, Memo1,
// Label1, Label2, Button1, Button2).
class InstallWindow : public QWidget {
    Q_OBJECT

public:
    // Starts the file at the path it is given; false when it could not.
    using Launcher = std::function<bool(const QString&)>;

    // programFolder ends with a separator; setup.exe is looked for there.
    explicit InstallWindow(QString programFolder, Launcher launcher = StartSetupProgram,
                           QWidget* parent = nullptr);

    // "I accept the license conditons": start setup.exe and end without
    // waiting for it; a setup program that could not be started is reported
    // first.
    void Button1Click();
    // "I don't accept": end after a confirmation.
    void Button2Click();

protected:
    // The close box: end after a confirmation.
    void closeEvent(QCloseEvent* event) override;

private:
    bool ConfirmTermination();
    void EndProgram();

    QString programFolder_;
    Launcher launcher_;
    bool endConfirmed_ = false;

    QFrame* panel1_ = nullptr;
    QLabel* gifImage1_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
};

} // namespace korvane
