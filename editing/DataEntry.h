#pragma once

#include "model/ExternalField.h"
#include "model/ObjectKind.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace korvane {

// The character check of a typed number: a sign only in front, and nothing
// but digits besides (so only whole numbers can be typed; a decimal point or
// comma is refused like any other character). While a rectangular domain is
// being added, "a" or "A" stands for an air gap.
enum class NumberCheck { Accepted, AirGap, Rejected };
NumberCheck ValidateNumberText(const std::string& text, bool airGapAllowed);

// The number a text that passed the check stands for, in single precision;
// nothing when it is no number at all (empty, a lone sign).
std::optional<float> ReadNumber(const std::string& text);

// A value typed into a data frame, read as its OK button reads it: the
// character check, the number, and its range from `low` to `high`. "A"
// stands for an air gap where one is allowed; `value` is then 0.
enum class EntryEnd { Accepted, AirGap, BadCharacters, NotANumber, OutOfRange };
struct EntryValue {
    EntryEnd end = EntryEnd::BadCharacters;
    float value = 0.0f;
};
EntryValue ReadEntryValue(const std::string& text, bool airGapAllowed, float low, float high);

// Why a typed value was refused, in one line that ends with what to type:
// "\"-\" is not a number. Type a whole number from 0 to 99."
std::string EntryRefusal(const std::string& text, EntryEnd end, float low, float high, bool airGapAllowed);

// The external-field box's OK: a direction must be chosen in one of the
// lists, and the strength be a whole number from 0 to 999. On acceptance
// `field` holds the new field.
enum class FieldEntry { Accepted, NoDirection, Rejected, NotANumber };
FieldEntry ReadExternalField(const std::string& text, int verticalRow, int horizontalRow, ExternalField& field);

// The three data labels for an object of `kind` with `record`'s values.
using Description = std::array<std::string, 3>;
Description DescribeObject(ObjectKind kind, std::span<const float> record);

// A value as the labels and the data frames show it: general format, up to
// 15 significant digits of the single-precision value.
std::string FormatValue(float value);

} // namespace korvane
