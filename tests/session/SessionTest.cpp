#include "SessionHarness.h"

#include "session/HelpTexts.h"
#include "session/LiveFieldWorker.h"

#include "display/DataLabels.h"
#include "display/DrawingSurface.h"
#include "documents/ModelDocument.h"

#include "FolderPermissions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace korvane;
using namespace korvane::testing;

namespace {

void SetUpAndRun(SessionUnderTest& s)
{
    s.session.SetUpAndRun();
    ASSERT_TRUE(FieldShown(s.State().model));
}

} // namespace

// Every change of the model is one step of the history, named for the Undo
// item, and Undo gives back exactly what the step changed.
TEST(OneDoor, EveryChangeIsOneNamedStepOfTheHistory)
{
    SessionUnderTest s;
    s.Rectangle(EditCommand::Coil, 100, 100, 200, 100, 200, 250);
    s.session.AcceptPermeability(QStringLiteral("50"));
    s.session.AcceptStrength(QStringLiteral("5"));
    s.Wire(350, 120, 7);
    s.session.OpenTitleBox();
    s.session.AcceptTitle(QStringLiteral("Two sources"));
    s.session.OpenExternalFieldBox();
    s.session.AcceptExternalField(QStringLiteral("20"), 1, 0);
    s.session.StartEditCommand(EditCommand::Move);
    s.Drag(350, 120, 400, 300);

    const char* steps[] = {"Move", "External Field", "Title", "Add Wire", "Add Coil"};
    for (const char* step : steps) {
        EXPECT_EQ(s.State().history.UndoName(), step);
        s.session.Undo();
    }
    EXPECT_FALSE(s.State().history.CanUndo());
    EXPECT_EQ(s.State().model.tables[ObjectKind::Coil].count, 0);
    EXPECT_EQ(s.State().model.tables[ObjectKind::Wire].count, 0);
    EXPECT_TRUE(s.State().model.document.title.empty());
    EXPECT_FALSE(IsModelChanged(s.State()));
    for (const char* step : {"Add Coil", "Add Wire", "Title", "External Field", "Move"}) {
        s.session.Redo();
        EXPECT_EQ(s.State().history.UndoName(), step);
    }
    EXPECT_EQ(s.State().model.tables[ObjectKind::Wire].values[0], 401.0f); // moved, one pixel past the release
}

// Run is offered by a set-up and by nothing else, and any command that takes
// the window withdraws it: derived, never set by hand.
TEST(RunAvailability, FollowsTheSetUpUntilACommandTakesTheWindow)
{
    SessionUnderTest s;
    s.Wire(255, 255, 5);
    s.session.TakeChanges();
    EXPECT_FALSE(s.State().commands.runAvailable);
    s.session.SetUpMesh();
    s.session.TakeChanges();
    EXPECT_TRUE(s.State().commands.runAvailable);
    s.session.OpenTitleBox();
    s.session.CancelTitle();
    s.session.TakeChanges();
    EXPECT_FALSE(s.State().commands.runAvailable);

    s.session.SetUpMesh();
    s.session.ChooseMeshSize(100); // the grids are new: nothing to run
    s.session.TakeChanges();
    EXPECT_FALSE(s.State().commands.runAvailable);
}

// The analysis of a field is worked out when the field arrives; drawing the
// picture again reads it and changes nothing of it.
TEST(FieldAnalysis, ArrivesWithTheRunAndRedrawsOnlyReadIt)
{
    SessionUnderTest s;
    s.Wire(255, 255, 5);
    SetUpAndRun(s);
    const auto field = s.State().model.field;
    const Grid strength = field->fieldStrength;
    s.session.ClearGuidelines(); // a full redraw
    s.session.ToggleShowData();
    s.session.ToggleShowData();
    EXPECT_EQ(s.State().model.field, field);
    EXPECT_EQ(s.State().model.field->fieldStrength, strength);
    // Another choice of how the field is worked out makes another analysis.
    s.session.ChooseLineDensity(kHighLineDensity);
    EXPECT_NE(s.State().model.field, field);
    EXPECT_EQ(s.State().model.field->levels.size(), 41u);
}

