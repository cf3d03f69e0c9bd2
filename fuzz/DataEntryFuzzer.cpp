// The number checks of the data frames and the external-field box, on any
// text. Input: a flags byte (bit 0: an air gap may be typed), the vertical
// and horizontal list rows as signed bytes, then the text.

#include "FuzzSupport.h"

#include "editing/DataEntry.h"

#include <cmath>
#include <cstdint>

using namespace korvane;

namespace {

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The three header bytes come first, so shorter input tests nothing.
    if (size < 3)
        return 0;
    const bool airGapAllowed = (bytes[0] & 1) != 0;
    // Read as signed bytes so that negative and out-of-list rows, -128 to 127, reach
    // ReadExternalField.
    const int verticalRow = static_cast<std::int8_t>(bytes[1]);
    const int horizontalRow = static_cast<std::int8_t>(bytes[2]);
    const std::string text(reinterpret_cast<const char*>(bytes + 3), size - 3);

    const NumberCheck check = ValidateNumberText(text, airGapAllowed);
    if (check == NumberCheck::AirGap)
        KORVANE_FUZZ_REQUIRE(airGapAllowed && (text == "a" || text == "A"));
    // Accepted text may hold only digits, with a sign allowed only as its first character.
    if (check == NumberCheck::Accepted)
        for (std::size_t i = 0; i < text.size(); ++i)
            KORVANE_FUZZ_REQUIRE(Digit(text[i]) || (i == 0 && (text[i] == '+' || text[i] == '-')));

    // Any text ReadNumber parses must also pass the plain check, never be NaN, and be whole or
    // infinite.
    const std::optional<float> number = ReadNumber(text);
    if (number) {
        KORVANE_FUZZ_REQUIRE(ValidateNumberText(text, false) == NumberCheck::Accepted);
        KORVANE_FUZZ_REQUIRE(!std::isnan(*number));
        KORVANE_FUZZ_REQUIRE(std::isinf(*number) || *number == std::trunc(*number));
    }

    // Distinct starting values show whether a refused entry left the field untouched.
    const ExternalField before{1.5f, 7, -7};
    ExternalField field = before;
    const FieldEntry entry = ReadExternalField(text, verticalRow, horizontalRow, field);
    // An accepted entry sets the strength to the parsed number, within 0 to 999, and copies both
    // row indices as given.
    if (entry == FieldEntry::Accepted) {
        KORVANE_FUZZ_REQUIRE(number && field.strength == *number);
        KORVANE_FUZZ_REQUIRE(field.strength >= 0.0f && field.strength <= 999.0f);
        KORVANE_FUZZ_REQUIRE(field.verticalIndex == verticalRow && field.horizontalIndex == horizontalRow);
    } else {
        KORVANE_FUZZ_REQUIRE(field.strength == before.strength && field.verticalIndex == before.verticalIndex &&
                             field.horizontalIndex == before.horizontalIndex);
    }
    return 0;
}
