#pragma once

#include "session/Session.h"

#include "analysis/Progress.h"

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace korvane::testing {

// The session's host without a window: it answers questions and file boxes
// from queues the test fills, records every warning and beep, and runs long
// work without showing it.
class TestHost final : public SessionHost {
public:
    void Beep() override { ++beeps; }
    void Warn(const Warning& warning) override { warnings.push_back(warning); }
    void Inform(const Warning& note) override { notes.push_back(note); }
    Answer Ask(const Question& question) override
    {
        questions.push_back(question);
        if (answers.empty())
            return question.withCancel ? Answer::Cancel : Answer::No;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> ChooseFile(const FileChoice& choice) override
    {
        fileChoices.push_back(choice);
        if (choice.titleOnPicture)
            *choice.titleOnPicture = tickTitleOnPicture;
        if (files.empty())
            return std::nullopt;
        const QString file = files.front();
        files.pop_front();
        return file.isEmpty() ? std::nullopt : std::optional<QString>(file);
    }
    void ShowNow() override {}
    void BusyCursor(bool) override {}
    ProgressMonitor& BeginWork(Work) override { return progress; }
    void EndWork(Work) override {}
    // Without a page size the box is cancelled; with one, the page is drawn
    // on a sheet of paper of that size, kept in `printedPages`.
    PrintEnd Print(const PrintRequest& request, const std::function<void(Canvas&, const PageSpec&)>& page) override
    {
        printRequests.push_back(request);
        // The request points into the session's stack: what the box offered
        // is kept by value.
        offeredMapOnWhite.push_back(request.mapOnWhite ? std::optional<bool>(*request.mapOnWhite) : std::nullopt);
        printRequests.back().mapOnWhite = nullptr;
        if (!printOn)
            return PrintEnd::Cancelled;
        if (request.mapOnWhite)
            *request.mapOnWhite = tickMapOnWhite;
        QImage paper(printOn->width, printOn->height, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        Canvas canvas;
        canvas.AttachPainter(&painter);
        page(canvas, *printOn);
        canvas.AttachPainter(nullptr);
        printedPages.push_back(paper);
        return PrintEnd::Printed;
    }
    void PutOnClipboard(QMimeData* data) override { clipboard.reset(data); }
    void ChangedOnItsOwn() override {}
    void CloseWhenIdle() override { closeAsked = true; }

    int beeps = 0;
    std::vector<Warning> warnings;
    std::vector<Warning> notes;
    std::vector<Question> questions;
    std::deque<Answer> answers;
    std::vector<FileChoice> fileChoices;
    std::vector<PrintRequest> printRequests;
    // Per print: the map-on-white choice the box offered, ticked or not;
    // none when it offered none.
    std::vector<std::optional<bool>> offeredMapOnWhite;
    std::optional<PageSpec> printOn;
    std::vector<QImage> printedPages;
    // What the boxes' own choices are ticked as when they are answered.
    bool tickMapOnWhite = false;
    bool tickTitleOnPicture = false;
    std::deque<QString> files; // empty text: the box is cancelled
    std::unique_ptr<QMimeData> clipboard;
    bool closeAsked = false;
    SilentProgress progress;
};

// A session started as the window starts it, on a program folder of its own,
// with a drawing side of 510 at N = 50 (ten pixels a cell), the start-up tip
// closed.
struct SessionUnderTest {
    SessionUnderTest()
    {
        session.ReadSettings();
        WindowMetrics metrics;
        metrics.clientWidth = 800;
        metrics.clientHeight = 510 + 25 + 20;
        metrics.statusBarHeight = 20;
        metrics.toolPanelHeight = 25;
        session.PlaceDrawing(metrics);
        session.Begin(QString());
        if (State().boxes.count(OverlayBox::StartupTip))
            session.CloseStartupTip(true);
    }
    ~SessionUnderTest() { State().history.MarkSaved(State().model); }

    KorvaneState& State() { return session.State(); }
    QString Folder() const { return folder.path() + QLatin1Char('/'); }
    QString Panel(int panel) { return State().status.panels[static_cast<std::size_t>(panel)]; }

    // A click as a user makes it: the pointer arrives, presses and lets go.
    void Click(int x, int y)
    {
        session.MouseMove(x, y, false);
        session.MousePress(x, y);
        session.MouseRelease(x, y);
    }
    // Press, move through in four steps, release.
    void Drag(int x0, int y0, int x1, int y1)
    {
        session.MouseMove(x0, y0, false);
        session.MousePress(x0, y0);
        for (int i = 1; i <= 4; ++i)
            session.MouseMove(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4, true);
        session.MouseRelease(x1, y1);
    }
    // A rectangle kind by its three points, moving between them.
    void Rectangle(EditCommand command, int x0, int y0, int x1, int y1, int x2, int y2)
    {
        session.StartEditCommand(command);
        Click(x0, y0);
        session.MouseMove((x0 + x1) / 2, (y0 + y1) / 2, false);
        Click(x1, y1);
        session.MouseMove((x1 + x2) / 2 + 1, (y1 + y2) / 2 + 1, false);
        Click(x2, y2);
    }
    // A wire at (x, y) carrying `strength` up.
    void Wire(int x, int y, int strength)
    {
        session.StartEditCommand(EditCommand::Wire);
        session.MouseMove(x - 5, y - 5, false);
        Click(x, y);
        session.AcceptStrength(QString::number(strength));
        session.ChooseDirection(false);
    }

    QTemporaryDir folder;
    TestHost host;
    Session session{host, folder.path() + QLatin1Char('/')};
};

} // namespace korvane::testing
