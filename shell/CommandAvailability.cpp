#include "CommandAvailability.h"

#include <array>
#include <string>

namespace korvane {

namespace {

// Menus the busy state takes away and idle gives back; Clipbd stays usable in
// the flux-density view, the title menu is there from the start.
const std::array<std::string_view, 8> kModelMenus{"MnuFile",     "MnuEdit",   "Clipbd",      "MnuTitle",
                                                  "MnuView",     "MnuAnalyse", "MnuExtfield", "MnuTools"};

// Items a first model makes usable for good.
const std::array<std::string_view, 23> kModelItems{
    "MnuFileSave",       "MnuFileSaveAs",  "MnuFilePrint",      "MnuFileExport",  "MnuAnalyseSet",  "MnuGrid",
    "MnuGuideline",      "Clearallguidelines", "MnuEditMagdom", "MnuEditCMagdom", "MnuEditPermag",
    "MnuEditCoil",       "MnuEditSolenoid", "MnuEditWire",      "MnuEditCopy",    "MnuEditMove",
    "MnuEditRotate",     "MnuEditFlip",    "MnuEditSwitchPoles", "MnuEditSize",   "MnuEditChangeData",
    "MnuEditClear",      "MnuEditClearAll",
};

// Tool-button numbers in use (there is no SpeedButton26).
const std::array<int, 26> kButtons{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                   14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27};

bool MenuEnabled(std::string_view menu, WindowMode mode)
{
    switch (mode) {
    case WindowMode::Created:
        return menu == "MnuFile" || menu == "MnuTitle";
    case WindowMode::Idle:
        return true;
    case WindowMode::Busy:
    case WindowMode::StartupTip:
        return false;
    case WindowMode::FluxDensityView:
        // The map can be printed, exported and copied, and nothing else.
        return menu == "Clipbd" || menu == "MnuFile";
    }
    return false;
}

// The File items that the flux-density view keeps out of reach: its File
// menu offers only Print and Export Picture.
bool HeldInMapView(std::string_view item)
{
    return item == "MnuFileNew" || item == "MnuFileOpen" || item == "MnuFileSave" || item == "MnuFileSaveAs" ||
           item == "MnuFileExit";
}

bool ButtonEnabled(int number, WindowMode mode)
{
    if (number == 27) // the meter is always at hand
        return true;
    switch (mode) {
    case WindowMode::Created:
        return number == 2 || number == 19;
    case WindowMode::Idle:
        return true;
    case WindowMode::Busy:
    case WindowMode::StartupTip:
        return false;
    case WindowMode::FluxDensityView:
        return number == 3 || number == 24;
    }
    return false;
}

// The names the availability table refers to live as long as the program.
std::string_view ButtonName(int number)
{
    static const std::array<std::string, 28> names = [] {
        std::array<std::string, 28> n;
        for (int i = 0; i < 28; ++i)
            n[i] = "SpeedButton" + std::to_string(i);
        return n;
    }();
    return names[static_cast<std::size_t>(number)];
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
    for (std::string_view item : {"MnuFileNew", "MnuFileOpen", "MnuFileExit"})
        a.items.push_back({item, !mapView});
    a.items.push_back({"MnuAnalyseRun", state.runAvailable});
    a.items.push_back({"MnuEditUndo", mode == WindowMode::Idle && state.undoAvailable});
    a.items.push_back({"MnuEditRedo", mode == WindowMode::Idle && state.redoAvailable});
    for (int number : kButtons)
        a.buttons.push_back({ButtonName(number), ButtonEnabled(number, mode)});
    return a;
}

bool HintAlwaysShown(std::string_view button)
{
    return button == "SpeedButton19" || button == "SpeedButton27";
}

} // namespace korvane
