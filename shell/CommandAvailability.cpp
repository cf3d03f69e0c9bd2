#include "CommandAvailability.h"

#include <array>
#include <string_view>

namespace korvane {

namespace {

// Menus the busy state takes away and idle gives back; Clipbd stays usable in
// the flux-density view, the title menu is there from the start.
const std::array<std::string_view, 8> kModelMenus{"MnuFile",     "MnuEdit",   "Clipbd",      "MnuTitle",
                                                  "MnuView",     "MnuAnalyse", "MnuExtfield", "MnuTools"};

// Items a first model makes usable for good.
const std::array<std::string_view, 25> kModelItems{
    "MnuFileSave",       "MnuFileSaveAs",  "MnuFilePrint",      "MnuFileExport",  "MnuAnalyseSet",  "MnuGrid",
    "MnuGuideline",      "Clearallguidelines", "MnuEditMagdom", "MnuEditCMagdom", "MnuEditPermag",
    "MnuEditCoil",       "MnuEditSolenoid", "MnuEditWire",      "MnuEditCopy",    "MnuEditMove",
    "MnuEditRotate",     "MnuEditFlip",    "MnuEditSwitchPoles", "MnuEditSize",   "MnuEditChangeData",
    "MnuEditClear",      "MnuEditClearAll", "ForceOnObject1", "PhysicalScale1",
};

// Tool buttons in use (there is no SpeedButton26).
const std::array<std::string_view, 26> kButtons{
    "SpeedButton1",  "SpeedButton2",  "SpeedButton3",  "SpeedButton4",  "SpeedButton5",  "SpeedButton6",
    "SpeedButton7",  "SpeedButton8",  "SpeedButton9",  "SpeedButton10", "SpeedButton11", "SpeedButton12",
    "SpeedButton13", "SpeedButton14", "SpeedButton15", "SpeedButton16", "SpeedButton17", "SpeedButton18",
    "SpeedButton19", "SpeedButton20", "SpeedButton21", "SpeedButton22", "SpeedButton23", "SpeedButton24",
    "SpeedButton25", "SpeedButton27"};

// Menus and buttons follow one rule: everything in idle, nothing while busy
// or while the start-up tip is up, and their own few before the first model
// and in the flux-density view.
bool EnabledIn(WindowMode mode, bool beforeFirstModel, bool inMapView)
{
    switch (mode) {
    case WindowMode::Created:
        return beforeFirstModel;
    case WindowMode::Idle:
        return true;
    case WindowMode::Busy:
    case WindowMode::StartupTip:
        return false;
    case WindowMode::FluxDensityView:
        return inMapView;
    }
    return false;
}

// The map can be printed, exported and copied, and nothing else; the View
// menu stays for the way back to the field lines and the meter.
bool MenuEnabled(std::string_view menu, WindowMode mode)
{
    return EnabledIn(mode, menu == "MnuFile" || menu == "MnuTitle",
                     menu == "Clipbd" || menu == "MnuFile" || menu == "MnuView");
}

// The File items that the flux-density view keeps out of reach: its File
// menu offers Print and Export Picture, and Exit, which always works.
bool HeldInMapView(std::string_view item)
{
    return item == "MnuFileNew" || item == "MnuFileOpen" || item == "MnuFileSave" || item == "MnuFileSaveAs";
}

bool ButtonEnabled(std::string_view button, WindowMode mode)
{
    if (button == "SpeedButton27") // the meter is always at hand
        return true;
    return EnabledIn(mode, button == "SpeedButton2" || button == "SpeedButton19",
                     button == "SpeedButton3" || button == "SpeedButton24");
}

} // namespace

Availability AvailabilityFor(const CommandState& state)
{
    Availability a;
    const WindowMode mode = state.mode;
    for (std::string_view menu : kModelMenus)
        a.menus.push_back({menu, MenuEnabled(menu, mode)});
    a.menus.push_back({"Help1", mode != WindowMode::StartupTip});
    const bool mapView = mode == WindowMode::FluxDensityView;
    for (std::string_view item : kModelItems)
        a.items.push_back({item, mode != WindowMode::Created && !(mapView && HeldInMapView(item))});
    // Open and Open Example go together: both replace the model.
    for (std::string_view item : {"MnuFileNew", "MnuFileOpen", "MnuFileExamples"})
        a.items.push_back({item, !mapView});
    a.items.push_back({"MnuFileExit", true});
    for (std::string_view item : {"Options1", "FieldDirection1", "CurrentMarks1", "LiveField"})
        a.items.push_back({item, !mapView});
    // The menu items of the tool bar's Run and F>B are there when the
    // buttons are.
    a.items.push_back({"SetUpAndRun1", ButtonEnabled("SpeedButton21", mode)});
    a.items.push_back({"FluxMap1", ButtonEnabled("SpeedButton24", mode)});
    a.items.push_back({"MnuAnalyseRun", state.runAvailable});
    a.items.push_back({"MnuEditUndo", mode == WindowMode::Idle && state.undoAvailable});
    a.items.push_back({"MnuEditRedo", mode == WindowMode::Idle && state.redoAvailable});
    for (std::string_view button : kButtons)
        a.buttons.push_back({button, ButtonEnabled(button, mode)});
    return a;
}

bool HintAlwaysShown(std::string_view button)
{
    return button == "SpeedButton19" || button == "SpeedButton27";
}

} // namespace korvane
