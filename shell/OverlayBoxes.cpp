// The boxes that appear over the drawing: created hidden at start-up, placed
// once, shown by the commands that use them.
#include "OverlayBoxes.h"

#include "WindowFonts.h"

#include "analysis/AnalysisSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
#include <initializer_list>

namespace korvane {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kOlive(128, 128, 0);

QGroupBox* Box(QWidget* parent, const char* name, const char* caption, int width, int height,
               const QColor& background = kSilver)
{
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->resize(width, height);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, background);
    box->setPalette(palette);
    box->hide();
    return box;
}

template <typename W>
W* Put(QGroupBox* box, const char* name, int x, int y, int width, int height, W* widget)
{
    widget->setParent(box);
    if (name)
        widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

QLabel* Text(QGroupBox* box, const char* name, const char* text, int x, int y, int width, int height = 16)
{
    return Put(box, name, x, y, width, height, new QLabel(QString::fromUtf8(text)));
}

QPushButton* Button(QGroupBox* box, const char* name, const char* caption, int x, int y, int width = 75,
                    int height = 25)
{
    return Put(box, name, x, y, width, height, new QPushButton(QString::fromUtf8(caption)));
}

QLineEdit* Edit(QGroupBox* box, const char* name, const char* text, int x, int y, int width, int height = 22)
{
    return Put(box, name, x, y, width, height, new QLineEdit(QString::fromUtf8(text)));
}

QListWidget* List(QGroupBox* box, const char* name, std::initializer_list<const char*> items, int x, int y,
                  int width, int height)
{
    auto* list = Put(box, name, x, y, width, height, new QListWidget);
    for (const char* item : items)
        list->addItem(QString::fromUtf8(item));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// A note of several lines, wrapped to the box's width and as tall as its
// text needs in the font in use, in plain weight so that it reads as an
// explanation beside the bold captions; the bottom edge is returned so that
// what follows flows below it.
int Note(QGroupBox* box, std::initializer_list<const char*> lines, int x, int y, int width)
{
    QStringList text;
    for (const char* line : lines)
        text << QString::fromUtf8(line).trimmed();
    auto* note = new QLabel(text.join(QLatin1Char(' ')));
    note->setWordWrap(true);
    Put(box, nullptr, x, y, width, 0, note);
    QFont plain = note->font();
    plain.setBold(false);
    note->setFont(plain);
    note->resize(width, note->heightForWidth(width));
    return y + note->height();
}

// Captions in a column at the box's design width can be wider in the font in
// use (bold, large or another family): then the controls on their rows from
// `controlsX` rightwards move along by the difference and the box widens, so
// that no caption runs under its control or is cut.
void FitCaptions(QGroupBox* box, std::initializer_list<QLabel*> captions, int controlsX)
{
    int overflow = 0;
    for (QLabel* caption : captions)
        overflow = std::max(overflow, caption->x() + caption->sizeHint().width() + 6 - controlsX);
    if (overflow <= 0)
        return;
    auto onACaptionsRow = [&captions](const QWidget* w) {
        for (const QLabel* caption : captions)
            if (w->y() < caption->y() + caption->height() && caption->y() < w->y() + w->height())
                return true;
        return false;
    };
    int right = box->width();
    for (QLabel* caption : captions)
        caption->resize(caption->sizeHint().width(), caption->height());
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->x() >= controlsX && onACaptionsRow(child)) {
            child->move(child->x() + overflow, child->y());
            right = std::max(right, child->x() + child->width() + 12);
        }
    box->resize(right, box->height());
}

// Every OK button of a box is its default button: Enter presses it, but only
// while the focus is in its box. A plain default button would answer Enter
// anywhere in the window, hidden or not, and confirm a box nobody sees.
void MakeDefault(QPushButton* button)
{
    button->setAutoDefault(true);
    QWidget* box = button->parentWidget();
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), box);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
    }
}

} // namespace

