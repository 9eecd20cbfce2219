#pragma once

#include "bankproblems.h"

#include <QString>

#include <array>
#include <string>
#include <string_view>

namespace mkpackage {

// Reads the cells of a table in the one encoding the whole table is in, which it decides from
// all of the table's bytes before the first cell: UTF-8 when they are UTF-8 (always after a
// byte-order mark), else Windows-1250, the encoding Czech spreadsheets save CSV in. A table
// with cells of both is refused at the first cell that differs from the rest: reading it in
// either encoding would garble some texts without a word. Only the first cell that cannot be
// read is told: the table has to be saved again as a whole.
class CellDecoder {
  public:
    CellDecoder(std::string_view table, bool byteOrderMark);

    // The cell's text in UTF-8; a problem at `place` when it cannot be read (the bytes are then
    // returned as they are).
    std::string decode(std::string_view cell, const Place& place, BankProblems& problems);

  private:
    enum class Encoding { Utf8, Windows1250 };

    Encoding encoding_ = Encoding::Utf8;
    bool byteOrderMark_ = false;
    bool failed_ = false;
    bool mixed_ = false;
    // No Windows-1250 š, ť, ž (or capitals) anywhere: then ą, », ©, ® and ľ are most likely
    // ISO-8859-2's š, ť, Š, Ž and ž.
    bool maybeIso88592_ = false;
    bool warnedIso88592_ = false;
    std::array<std::string, 256> windows1250_; // each byte in UTF-8
};

// Whether the bytes look like a table saved as UTF-16 ("Unicode text"), which is no CSV.
bool LooksLikeUtf16(std::string_view bytes);

} // namespace mkpackage