// A calibration the user set by a click stays until the next run, whatever
// is redrawn meanwhile.
TEST(Meter, ACalibrationTheUserSetStaysUntilTheNextRun)
{
    SessionUnderTest s;
    s.Wire(255, 255, 5);
    SetUpAndRun(s);
    s.session.ToggleMeter();
    const float defaultFactor = s.State().meter.factor;
    s.session.SetCalibrationText(QStringLiteral("777"));
    s.Click(305, 255); // five cells from the wire
    const float chosen = s.State().meter.factor;
    ASSERT_NE(chosen, defaultFactor);
    s.session.ClearGuidelines();
    EXPECT_EQ(s.State().meter.factor, chosen);
    s.session.ToggleFieldView();
    s.session.ToggleFieldView();
    EXPECT_EQ(s.State().meter.factor, chosen);
    s.session.SetCalibrationText(QStringLiteral("1000"));
    SetUpAndRun(s);
    EXPECT_EQ(s.State().meter.factor, defaultFactor);
}

// The field left on the drawing after an edit is marked as the old model's
// until the next run; an undo hides it, as it does any field.
TEST(FieldOutOfDate, IsSaidFromTheEditUntilTheNextRun)
{
    SessionUnderTest s;
    s.Wire(255, 255, 5);
    SetUpAndRun(s);
    EXPECT_NE(s.Panel(4), kFieldOutOfDate);
    s.Wire(355, 255, 5);
    ASSERT_TRUE(FieldShown(s.State().model));
    EXPECT_EQ(s.Panel(4), kFieldOutOfDate);
    // A command in progress has the panel for its escape hint.
    s.session.StartEditCommand(EditCommand::Wire);
    EXPECT_EQ(s.Panel(4), QStringLiteral("Press Escape key to exit"));
    s.session.KeyPressed(true);
    SetUpAndRun(s);
    EXPECT_NE(s.Panel(4), kFieldOutOfDate);
    // Whatever takes the old field off the drawing takes the note with it.
    s.Wire(155, 255, 5);
    EXPECT_EQ(s.Panel(4), kFieldOutOfDate);
    s.session.Undo();
    EXPECT_FALSE(FieldShown(s.State().model));
    EXPECT_NE(s.Panel(4), kFieldOutOfDate);
}

// With Show Data on, the labels follow a selection click: the chosen object
// is labelled red, the one it left green again.
TEST(ShowData, LabelsFollowTheSelectionClick)
{
    SessionUnderTest s;
    s.Wire(150, 255, 5);
    s.Wire(350, 255, 5);
    s.session.ToggleShowData();
    s.Click(150, 255); // the first wire
    ASSERT_TRUE(s.State().model.selection.selected);
    ASSERT_EQ(s.State().model.selection.index, 0);
    const ModelState& model = s.State().model;
    DrawingSurface expected;
    CreateDrawingSurface(expected, model.geometry);
    expected.area.Image() = s.State().surface.area.Image().copy();
    DrawDataLabels(ScreenTarget(expected, model.geometry), model.tables, model.selection);
    // Drawn once more with the same selection, the labels change no pixel.
    EXPECT_EQ(expected.area.Image(), s.State().surface.area.Image());
}

// The plot line is the meter's tool: a drag plots, a release off the mesh is
// refused with a message, a click on one node calibrates there.
TEST(PlotLine, DragPlotsAndAReleaseOffTheMeshIsRefused)
{
    SessionUnderTest s;
    s.Wire(255, 255, 5);
    SetUpAndRun(s);
    s.session.ToggleMeter();
    s.Drag(105, 255, 205, 255);
    EXPECT_TRUE(s.State().meter.plotShown);
    EXPECT_EQ(s.State().meter.samples.size(), 12u); // columns 10 to 20 and one beyond
    EXPECT_EQ(s.State().commands.mode, WindowMode::Busy);
    s.session.EndPlot();
    EXPECT_FALSE(s.State().meter.plotShown);
    EXPECT_EQ(s.State().commands.mode, WindowMode::Idle);

    s.Drag(105, 255, 105, 600);
    EXPECT_FALSE(s.State().meter.plotShown);
    ASSERT_EQ(s.host.warnings.size(), 1u);
    EXPECT_EQ(s.host.warnings[0].text, QStringLiteral("Please draw another plot line within the mesh area."));
}