void CreateOverlayBoxes(QWidget* client_)
{
    // Data entry, at their design places over the drawing.
    QGroupBox* perm = Box(client_, "PermFrame", "Set Permeability", 145, 89);
    Text(perm, "PermLabel", "1 - 999", 12, 24, 60);
    Edit(perm, "PermText", "1", 12, 48, 60);
    MakeDefault(Button(perm, "PermOK", "OK", 80, 47, 55));
    perm->move(352, 112);

    QGroupBox* strength = Box(client_, "StrengthFrame", "Set Strength", 145, 89);
    Text(strength, "StrengthLabel", "0 - 99", 12, 24, 60);
    Edit(strength, "StrengthText", "1", 12, 48, 60);
    MakeDefault(Button(strength, "StrengthOK", "OK", 80, 47, 55));
    // After a run, Change Data says what the source carries now; the box
    // grows to hold it.
    Text(strength, "StrengthNote", "", 12, 82, 276, 36)->setWordWrap(true);
    strength->move(352, 112);

    QGroupBox* direction = Box(client_, "DirectionFrame", "Set current direction", 161, 81);
    Text(direction, "UpLabel", "Up", 40, 28, 40);
    Text(direction, "DownLabel", "Down", 40, 52, 50);
    Put(direction, "UpButton", 16, 28, 20, 18, new QRadioButton);
    Put(direction, "DownButton", 16, 52, 20, 18, new QRadioButton);
    direction->move(352, 112);

    QGroupBox* solenoid = Box(client_, "SolData", "Solenoid", 281, 169);
    QLabel* permeabilityCaption = Text(solenoid, nullptr, "Permeability", 12, 26, 98);
    Edit(solenoid, "SolPerm", "1", 112, 24, 60);
    Text(solenoid, nullptr, "1 - 999", 180, 26, 60);
    QLabel* strengthCaption = Text(solenoid, nullptr, "Strength", 12, 56, 98);
    Edit(solenoid, "SolStren", "1", 112, 54, 60);
    // The range the box accepts, written as the strength box writes it.
    Text(solenoid, nullptr, "0 - 99", 180, 56, 60);
    QLabel* directionCaption = Text(solenoid, nullptr, "Flux direction", 12, 88, 98);
    List(solenoid, "SolDirection", {"Clockwise", "Counterclockwise"}, 112, 86, 156, 42);
    MakeDefault(Button(solenoid, "SolButton", "OK", 103, 134));
    Text(solenoid, "SolNote", "", 12, 166, 257, 36)->setWordWrap(true);
    FitCaptions(solenoid, {permeabilityCaption, strengthCaption, directionCaption}, 112);
    solenoid->move(360, 112);

    QGroupBox* field = Box(client_, "Extfldbox", "External field ", 305, 193);
    List(field, "ListBox1", {"None", "Top to bottom", "Bottom to top"}, 12, 24, 135, 60);
    List(field, "ListBox2", {"None", "Left to right", "Right to left"}, 158, 24, 135, 60);
    QLabel* strengthLabel = Text(field, "Label1", "Field strength (0-999)", 12, 96, 150);
    Edit(field, "ExtfldStrength", "0", 170, 94, 70);
    FitCaptions(field, {strengthLabel}, 170);
    MakeDefault(Button(field, "ExtfldButton", "OK", 60, 150));
    Button(field, "Extfldcancel", "Cancel", 170, 150);
    field->move(352, 112);

    QGroupBox* error = Box(client_, "SetErr", "Set Percentage Error Level", 201, 89);
    // Starts at the level the analysis starts with.
    Edit(error, "CGErrVal", std::string(kDefaultErrorPercent).c_str(), 12, 30, 60);
    Text(error, nullptr, "%", 76, 32, 20);
    MakeDefault(Button(error, "CGErrSet", "Set", 100, 24, 85));
    Button(error, "ErrorLevelCancel", "Cancel", 100, 54, 85);
    error->move(360, 112);

    // Title of the model.
    QGroupBox* title = Box(client_, "TitleFrame", "Enter Title", 281, 89);
    QLineEdit* titleText = Edit(title, "TitleText", " ", 12, 24, 257);
    titleText->setMaxLength(32);
    MakeDefault(Button(title, "TitleOK", "OK", 50, 56));
    Button(title, "TitleCancel", "Cancel", 156, 56);

    // Program information.
    QGroupBox* about = Box(client_, "About", "About", 225, 137);
    about->setFont(ArialBold(12));
    Text(about, nullptr, "Korvane version 2.0", 16, 28, 193);
    Text(about, nullptr, "Technical support -", 16, 54, 193);
    Button(about, "Button9", "Email", 16, 96, 85);
    Button(about, "Button11", "Exit About", 120, 96, 89);

    QGroupBox* uninstall = Box(client_, "Uninstall", "Uninstall", 209, 121);
    uninstall->setFont(ArialBold(12));
    Text(uninstall, nullptr, "Please run the Uninstall progam", 12, 28, 190);
    Text(uninstall, nullptr, "in the Start Programs menu", 12, 48, 190);
    MakeDefault(Button(uninstall, "Button12", "OK", 67, 82));

    // Preferences for the next start.
    QGroupBox* pref = Box(client_, "PrefBox", "Preferences", 337, 353);
    pref->setProperty("helpContext", 176);
    Put(pref, "CheckBox1", 16, 28, 120, 20, new QCheckBox(QStringLiteral("Show grid")))->setChecked(true);
    Text(pref, nullptr, "Grid Type", 16, 58, 90);
    List(pref, "ListBox3", {"Lines", "Dots"}, 16, 76, 90, 44);
    Text(pref, nullptr, "Flux lines", 120, 58, 90);
    List(pref, "ListBox4", {"High", "Normal", "Low"}, 120, 76, 90, 62);
    Text(pref, nullptr, "Mesh", 224, 58, 90);
    List(pref, "ListBox5", {"50 X 50", "80 X 80", "100 X 100", "150 X 150", "200 X 200", "300 X 300"}, 224, 76,
         97, 110);
    Text(pref, nullptr, "Working ", 16, 204, 90);
    Text(pref, nullptr, "directory", 16, 220, 90);
    Edit(pref, "WorkingDir", "C:\\KOR\\DATA", 104, 210, 217);
    QPalette blue;
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Text(pref, "Label13", "Preferences take effect the next", 16, 254, 305)->setPalette(blue);
    Text(pref, "Label14", "next time the program is started", 16, 272, 305)->setPalette(blue);
    MakeDefault(Button(pref, "Button2", "OK", 70, 312));
    Button(pref, "Button3", "Cancel", 190, 312);

    // Meter and flux-density view, in the strip right of the drawing. The
    // notes take the height their text needs; the button that saves the
    // plot's numbers adds a row.
    QGroupBox* meter = Box(client_, "AGage", "Meter", 218, 0, kOlive);
    meter->setFont(ArialBold(12));
    meter->setProperty("helpContext", 155);
    Text(meter, nullptr, "Set flux density calibration", 8, 20, 202);
    Text(meter, nullptr, "value in micro-Teslas", 8, 38, 140);
    Edit(meter, "cal", "1000", 150, 36, 60);
    // The physical scale in place of the calibration.
    Put(meter, "MeterPhysical", 8, 62, 202, 20, new QCheckBox(QStringLiteral("Physical units")));
    int y = Note(meter,
                 {"Enter value for flux density in ", "micro-Teslas (1T = 1Wb/sq m) and",
                  "click on the field line display to set the ", "base calibration at that point. This must ",
                  "be done each time an analysis is run. "},
                 8, 86, 202) +
            8;
    Text(meter, nullptr, "Flux density", 8, y, 100);
    Text(meter, "f", "1", 8, y + 20, 110, 20);
    Text(meter, nullptr, "Micro-", 130, y + 14, 70);
    Text(meter, nullptr, " Tesla", 130, y + 30, 70);
    // Which way the field points: Bx, By (y up the screen) and the angle.
    Text(meter, "MeterDirection", "", 8, y + 50, 202, 48)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    y = Note(meter, {"To plot, click on the field line display ", "and drag out a line."}, 8, y + 102, 202) + 6;
    Button(meter, "PrintPlot", "Print Plot", 8, y, 95)->hide();
    Button(meter, "EndPlot", "Exit Plot", 115, y, 95)->hide();
    Button(meter, "Button4", "Copy plot to clipboard", 8, y + 26, 202, 22)->hide();
    Button(meter, "SavePlotData", "Save plot data", 8, y + 52, 202, 22)->hide();
    meter->resize(218, y + 82);

    // The physical scale of the measurements.
    QGroupBox* scale = Box(client_, "ScaleBox", "Physical scale", 321, 185);
    Text(scale, nullptr, "Width of the mesh", 12, 28, 170);
    Edit(scale, "ScaleWidth", "100", 190, 26, 70);
    Text(scale, nullptr, "mm", 266, 28, 40);
    Text(scale, nullptr, "Depth", 12, 58, 170);
    Edit(scale, "ScaleDepth", "10", 190, 56, 70);
    Text(scale, nullptr, "mm", 266, 58, 40);
    Text(scale, nullptr, "One unit of strength", 12, 88, 170);
    Edit(scale, "ScaleAmperes", "1", 190, 86, 70);
    Text(scale, nullptr, "A", 266, 88, 40);
    Note(scale, {"A wire of strength 5 carries 5 times this current; 1 A by default."}, 12, 114, 297);
    MakeDefault(Button(scale, "ScaleOK", "OK", 70, 150));
    Button(scale, "ScaleCancel", "Cancel", 180, 150);
    scale->move(340, 112);

    // The flux between two field lines, when it is fixed.
    QGroupBox* step = Box(client_, "FluxStepBox", "Fixed flux per line", 281, 89);
    Edit(step, "FluxStepText", "", 12, 26, 140);
    Text(step, nullptr, "Wb/m", 160, 28, 60);
    MakeDefault(Button(step, "FluxStepOK", "OK", 50, 56));
    Button(step, "FluxStepCancel", "Cancel", 156, 56);
    step->move(360, 112);

    QGroupBox* display = Box(client_, "Bdisplay", "Flux density display", 225, 97);
    List(display, "Bcolor", {"Color", "Mono", "Viridis"}, 12, 24, 95, 66);
    List(display, "Bmode", {"Linear", "Log"}, 118, 24, 95, 66);

    QGroupBox* filter = Box(client_, "BFilter", "Set Flux Density filter level", 225, 97);
    auto* level = Put(filter, "Bfilter_level", 12, 28, 201, 28, new QSlider(Qt::Horizontal));
    level->setRange(0, 100);
    level->setTickPosition(QSlider::TicksBelow);
    level->setTickInterval(10);
    Button(filter, "Bset", "Set", 75, 62);
}

void StackMapBoxes(QWidget* client, const MeshGeometry& g)
{
    auto* filter = client->findChild<QGroupBox*>(QStringLiteral("BFilter"));
    auto* display = client->findChild<QGroupBox*>(QStringLiteral("Bdisplay"));
    filter->move(filter->x(), g.H - filter->height());
    display->move(display->x(), g.H - filter->height() - display->height());
}

void PlaceOverlayBoxes(QWidget* client, const MeshGeometry& g)
{
    const int R = g.S + g.L;
    auto centre = [&g](QWidget* box) { box->move(g.U / 2 - box->width() / 2, g.H / 2 - box->height() / 2); };
    auto strip = [&g, R](QWidget* box, int top) { box->move((g.U - R) / 2 + R - box->width() / 2, top); };
    auto box = [client](const char* name) { return client->findChild<QGroupBox*>(QString::fromLatin1(name)); };

    box("TitleFrame")->move(R, g.T);
    centre(box("About"));
    centre(box("Uninstall"));
    centre(box("PrefBox"));
    centre(box("GroupBox1"));
    strip(box("AGage"), 213);
    strip(box("Bdisplay"), g.H - 97);
    strip(box("BFilter"), g.H - 97 - 97 - 3);
}

} // namespace korvane
