#pragma once

#include <QString>

namespace korvane {

inline constexpr int kTipCount = 12;

// Object name of the memo that holds tip `index` (Memo1, Memo4, ... Memo17).
QString TipMemoName(int index);

// The text of tip `index`: its heading and paragraphs, separated by an empty
// line; the box wraps them.
QString TipText(int index);

// The tip after `index`: after the last comes the first again.
int NextTipIndex(int index);

} // namespace korvane
