/*
 * Formats a quantity with the largest prefix, giga down to pico, whose factor its magnitude
 * reaches, at four significant digits in the current locale: 0.00123 with unit T picks milli,
 * giving 1.23 mT.
 */
#include "UnitText.h"

#include <QLocale>

#include <cmath>

namespace korvane {

QString SiText(double value, const QString& unit)
{
    struct Prefix {
        double factor;
        const char* symbol;
    };
    static const Prefix kPrefixes[] = {{1e9, "G"},  {1e6, "M"},  {1e3, "k"},  {1, ""},
                                       {1e-3, "m"}, {1e-6, "µ"}, {1e-9, "n"}, {1e-12, "p"}};
    const double size = std::fabs(value);
    const Prefix* chosen = &kPrefixes[3];
    if (size > 0 && std::isfinite(size))
        for (const Prefix& prefix : kPrefixes)
            if (size >= prefix.factor) {
                chosen = &prefix;
                break;
            }
    // Below 1e-12 no prefix matched and the loop left the empty one, so pico is used instead;
    // zero, NaN and infinity keep the empty prefix.
    if (size > 0 && size < 1e-12)
        chosen = &kPrefixes[7];
    return QLocale().toString(value / chosen->factor, 'g', 4) + QStringLiteral(" ") + QString::fromUtf8(chosen->symbol) +
           unit;
}

} // namespace korvane
