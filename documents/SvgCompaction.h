#pragma once

#include <QByteArray>

namespace korvane {

// The SVG writer spells every point of a path out in absolute coordinates
// ("M637,5494 L638,5494"), and a field line or a row of grid dots has
// thousands of them. This writes the path data of a whole SVG file again in
// relative steps ("M637,5494h1"), which name the same points: a path all of
// whose numbers are whole is rewritten exactly, any other path is left as it
// was, and nothing else in the file changes.
QByteArray CompactSvgPaths(const QByteArray& svg);

} // namespace korvane
