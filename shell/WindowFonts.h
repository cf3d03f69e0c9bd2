#pragma once

#include <QFont>
#include <QString>

namespace korvane {

// The window letters everything in bold; where the named family is not
// installed, any sans-serif face stands in for it.
inline QFont BoldFont(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

inline QFont SansBold(int pixelSize)
{
    return BoldFont(QStringLiteral("MS Sans Serif"), pixelSize);
}

inline QFont ArialBold(int pixelSize)
{
    return BoldFont(QStringLiteral("Arial"), pixelSize);
}

} // namespace korvane
