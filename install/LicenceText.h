#pragma once

#include <QString>

namespace korvane {

// The licence agreement shown by Install before setup starts.
QString LicenceText();

} // namespace korvane
