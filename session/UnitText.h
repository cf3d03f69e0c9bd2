#pragma once

#include <QString>

namespace korvane {

// A quantity in SI with the prefix that keeps three or four significant
// figures readable: 0.00123 T shows as "1.23 mT", 45600 A/m as "45.6 kA/m".
QString SiText(double value, const QString& unit);

} // namespace korvane