// The save-changes question guards New: Cancel keeps the model, No drops it,
// Yes saves it under the name the file box gives.
TEST(Files, NewAsksBeforeDroppingChanges)
{
    SessionUnderTest s;
    s.Wire(255, 255, 5);
    s.session.NewModel();
    ASSERT_EQ(s.host.questions.size(), 1u);
    EXPECT_EQ(s.host.questions[0].objectName, QStringLiteral("SaveChangesPrompt"));
    EXPECT_EQ(s.State().model.tables[ObjectKind::Wire].count, 3);

    const QString path = s.Folder() + QStringLiteral("kept.KVF");
    s.host.answers.push_back(Answer::Yes);
    s.host.files.push_back(path);
    s.session.NewModel();
    EXPECT_EQ(s.State().model.tables[ObjectKind::Wire].count, 0);
    ModelState reread;
    ASSERT_TRUE(ReadModel(path.toStdString(), reread).ok);
    EXPECT_EQ(reread.tables[ObjectKind::Wire].count, 3);
    EXPECT_EQ(s.State().caption, QStringLiteral("Korvane [UNTITLED]"));
}

TEST(Files, AFileThatDoesNotReadKeepsTheModelThatWasOpen)
{
    SessionUnderTest s;
    s.Wire(255, 255, 5);
    s.State().history.MarkSaved(s.State().model);
    const QString broken = s.Folder() + QStringLiteral("broken.KVF");
    QFile(broken).open(QIODevice::WriteOnly);
    s.session.OpenModelFile(broken);
    ASSERT_EQ(s.host.warnings.size(), 1u);
    EXPECT_EQ(s.host.warnings[0].objectName, QStringLiteral("FileErrorBox"));
    EXPECT_EQ(s.State().model.tables[ObjectKind::Wire].count, 3);
}

// Escape abandons a command half-way and leaves the model as the tables
// hold it.
TEST(Escape, AbandonsAConstructionAndRedrawsTheModel)
{
    SessionUnderTest s;
    const QImage before = s.State().surface.area.Image().copy();
    s.session.StartEditCommand(EditCommand::Magnet);
    s.Click(100, 100);
    s.session.MouseMove(150, 100, false);
    s.Click(200, 100);
    s.session.MouseMove(200, 140, false);
    s.session.KeyPressed(true);
    EXPECT_FALSE(s.State().editing.edit.active);
    EXPECT_EQ(s.State().commands.mode, WindowMode::Idle);
    EXPECT_EQ(s.State().model.tables[ObjectKind::Magnet].count, 0);
    EXPECT_EQ(s.State().surface.area.Image(), before);
}

// The performance tip of a set-up names the slow methods at the sizes where
// they are slow, and nothing for the normal method.
TEST(OnLineHelp, SolverAdviceDependsOnTheMeshSize)
{
    SessionUnderTest s;
    s.session.ToggleOnLineHelp();
    s.State().analysis.method = SolverMethod::Gaussian;
    s.session.ChooseMeshSize(300);
    s.session.SetUpMesh();
    EXPECT_EQ(s.State().status.help[1], HelpTextsFor(24, false)[1]);
    s.session.ChooseMeshSize(80);
    s.session.SetUpMesh();
    const std::array<QString, 4> blank{" ", " ", " ", " "};
    EXPECT_EQ(s.State().status.help, blank);
    s.State().analysis.method = SolverMethod::ConjugateGradientNormal;
    s.session.ChooseMeshSize(300);
    s.session.SetUpMesh();
    EXPECT_EQ(s.State().status.help, blank);
}

// While the hand keeps moving, a frame that has started is finished and
// shown; the positions that came meanwhile give way to the newest.
TEST(LiveFieldWorker, AStartedFrameFinishesAndTheNewestPositionIsNext)
{
    LiveFieldWorker worker;
    std::vector<quint64> delivered;
    QObject::connect(&worker, &LiveFieldWorker::FrameReady,
                     [&delivered](quint64 generation, const QImage&) { delivered.push_back(generation); });
    ModelState model;
    InitialiseModelState(model, 300, 606);
    const std::array<float, 3> wire{300.5f, 300.5f, 5};
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::Wire, wire));
    auto request = [&](float x) {
        LiveFrameRequest r;
        r.geometry = model.geometry;
        r.tables = model.tables;
        r.tables[ObjectKind::Wire].values[0] = x;
        r.shownTables = r.tables;
        worker.Request(std::move(r));
    };
    request(300.5f);
    const quint64 first = worker.Newest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker.Drawing() == first || !delivered.empty(); }, 10000));
    for (float x : {302.5f, 304.5f, 306.5f})
        request(x);
    const quint64 last = worker.Newest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delivered.empty() && delivered.back() == last; }, 20000));
    EXPECT_EQ(delivered, (std::vector<quint64>{first, last}));

    // Cancelled, nothing asked before is delivered.
    request(310.5f);
    worker.Cancel();
    QTest::qWait(200);
    EXPECT_EQ(delivered.back(), last);
}

