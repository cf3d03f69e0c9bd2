/*
 * Turns text typed into the data frames into values and messages, and values into label text.
 * ValidateNumberText checks the characters and ReadNumber converts what passed; ReadEntryValue and
 * ReadExternalField chain the two with a range test, so ReadNumber is only reached after the
 * check. EntryRefusal turns an EntryEnd from ReadEntryValue into the line shown to the user.
 * FormatValue gives the number text that both the refusals and DescribeObject's labels use, and
 * DescribeObject picks, per object kind, which record slots feed the three labels.
 */
#include "DataEntry.h"

#include <cstdio>
#include <cstdlib>

namespace korvane {

NumberCheck ValidateNumberText(const std::string& text, bool airGapAllowed)
{
    if (airGapAllowed && (text == "a" || text == "A"))
        return NumberCheck::AirGap;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool sign = c == '+' || c == '-';
        // A sign is refused anywhere but the first position, and any other non-digit is refused.
        // An empty text passes, and so does a lone sign such as "-", which leaves ReadNumber to
        // turn those away.
        if (sign ? i > 0 : !(c >= '0' && c <= '9'))
            return NumberCheck::Rejected;
    }
    return NumberCheck::Accepted;
}

std::optional<float> ReadNumber(const std::string& text)
{
    // first is 1 when a leading sign is skipped; if nothing follows it ("" or "+"), size equals
    // first and there is no number.
    const std::size_t first = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (text.size() == first)
        return std::nullopt;
    for (std::size_t i = first; i < text.size(); ++i)
        if (!(text[i] >= '0' && text[i] <= '9'))
            return std::nullopt;
    // strtof reads the sign and digits itself, so "-12" gives -12.0f.
    return std::strtof(text.c_str(), nullptr);
}

EntryValue ReadEntryValue(const std::string& text, bool airGapAllowed, float low, float high)
{
    switch (ValidateNumberText(text, airGapAllowed)) {
    case NumberCheck::Rejected: return {EntryEnd::BadCharacters, 0.0f};
    case NumberCheck::AirGap: return {EntryEnd::AirGap, 0.0f};
    case NumberCheck::Accepted: break;
    }
    const auto value = ReadNumber(text);
    if (!value)
        return {EntryEnd::NotANumber, 0.0f};
    // Both bounds are inclusive. For example, with low 0 and high 99, "100" ends OutOfRange and
    // still carries 100 for the caller.
    if (*value > high || *value < low)
        return {EntryEnd::OutOfRange, *value};
    return {EntryEnd::Accepted, *value};
}

std::string EntryRefusal(const std::string& text, EntryEnd end, float low, float high, bool airGapAllowed)
{
    const std::string quoted = "\"" + text + "\"";
    std::string why;
    switch (end) {
    case EntryEnd::NotANumber: why = quoted + " is not a number"; break;
    case EntryEnd::BadCharacters: why = quoted + " is not a whole number"; break;
    case EntryEnd::OutOfRange: why = quoted + " is out of range"; break;
    case EntryEnd::Accepted:
    // These ends are not refusals, so no message is built and the result is empty.
    case EntryEnd::AirGap: return {};
    }
    return why + ". Type a whole number from " + FormatValue(low) + " to " + FormatValue(high) +
           (airGapAllowed ? ", or A for an air gap." : ".");
}

FieldEntry ReadExternalField(const std::string& text, int verticalRow, int horizontalRow, ExternalField& field)
{
    if (verticalRow < 0 && horizontalRow < 0)
        return FieldEntry::NoDirection;
    if (ValidateNumberText(text, false) != NumberCheck::Accepted)
        return FieldEntry::Rejected;
    const auto value = ReadNumber(text);
    if (!value)
        return FieldEntry::NotANumber;
    // The 0 to 999 range is fixed here, unlike ReadEntryValue's caller-given bounds. field is
    // assigned only on acceptance and left untouched on every other return.
    if (*value < 0.0f || *value > 999.0f)
        return FieldEntry::Rejected;
    field = ExternalField{*value, verticalRow, horizontalRow};
    return FieldEntry::Accepted;
}

std::string FormatValue(float value)
{
    char text[64];
    // Widening to long double with %Lg and 15 significant digits shows the float as stored, so
    // 0.1f prints as 0.100000001490116.
    std::snprintf(text, sizeof text, "%.15Lg", static_cast<long double>(value));
    return text;
}

Description DescribeObject(ObjectKind kind, std::span<const float> record)
{
    const KindTraits& traits = Traits(kind);
    // Kinds without a permeability slot pass 1.0 to KindDisplayName in place of a slot value.
    const std::string name(KindDisplayName(kind, traits.hasPermeability ? record[kPermeabilitySlot] : 1.0f));
    // A rectangular domain with permeability below 0.001 gets only its name, with an empty second
    // label and a blank third.
    if (kind == ObjectKind::RectDomain && record[kPermeabilitySlot] < 0.001f)
        return {name, "", " "};
    // A wire's record ends before the permeability slot.
    const std::string permeability =
        traits.hasPermeability ? "Permeability = " + FormatValue(record[kPermeabilitySlot]) : std::string();
    switch (kind) {
    case ObjectKind::RectDomain:
    case ObjectKind::CircDomain:
        return {name, permeability, " "};
    case ObjectKind::Magnet:
    case ObjectKind::Wire:
        // Magnet and wire read strength from their kind's own traits.strengthSlot, while coil and
        // solenoid below use the shared kStrengthSlot.
        return {name, "Strength = " + FormatValue(record[traits.strengthSlot]), " "};
    case ObjectKind::Coil:
    case ObjectKind::Solenoid:
        return {name, permeability, "Strength = " + FormatValue(record[kStrengthSlot])};
    }
    // Reached only for a kind value outside the switch's cases.
    return {name, "", " "};
}

} // namespace korvane
