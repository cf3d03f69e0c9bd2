#pragma once

#include "analysis/Progress.h"
#include "display/Canvas.h"
#include "documents/Printing.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QMimeData;

namespace korvane {

// A question the user answers in a box of its own.
struct Question {
    QString objectName; // so that a test can find the box
    QString text;
    bool withCancel = false; // Yes, No and Cancel; otherwise Yes and No
};
enum class Answer { Yes, No, Cancel };

// A warning with an OK button.
struct Warning {
    QString text;
    QString objectName;
    QString details; // the system's words below the text, when there are any
};

// A file the user picks in a file box.
struct FileChoice {
    enum class Purpose { OpenModel, SaveModel, ExportPicture, SavePlotData };
    Purpose purpose = Purpose::OpenModel;
    QString folder;
    QString proposed; // file name to start with, empty for none
    // Export Picture: when given, the box also offers to write the model's
    // title above the picture, ticked as this says, and gives the choice
    // back here.
    bool* titleOnPicture = nullptr;
};

// What a print asks of the print box besides the printer's own choices.
struct PrintRequest {
    // The job's name, which a PDF file keeps as its title.
    QString documentName;
    // When given, the box also offers to print the flux-density map on
    // white, ticked as this says, and gives the choice back here before the
    // first page is drawn.
    bool* mapOnWhite = nullptr;
};

// What the session asks of whoever shows it: the boxes that wait for the
// user, the status of long work, and what only the desktop can do. The
// window implements it; tests implement their own.
class SessionHost {
public:
    virtual ~SessionHost() = default;

    virtual void Beep() = 0;
    virtual void Warn(const Warning& warning) = 0;
    // Something the user should know that is no fault: an information box.
    virtual void Inform(const Warning& note) = 0;
    virtual Answer Ask(const Question& question) = 0;
    virtual std::optional<QString> ChooseFile(const FileChoice& choice) = 0;

    // Shows what the session has changed so far, at once: before long work
    // and before a box waits for the user.
    virtual void ShowNow() = 0;
    // The busy pointer while work that the user waits for runs.
    virtual void BusyCursor(bool on) = 0;

    // Long work: the progress bar of the solver or of the field lines, and
    // whether the user asked to stop. RepaintsOnly work runs to its end.
    enum class Work { Solver, FieldLines };
    virtual ProgressMonitor& BeginWork(Work work) = 0;
    virtual void EndWork(Work work) = 0;

    // The print box and the printer. `page` draws one page; false when no
    // page was printed (the user cancelled, or there is no printer, or the
    // printer failed, which the host has said).
    enum class PrintEnd { Printed, Cancelled, NoPrinter, Failed };
    virtual PrintEnd Print(const PrintRequest& request, const std::function<void(Canvas&, const PageSpec&)>& page) = 0;
    virtual void PutOnClipboard(QMimeData* data) = 0;

    // Called when the session changed on its own, not in answer to a call:
    // a live frame arrived, a deferred solve ran.
    virtual void ChangedOnItsOwn() = 0;
    // The program is to close (a close that arrived during work).
    virtual void CloseWhenIdle() = 0;
};

} // namespace korvane