// Guidelines are pixels only: a command that draws one object leaves them, a
// command that draws the whole model afresh takes them away. The on-line help
// says which is which; this is the list it gives. A wire at (255, 405) is
// there, and the guideline drawn after `before` deselected it.
TEST(Guidelines, StayThroughObjectCommandsAndGoWithEveryFullRedraw)
{
    using Step = void (*)(SessionUnderTest&);
    const Step nothing = [](SessionUnderTest&) {};
    const Step run = [](SessionUnderTest& s) { s.session.SetUpAndRun(); };
    struct Case {
        const char* command;
        bool stays;
        Step before, after;
    };
    const Case cases[] = {
        {"a wire added", true, nothing, [](SessionUnderTest& s) { s.Wire(305, 405, 5); }},
        {"Move", true, nothing,
         [](SessionUnderTest& s) {
             s.Click(255, 405);
             s.session.StartEditCommand(EditCommand::Move);
             s.Drag(255, 405, 305, 455);
             EXPECT_NE(s.State().model.tables[ObjectKind::Wire].values[0], 255.0f) << "not moved";
         }},
        {"Copy", true, nothing,
         [](SessionUnderTest& s) {
             s.Click(255, 405);
             s.session.StartEditCommand(EditCommand::Copy);
             s.Drag(255, 405, 355, 405);
             EXPECT_EQ(s.State().model.tables[ObjectKind::Wire].count, 2 * RecordLength(ObjectKind::Wire));
         }},
        {"Clear", true, nothing,
         [](SessionUnderTest& s) {
             s.Click(255, 405);
             s.session.ClearObject();
             EXPECT_EQ(s.State().model.tables[ObjectKind::Wire].count, 0);
         }},
        {"Run with no field shown", true, nothing, run},
        {"Undo", false, nothing, [](SessionUnderTest& s) { s.session.Undo(); }},
        {"Redo", false, [](SessionUnderTest& s) { s.session.Undo(); },
         [](SessionUnderTest& s) { s.session.Redo(); }},
        {"Escape out of a command", false, nothing,
         [](SessionUnderTest& s) {
             s.Click(255, 405);
             s.session.StartEditCommand(EditCommand::Move);
             s.session.KeyPressed(true);
         }},
        {"Run with a field shown", false, run, run},
        {"F>B and back", false, run,
         [](SessionUnderTest& s) {
             s.session.ToggleFieldView();
             s.session.ToggleFieldView();
         }},
        {"a new mesh size", false, nothing, [](SessionUnderTest& s) { s.session.ChooseMeshSize(80); }},
        {"Clear All Guidelines", false, nothing, [](SessionUnderTest& s) { s.session.ClearGuidelines(); }},
    };
    for (const Case& c : cases) {
        SessionUnderTest s;
        s.Wire(255, 405, 5);
        c.before(s);
        const QRgb empty = s.State().surface.area.Image().pixel(205, 105);
        s.session.StartEditCommand(EditCommand::Guideline);
        s.Click(105, 105);
        s.session.MouseMove(300, 105, false);
        s.Click(305, 105);
        const QRgb guideline = s.State().surface.area.Image().pixel(205, 105);
        ASSERT_NE(guideline, empty) << c.command << ": no guideline drawn";
        c.after(s);
        EXPECT_EQ(s.State().surface.area.Image().pixel(205, 105) == guideline, c.stays) << c.command;
    }
}

