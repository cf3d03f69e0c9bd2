// A seeded user who does anything at all: commands, clicks, drags, keys,
// numbers good and bad, undo and redo, saving and opening. After every step
// the model must still make sense, Escape must bring the window back to
// idle with the picture a fresh redraw gives, and a saved model must open
// as it was saved. A short run is part of the suite; tools/random_use.sh
// runs it for as long as asked, with ever new seeds.
#include "WindowHarness.h"

#include "display/DataLabels.h"
#include "display/FieldPicture.h"
#include "documents/ModelDocument.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace korvane {
namespace {

using testing::Area;
using testing::WindowUnderTest;

// Items the random user leaves alone: they leave the program, start other
// programs, or (for the largest meshes) only make the run slow.
const char* const kUntouched[] = {
    "MnuFileExit", "VisittheKorvanewebsite1", "Emailtechnicalsupport1", "Tutorial1", "Help2", "Button9",
    "N150",        "N200",                    "N300",
};

// True when the name equals an entry of kUntouched. Menu actions and box buttons are filtered
// through this; tool buttons are not.
bool Untouched(const QString& name)
{
    for (const char* item : kUntouched)
        if (name == QLatin1String(item))
            return true;
    return false;
}

// Drives the window at random from one seeded engine. Every choice, including the answers to modal
// boxes, comes from random_, so the same seed and the same order of calls repeat a run. Step picks
// one action, while a timer answers whatever modal widget is up; without it, a box's own event
// loop would hold the step that opened it.
class RandomUser {
public:
    RandomUser(WindowUnderTest& w, std::uint32_t seed) : w_(w), random_(seed)
    {
        // Every modal box and dialog gets an answer, chosen at random.
        answers_.setInterval(5);
        // Every 5 ms the timer looks for an active modal widget. Timer events still run inside a
        // modal box's event loop, so answers arrive while the step waits.
        QObject::connect(&answers_, &QTimer::timeout, [this] { AnswerModal(); });
        answers_.start();
    }

    // One step; a description of it, for the failure message.
    QString Step()
    {
        // pick runs from 0 to 99, so the shares are 14% tool buttons, 12% menu items, 18% clicks,
        // 12% drags, 6% moves, 14% typing, 10% box buttons or list rows, and 14% keys.
        const int pick = Uniform(0, 99);
        if (pick < 14)
            return ClickToolButton();
        if (pick < 26)
            return TriggerMenuItem();
        if (pick < 44)
            return ClickArea();
        if (pick < 56)
            return Drag();
        if (pick < 62)
            return MoveOnly();
        if (pick < 76)
            return EnterData();
        if (pick < 86)
            return ClickBoxButton();
        return PressKey();
    }

    // Both ends are included, so Uniform(0, 3) gives 0, 1, 2 or 3. The test loop draws from the
    // same engine, so its check choices also shift the steps that follow.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // The checks answer their own dialogs.
    void HoldAnswers(bool hold)
    {
        // Stopping the timer keeps it from answering the dialogs that the checks answer with their
        // own ModalAnswer objects.
        if (hold)
            answers_.stop();
        else
            answers_.start();
    }

private:
    QPoint AreaPoint()
    {
        // The range reaches 5 past each edge. With S = 100, each coordinate is drawn from −5 to
        // 105.
        const int S = w_->State().model.geometry.S;
        // Now and then a little outside the mesh, where clicks must be refused.
        return {Uniform(-5, S + 5), Uniform(-5, S + 5)};
    }

    QString ClickToolButton()
    {
        QList<QToolButton*> buttons;
        // Only enabled, visible tool buttons named SpeedButton are candidates. With none, the step
        // does nothing and reports so.
        for (QToolButton* b : w_->findChildren<QToolButton*>())
            if (b->objectName().startsWith(QStringLiteral("SpeedButton")) && b->isEnabled() && b->isVisible())
                buttons.push_back(b);
        if (buttons.isEmpty())
            return QStringLiteral("no tool button");
        QToolButton* b = buttons[Uniform(0, static_cast<int>(buttons.size()) - 1)];
        const QString name = b->objectName();
        // A real mouse click, so the button's own press and release handling runs.
        QTest::mouseClick(b, Qt::LeftButton);
        return QStringLiteral("tool ") + name;
    }

