#pragma once

#include "picture/jpeg_error.h"

namespace quorvane {

// Which values a code table stands for: the differences of DC coefficients, or the runs
// and sizes of AC ones.
enum class CodedValues { Dc, Ac };

// Gives `table` a code for every symbol an 8-bit baseline encoder may need of it, so
// that blocks the table was not made for can be coded with it too. A table fitted to a
// photo lacks the symbols the photo never used, and libjpeg's encoder writes a damaged
// file rather than fail when a block needs one. The symbols the table has keep their
// codes where it has room, so its photo's blocks come out bit for bit as they were; the
// lacking ones get the longest codes, and when room must be made, the table's longest
// codes (its rarest symbols) become longer still. A complete table is left as it is.
void CompleteCodeTable(JHUFF_TBL& table, CodedValues values);

}  // namespace quorvane
