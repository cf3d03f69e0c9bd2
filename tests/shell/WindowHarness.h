#pragma once

#include "MainWindow.h"

#include <QImage>
#include <QPoint>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QAction;
class QToolButton;

namespace korvane::testing {

// What the temporary program folder holds besides the window's own files,
// and the model the window is started with.
struct WindowSetUp {
    bool withHelp = false;     // the built help pages and tutorial
    bool withExamples = false; // the shipped examples
    QString startupModel;
    // Puts files into the program folder before the window starts.
    std::function<void(const QString&)> prepare;
};

// A window started on its own temporary program folder, shown offscreen.
struct WindowUnderTest {
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> window;

    // `withHelp` copies the built help pages and tutorial into the folder;
    // `prepare` puts files into the folder before the window starts.
    explicit WindowUnderTest(bool withHelp = false, const std::function<void(const QString&)>& prepare = {});
    explicit WindowUnderTest(const WindowSetUp& setUp);
    ~WindowUnderTest();
    // Ends the program as a user would (without unsaved changes) and starts
    // it again on the same folder.
    void Restart();

    MainWindow& operator*() { return *window; }
    MainWindow* operator->() { return window.get(); }
    QString Folder() const { return folder.path() + QLatin1Char('/'); }

    QAction* Item(const char* name) const;
    QToolButton* Button(const char* name) const;
    QWidget* Widget(const char* name) const;
    // A top-level menu counts as enabled when its title in the bar is.
    bool MenuEnabled(const char* name) const;
    // The tool tip a user would see now.
    QString Hint(const char* button) const;

    void Trigger(const char* item);
    void Click(const char* button);
    // A key press as the windowing system delivers it to the window.
    void Press(int key);
    // Closes the start-up tip so that the window is idle.
    void CloseTip();
};

// The drawing area, and the mouse on it as a user moves and presses it.
QWidget* Area(WindowUnderTest& w);
void Move(WindowUnderTest& w, int x, int y);
void Click(WindowUnderTest& w, int x, int y);
// Press, move through in four steps, release.
void Drag(WindowUnderTest& w, QPoint from, QPoint to);

// Answers the next modal dialog: the message box's button, or for a file
// dialog the file name to accept (empty: cancel). The text of the message
// box is stored in `seen` when given.
class ModalAnswer {
public:
    explicit ModalAnswer(QMessageBox::StandardButton button, QString* seen = nullptr);
    // The handler returns false when the modal widget is not the one it is for.
    ModalAnswer(std::function<bool(QWidget*)> handler);
    ~ModalAnswer();
    bool Answered() const { return *answered_; }

private:
    std::shared_ptr<bool> answered_ = std::make_shared<bool>(false);
    class QTimer* timer_ = nullptr;
};

// Answers the next file dialog with `fileName`, or cancels it when empty.
std::function<bool(QWidget*)> AnswerFileDialog(const QString& fileName);

// Answers the next print dialog by printing `copies` copies to the PDF file
// `pdf`, or cancels it when `pdf` is empty.
std::function<bool(QWidget*)> AnswerPrintDialog(const QString& pdf, int copies = 1);

// Pages in a PDF file; -1 when it cannot be read.
int PdfPages(const QString& pdf);

// Opens `path` through File > Open, as a user picking it in the dialog would.
void OpenThroughDialog(WindowUnderTest& w, const QString& path);

// Writes a model with a coil and a magnet, drawn at drawing side `side` on an
// N × N mesh and solved, to `path` (a .KVF name). `solved` false saves it
// without a field.
void WriteSampleModel(const QString& path, int N, int side, bool solved = true);

// WriteSampleModel under `fileName` in the window's folder, then opened
// through File > Open; the model's full path.
QString OpenSampleModel(WindowUnderTest& w, const QString& fileName, int N, int side, bool solved = true);

// The warning of a file that cannot be opened or saved under its name.
inline const QString kFileError = QStringLiteral("A file error has been detected. Please select another file.");

// The picture `korvane_batch render` draws for `model` at drawing side `side`
// with the extra options given; a null image when the tool failed.
QImage BatchRender(const QString& model, int side, const QStringList& options = {});

// How the field of a model is expected to be shown.
struct ExpectedView {
    bool map = false;
    MapScale scale = MapScale::Colour;
    bool log = false;
    int filterPosition = 0;
    bool plusLines = false;
    int density = 0; // 0: the model's own
};

// The picture the window should show for `model` opened at drawing side
// `side`, built step by step from the renderers rather than through the
// pipeline the window uses.
QImage ExpectedPicture(const QString& model, int side, const ExpectedView& view = {});

// Pixels that differ between two pictures of the same size (all of them when
// the sizes differ).
int DifferentPixels(const QImage& a, const QImage& b);

} // namespace korvane::testing