// The print box offers the map on white only for a map, and keeps the
// choice of a print that was made; the export box offers the title only
// where there is one. Both files take the model's title as their own.
TEST(PrintAndExport, OfferTheirChoicesWhereTheyApply)
{
    SessionUnderTest s;
    s.Wire(255, 255, 5);
    SetUpAndRun(s);
    s.host.printOn = PageSpec{850, 1100, 100, false};

    s.session.PrintDrawing();
    ASSERT_EQ(s.host.printRequests.size(), 1u);
    EXPECT_FALSE(s.host.offeredMapOnWhite.back()) << "no map on the field lines' page";

    s.session.ShowFluxDensity();
    auto black = [](const QImage& page) {
        int count = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                count += qGray(page.pixel(x, y)) < 48;
        return count;
    };
    s.session.PrintDrawing();
    ASSERT_TRUE(s.host.offeredMapOnWhite.back());
    const int onBlack = black(s.host.printedPages.back());
    s.host.tickMapOnWhite = true;
    s.session.PrintDrawing();
    const int onWhite = black(s.host.printedPages.back());
    EXPECT_GT(onBlack, 100000) << "the weak field fills the page with black";
    EXPECT_LT(onWhite, onBlack / 10);
    // Offered again as last chosen.
    s.host.printOn.reset();
    s.session.PrintDrawing();
    EXPECT_EQ(s.host.offeredMapOnWhite.back(), std::optional<bool>(true));

    s.host.tickTitleOnPicture = true;
    s.host.files.push_back(s.Folder() + QStringLiteral("untitled.png"));
    s.session.ExportPicture();
    EXPECT_EQ(s.host.fileChoices.back().titleOnPicture, nullptr) << "nothing to write";
    EXPECT_EQ(QImage(s.Folder() + QStringLiteral("untitled.png")).height(), 510);

    s.session.OpenTitleBox();
    s.session.AcceptTitle(QStringLiteral("One wire"));
    s.host.files.push_back(s.Folder() + QStringLiteral("titled.png"));
    s.session.ExportPicture();
    ASSERT_NE(s.host.fileChoices.back().titleOnPicture, nullptr);
    EXPECT_GT(QImage(s.Folder() + QStringLiteral("titled.png")).height(), 510);
    s.host.printOn = PageSpec{850, 1100, 100, false};
    s.session.PrintDrawing();
    EXPECT_EQ(s.host.printRequests.back().documentName, QStringLiteral("One wire"));
}

// The preferences box takes a working folder Save can use: a missing one is
// made when the user says so, one that cannot be written is refused by name,
// and a refused choice keeps the box open for another.
TEST(Preferences, AWorkingFolderMustBeOneSaveCanUse)
{
    struct Case {
        const char* what;
        QString folder; // under the test's folder
        std::optional<Answer> answer;
        bool made;      // the folder exists afterwards
        bool accepted;  // the box closed
        const char* warning; // part of the warning, or none
    };
    const Case cases[] = {
        {"missing, made", QStringLiteral("new/models"), Answer::Yes, true, true, nullptr},
        {"missing, not made", QStringLiteral("other"), Answer::No, false, false, nullptr},
        {"a file", QStringLiteral("plain.txt"), std::nullopt, false, false, "is a file, not a folder"},
        {"read-only", QStringLiteral("locked"), std::nullopt, true, false, "cannot be saved in the working folder"},
        {"default", QString(), std::nullopt, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SessionUnderTest s;
        const QString path = c.folder.isEmpty() ? QString() : s.Folder() + c.folder;
        if (c.folder == QStringLiteral("plain.txt")) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        std::optional<ReadOnlyFolder> locked;
        if (c.folder == QStringLiteral("locked")) {
            ASSERT_TRUE(QDir().mkpath(path));
            locked.emplace(path);
            if (!locked->Active())
                continue; // a file system where nothing is read-only to this user
        }
        s.session.OpenPreferencesBox();
        PreferenceBoxState choices = s.State().preferences;
        choices.workingDirectory = path;
        s.session.ChoosePreferences(choices);
        if (c.answer)
            s.host.answers.push_back(*c.answer);
        s.session.AcceptPreferences();
        EXPECT_EQ(s.State().boxes.count(OverlayBox::Preferences) == 0, c.accepted) << c.what;
        EXPECT_EQ(path.isEmpty() || QFileInfo(path).isDir(), c.made) << c.what;
        if (c.warning) {
            ASSERT_FALSE(s.host.warnings.empty()) << c.what;
            EXPECT_TRUE(s.host.warnings.back().text.contains(c.warning)) << s.host.warnings.back().text.toStdString();
            EXPECT_TRUE(s.host.warnings.back().text.contains(QDir::toNativeSeparators(path))) << c.what;
        } else {
            EXPECT_TRUE(s.host.warnings.empty()) << c.what;
        }
    }
}

// A save that fails says in which folder it was to be.
TEST(Files, ASaveThatFailsNamesTheFolder)
{
    SessionUnderTest s;
    s.Wire(255, 255, 5);
    const QString gone = s.Folder() + QStringLiteral("gone");
    s.host.files.push_back(gone + QStringLiteral("/m.KVF"));
    s.session.SaveModelAs();
    ASSERT_FALSE(s.host.warnings.empty());
    EXPECT_TRUE(s.host.warnings.back().text.contains(QStringLiteral("in the folder ") + QDir::toNativeSeparators(gone)))
        << s.host.warnings.back().text.toStdString();
}