    QString TriggerMenuItem()
    {
        QList<QAction*> items;
        // A menu whose own action is disabled is skipped whole. Submenu entries, separators,
        // hidden or disabled items and kUntouched names are also left out.
        for (QMenu* menu : w_->findChildren<QMenu*>()) {
            if (!menu->menuAction()->isEnabled())
                continue;
            for (QAction* a : menu->actions())
                if (!a->menu() && !a->isSeparator() && a->isEnabled() && a->isVisible() && !Untouched(a->objectName()))
                    items.push_back(a);
        }
        if (items.isEmpty())
            return QStringLiteral("no menu item");
        QAction* a = items[Uniform(0, static_cast<int>(items.size()) - 1)];
        const QString name = a->objectName();
        // trigger() runs the action directly, without opening the menu.
        a->trigger();
        return QStringLiteral("menu ") + name;
    }

    QString ClickArea()
    {
        const QPoint p = AreaPoint();
        testing::Click(w_, p.x(), p.y());
        return QStringLiteral("click %1,%2").arg(p.x()).arg(p.y());
    }

    QString Drag()
    {
        const QPoint from = AreaPoint();
        const QPoint to = AreaPoint();
        // The pointer moves to the start first, so the press lands where it already is. Then come
        // 1 to 6 moves by integer steps, and the last move, i = steps, lands exactly on the end
        // point. From 0 to 10 in 3 steps, the moves go to 3, 6 and 10.
        testing::Move(w_, from.x(), from.y());
        QTest::mousePress(Area(w_), Qt::LeftButton, {}, from);
        const int steps = Uniform(1, 6);
        for (int i = 1; i <= steps; ++i)
            testing::Move(w_, from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps);
        QTest::mouseRelease(Area(w_), Qt::LeftButton, {}, to);
        return QStringLiteral("drag %1,%2 to %3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
    }

    QString MoveOnly()
    {
        const QPoint p = AreaPoint();
        testing::Move(w_, p.x(), p.y());
        return QStringLiteral("move %1,%2").arg(p.x()).arg(p.y());
    }

    QString RandomText()
    {
        // Numbers in and out of range, empty text, letters, lone signs, exponent form, a huge
        // value, padding spaces and a comma decimal, each equally likely.
        static const char* const kTexts[] = {"1",  "5",    "50", "99",       "100", "500", "999", "1000", "0",
                                             "-3", "2.5",  "",   "abc",      "A",   "a",   "+",   "-",    "1e9",
                                             "7",  "20",   "0.001", "99999999999", " 12", "12 ", "1,5"};
        return QString::fromLatin1(kTexts[Uniform(0, static_cast<int>(std::size(kTexts)) - 1)]);
    }

    QString EnterData()
    {
        QList<QLineEdit*> fields;
        // Only visible, enabled fields whose parent is a group box are typed into. When none is
        // shown, the step becomes a click in the area.
        for (QLineEdit* e : w_->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && qobject_cast<QGroupBox*>(e->parentWidget()))
                fields.push_back(e);
        if (fields.isEmpty())
            return ClickArea();
        QLineEdit* field = fields[Uniform(0, static_cast<int>(fields.size()) - 1)];
        const QString text = RandomText();
        field->setText(text);
        const QString name = field->objectName();
        // Half the time the text is confirmed with returnPressed. Otherwise it stays in the field
        // unconfirmed, for later steps to meet.
        if (Uniform(0, 1) == 0)
            emit field->returnPressed();
        return QStringLiteral("type '%1' into %2").arg(text, name);
    }

    QString ClickBoxButton()
    {
        QList<QAbstractButton*> buttons;
        // Candidates are buttons that are not tool buttons, not in kUntouched, and belong to the
        // main window itself. Buttons inside separate dialogs are left to AnswerModal.
        for (QAbstractButton* b : w_->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && !qobject_cast<QToolButton*>(b) && !Untouched(b->objectName()) &&
                b->window() == w_.operator->())
                buttons.push_back(b);
        QList<QListWidget*> lists;
        for (QListWidget* l : w_->findChildren<QListWidget*>())
            if (l->isVisible() && l->isEnabled() && l->count() > 0)
                lists.push_back(l);
        // When a list is shown, one step in four picks a row. itemClicked is emitted by hand
        // because setCurrentRow does not emit it.
        if (!lists.isEmpty() && Uniform(0, 3) == 0) {
            QListWidget* list = lists[Uniform(0, static_cast<int>(lists.size()) - 1)];
            const int row = Uniform(0, list->count() - 1);
            list->setCurrentRow(row);
            emit list->itemClicked(list->item(row));
            return QStringLiteral("row %1 of %2").arg(row).arg(list->objectName());
        }
        if (buttons.isEmpty())
            return QStringLiteral("no button");
        QAbstractButton* b = buttons[Uniform(0, static_cast<int>(buttons.size()) - 1)];
        const QString name = b->objectName();
        b->click();
        return QStringLiteral("button ") + name;
    }

    QString PressKey()
    {
        // Escape appears twice, so it comes up 2 times in 9. Z and Y are sent with Ctrl half the
        // time.
        static const int kKeys[] = {Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Return, Qt::Key_F1, Qt::Key_5,
                                    Qt::Key_A,      Qt::Key_Z,      Qt::Key_Y,      Qt::Key_Backspace};
        const int key = kKeys[Uniform(0, static_cast<int>(std::size(kKeys)) - 1)];
        const bool control = (key == Qt::Key_Z || key == Qt::Key_Y) && Uniform(0, 1) == 0;
        // As the windowing system delivers it: the window sees it first, then
        // the focused control.
        QTest::keyClick(w_->windowHandle(), static_cast<Qt::Key>(key),
                        control ? Qt::ControlModifier : Qt::NoModifier);
        // The key is written as its Qt key code in hex.
        return QStringLiteral("key %1%2").arg(control ? QStringLiteral("Ctrl+") : QString()).arg(key, 0, 16);
    }

    void AnswerModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // Runs from the timer and returns at once when no modal widget is visible.
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const QList<QAbstractButton*> buttons = box->buttons();
            // A message box gets one of its own buttons at random.
            if (!buttons.isEmpty())
                buttons[Uniform(0, static_cast<int>(buttons.size()) - 1)]->click();
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            static const char* const kNames[] = {"one.KVF", "two.KVF", "bad.txt", "plot.csv", "p.png"};
            // One file dialog in four is rejected. Otherwise one of five names is set through
            // selectFile and, where present, in fileNameEdit. The accept is queued so it runs
            // after this slot returns rather than inside it.
            if (Uniform(0, 3) == 0) {
                dialog->reject();
            } else {
                const QString name = w_.Folder() + QString::fromLatin1(kNames[Uniform(0, 4)]);
                dialog->selectFile(name);
                if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    edit->setText(name);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
            return;
        }
        // Any other dialog, a print dialog included, is rejected.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    }

    WindowUnderTest& w_;
    // The only source of randomness, seeded once in the constructor.
    std::mt19937 random_;
    QTimer answers_;
};

// What must hold after every step.
::testing::AssertionResult ModelMakesSense(const KorvaneState& s)
{
    const ModelState& m = s.model;
    for (const ObjectKind kind : kTableOrder) {
        const ObjectTable& table = m.tables[kind];
        // count must lie between 0 and TableCapacity and be a whole number of records, and only
        // the first count values are checked to be finite.
        if (table.count < 0 || table.count > TableCapacity(kind) || table.count % RecordLength(kind) != 0)
            return ::testing::AssertionFailure() << KindIdentifier(kind) << " count " << table.count;
        for (int i = 0; i < table.count; ++i)
            if (!std::isfinite(table.values[static_cast<std::size_t>(i)]))
                return ::testing::AssertionFailure() << KindIdentifier(kind) << " value " << i << " not finite";
        // Every object stands on the mesh: its first point (a corner, a
        // centre, a wire) lies inside the area the editor accepts points in.
        const MeshGeometry& g = m.geometry;
        // Steps by RecordLength, so i is the start of each record. Its first two values must lie
        // within the xmin–xmax and ymin–ymax bounds, with 2 to spare on every side.
        for (int i = 0; i < table.count; i += RecordLength(kind)) {
            const float x = table.values[static_cast<std::size_t>(i)];
            const float y = table.values[static_cast<std::size_t>(i + 1)];
            if (x < g.xmin - 2 || x > g.xmax + 2 || y < g.ymin - 2 || y > g.ymax + 2)
                return ::testing::AssertionFailure()
                       << KindIdentifier(kind) << " at " << x << "," << y << " outside the mesh";
        }
    }
    if (m.selection.selected) {
        const auto kind = KindFromCode(m.selection.kind);
        // A selection must name a known kind and the start of a record within that kind's filled
        // values.
        if (!kind || m.selection.index < 0 || m.selection.index % RecordLength(*kind) != 0 ||
            m.selection.index >= m.tables[*kind].count)
            return ::testing::AssertionFailure()
                   << "selection names no record: kind " << m.selection.kind << " index " << m.selection.index;
    }
    // An active command must never sit in an Idle window.
    if (s.editing.edit.active && s.commands.mode == WindowMode::Idle)
        return ::testing::AssertionFailure() << "a command is active in an idle window";
    // At rest, the map view and a shown map go together.
    const bool atRest = s.commands.mode == WindowMode::Idle || s.commands.mode == WindowMode::FluxDensityView;
    // The view is compared only in Idle or FluxDensityView. FluxDensityView must go with a shown
    // field and view.map set, and Idle with at least one of them missing.
    if (atRest && (s.commands.mode == WindowMode::FluxDensityView) != (FieldShown(m) && s.view.map))
        return ::testing::AssertionFailure() << "the window's view and the shown field disagree";
    return ::testing::AssertionSuccess();
}

// The picture a fresh redraw of the state gives: the session's own account
// of what the picture shows (the labels' currents included), drawn anew.
QImage FreshPicture(WindowUnderTest& w)
{
    // Draws the session's CurrentPicture onto a new surface built from the same geometry, so the
    // image holds only what a full redraw gives.
    const ModelState& m = w->State().model;
    DrawingSurface surface;
    CreateDrawingSurface(surface, m.geometry);
    DrawFieldView(ScreenTarget(surface, m.geometry), w->session().CurrentPicture());
    return surface.area.Image();
}

// Ends any command with Escape, as often as it takes (a box, then a plot),
// and checks the window is idle with the picture a fresh redraw gives.
::testing::AssertionResult EscapeMakesItWhole(WindowUnderTest& w)
{
    const bool commandWasActive = w->State().editing.edit.active;
    // Presses Escape at most three times, waiting 1 ms after each so queued events run. The loop
    // stops as soon as no command is active and the mode is Idle.
    for (int i = 0; i < 3 && (w->State().editing.edit.active || w->State().commands.mode != WindowMode::Idle); ++i) {
        w.Press(Qt::Key_Escape);
        QTest::qWait(1);
    }
    KorvaneState& s = w->State();
    // If a command is still active, the failure gives the mode, command, step, visible group boxes
    // and focus widget, to show where Escape was lost.
    if (s.editing.edit.active) {
        const EditState& e = s.editing.edit;
        QStringList boxes;
        for (QGroupBox* box : w->findChildren<QGroupBox*>())
            if (box->isVisible())
                boxes << box->objectName();
        return ::testing::AssertionFailure()
               << "Escape left a command active: mode " << static_cast<int>(s.commands.mode) << ", command "
               << (e.command ? static_cast<int>(*e.command) : -1) << " step " << e.step << "; boxes " << boxes.join(' ').toStdString() << "; focus "
               << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    // Pictures are compared only when a command was active at the start.
    if (!commandWasActive)
        return ::testing::AssertionSuccess();
    if (s.commands.mode != WindowMode::Idle)
        return ::testing::AssertionFailure() << "Escape left the window in mode " << static_cast<int>(s.commands.mode);
    const int different = testing::DifferentPixels(w->DrawingImage(), FreshPicture(w));
    if (different != 0)
        return ::testing::AssertionFailure() << different << " pixels differ from a fresh redraw after Escape";
    return ::testing::AssertionSuccess();
}

// Saves through the dialog and opens the file again: the same model.
::testing::AssertionResult SaveAndOpenKeepTheModel(WindowUnderTest& w)
{
    // Skipped unless the window is Idle with no command active.
    if (w->State().commands.mode != WindowMode::Idle || w->State().editing.edit.active)
        return ::testing::AssertionSuccess();
    // A new name each time: replacing a file would ask first.
    static int saves = 0;
    const QString path = w.Folder() + QStringLiteral("kept%1.KVF").arg(++saves);
    // Copies are taken before saving, because opening the file replaces the model in the state.
    const ObjectTables tables = w->State().model.tables;
    const ExternalField field = w->State().model.externalField;
    {
        testing::ModalAnswer answer(testing::AnswerFileDialog(path));
        w.Trigger("MnuFileSaveAs");
    }
    if (!QFile::exists(path))
        return ::testing::AssertionFailure() << "Save As wrote nothing";
    {
        // No answers any message box raised while the file is opened.
        testing::ModalAnswer no(QMessageBox::No);
        testing::OpenThroughDialog(w, path);
    }
    const ModelState& m = w->State().model;
    for (const ObjectKind kind : kTableOrder) {
        if (m.tables[kind].count != tables[kind].count)
            return ::testing::AssertionFailure() << KindIdentifier(kind) << " count changed by save and open";
        // Values are compared exactly, so a save and open must give back the same floats.
        for (int i = 0; i < tables[kind].count; ++i)
            if (m.tables[kind].values[static_cast<std::size_t>(i)] != tables[kind].values[static_cast<std::size_t>(i)])
                return ::testing::AssertionFailure() << KindIdentifier(kind) << " value " << i << " changed";
    }
    // Only the strength and the two indices of the external field are compared.
    if (m.externalField.strength != field.strength || m.externalField.verticalIndex != field.verticalIndex ||
        m.externalField.horizontalIndex != field.horizontalIndex)
        return ::testing::AssertionFailure() << "the external field changed by save and open";
    return ::testing::AssertionSuccess();
}

std::uint32_t Seed()
{
    const QByteArray seed = qgetenv("KORVANE_RANDOM_SEED");
    // Without KORVANE_RANDOM_SEED the fixed seed is used. Text that is not a number gives 0 from
    // toULong, and 0 becomes the seed.
    return seed.isEmpty() ? 20261212u : static_cast<std::uint32_t>(seed.toULong());
}

TEST(RandomUse, TheModelStaysWholeWhateverTheUserDoes)
{
    // KORVANE_RANDOM_STEPS sets the number of steps; it is 600 when unset.
    const int steps = qEnvironmentVariableIsSet("KORVANE_RANDOM_STEPS") ? qEnvironmentVariableIntValue("KORVANE_RANDOM_STEPS")
                                                                        : 600;
    const std::uint32_t seed = Seed();
    WindowUnderTest w;
    w.CloseTip();
    RandomUser user(w, seed);
    const bool trace = qEnvironmentVariableIsSet("KORVANE_RANDOM_TRACE");
    QStringList recent;
    int done = 0;
    int pictureChecks = 0;
    int saveChecks = 0;
    int mostObjects = 0;
    for (; done < steps; ++done) {
        const QString step = user.Step();
        if (trace)
            fprintf(stderr, "%d %s [mode %d, active %d, plot %d, selected %d %d %d, rects %d circs %d]\n", done,
                    qPrintable(step), static_cast<int>(w->State().commands.mode), w->State().editing.edit.active,
                    w->State().meter.plotShown, w->State().model.selection.selected, w->State().model.selection.kind,
                    w->State().model.selection.index, w->State().model.tables[ObjectKind::RectDomain].count,
                    w->State().model.tables[ObjectKind::CircDomain].count);
        recent.push_back(step);
        // Only the last 12 steps are kept for the failure message.
        if (recent.size() > 12)
            recent.pop_front();
        // qWait(0) lets queued events, such as a queued accept, run before the checks.
        QTest::qWait(0);
        const auto context = [&] {
            return "seed " + std::to_string(seed) + ", step " + std::to_string(done) + ", last steps:\n  " +
                   recent.join(QStringLiteral("\n  ")).toStdString();
        };
        ASSERT_TRUE(ModelMakesSense(w->State())) << context();
        int objects = 0;
        for (const ObjectKind kind : kTableOrder)
            objects += w->State().model.tables[kind].count / RecordLength(kind);
        mostObjects = std::max(mostObjects, objects);
        // One step in 20 ends with the Escape check. pictureChecks counts only the checks where a
        // command was active, which are the ones that compare pictures.
        if (user.Uniform(0, 19) == 0) {
            pictureChecks += w->State().editing.edit.active;
            ASSERT_TRUE(EscapeMakesItWhole(w)) << context();
        }
        if (user.Uniform(0, 59) == 0) {
            // One step in 60 saves and reopens the model. The random answers are held meanwhile so
            // the timer leaves the check's dialogs to the check's own answers, and they resume
            // before the result is asserted.
            user.HoldAnswers(true);
            const auto kept = SaveAndOpenKeepTheModel(w);
            ++saveChecks;
            user.HoldAnswers(false);
            ASSERT_TRUE(kept) << context();
        }
    }
    // The number of steps run goes into the test report.
    RecordProperty("steps", done);
    if (trace)
        fprintf(stderr, "%d steps, %d pictures compared after Escape, %d saves reopened, at most %d objects\n", done,
                pictureChecks, saveChecks, mostObjects);
}

} // namespace
} // namespace korvane
