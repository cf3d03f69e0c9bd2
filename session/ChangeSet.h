#pragma once

#include "KorvaneState.h"

#include <QString>

#include <vector>

namespace korvane {

// The edit fields a box can hand the focus back to.
enum class EditField { Permeability, Strength, SolenoidPermeability, SolenoidStrength, ExternalFieldStrength, ErrorLevel };

// What a session operation changed, for the window to show: the parts of
// the state its widgets mirror. An operation says what it touched; the
// window refreshes just those.
struct ChangeSet {
    enum Part : unsigned {
        Picture = 1u << 0,      // the drawing area's image
        Status = 1u << 1,       // the prompt bar's panels
        Labels = 1u << 2,       // the data and on-line help labels
        Boxes = 1u << 3,        // which boxes are open
        Controls = 1u << 4,     // ticks, list rows, texts shown from the state
        Availability = 1u << 5, // what is enabled
        Caption = 1u << 6,      // the window's title
        MeterReading = 1u << 7, // the meter's value
        Plot = 1u << 8,         // the plot's buttons
        Geometry = 1u << 9,     // the geometry was computed again
    };
    unsigned parts = 0;
    // Boxes that opened in the operation: their fields are filled from the
    // state and the first one takes the focus.
    std::vector<OverlayBox> opened;
    // An edit field that is to take the focus again, its text chosen.
    std::optional<EditField> focus;
    // The meter's value as it is to read.
    QString meterReading;

    bool Has(Part part) const { return (parts & part) != 0; }
    void Add(unsigned more) { parts |= more; }
    void Merge(const ChangeSet& other)
    {
        parts |= other.parts;
        opened.insert(opened.end(), other.opened.begin(), other.opened.end());
        if (other.focus)
            focus = other.focus;
        if (other.Has(MeterReading))
            meterReading = other.meterReading;
    }
};

} // namespace korvane
