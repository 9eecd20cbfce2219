/*
 * Decides a CSV table's encoding from its bytes and converts each cell to UTF-8. The CellDecoder
 * constructor scans the whole table once with scanUtf8 and picks UTF-8 or Windows-1250. It notes
 * whether the table looks mixed or possibly ISO-8859-2, and fills a 256-entry byte table from
 * ICU's windows-1250 converter. decode() then rescans each cell against that choice; failed_ and
 * warnedIso88592_ persist between calls, so the first unreadable cell and the first suspect letter
 * are each reported once.
 */
#include "tableencoding.h"

#include "texts.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

namespace mkpackage {

namespace {

struct Utf8Scan {
    std::size_t invalid = 0; // sequences that are not UTF-8
    std::size_t czech = 0;   // UTF-8 sequences a Windows-1250 text would hardly hold
    // The lead byte of the first invalid sequence, kept for the message to the author.
    unsigned char firstBad = 0;
};

// UTF-8 of Czech letters and typographic quotes starts with C3, C4, C5 or E2; in Windows-1250
// these are Ă, Ä, Ĺ and â, which no Czech word holds, and a Czech word in capitals (such as
// ÍŠ) makes valid UTF-8 only with other leading bytes.
Utf8Scan scanUtf8(std::string_view bytes) {
    Utf8Scan scan;
    const auto length = static_cast<std::int32_t>(bytes.size());
    // Bytes below 0x80 are skipped one at a time. For the others, U8_NEXT moves i past the whole
    // sequence, or past the bad bytes, and gives a negative c when they are not UTF-8.
    for (std::int32_t i = 0; i < length;) {
        const auto lead = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(bytes.data(), i, length, c);
        if (c < 0) {
            // invalid is still 0 before the increment only for the first bad sequence, so only its
            // lead is kept.
            scan.firstBad = scan.invalid++ == 0 ? lead : scan.firstBad;
        } else if ((lead >= 0xC3 && lead <= 0xC5) || lead == 0xE2) {
            // Counts only valid sequences whose lead is C3 to C5 or E2.
            ++scan.czech;
        }
    }
    return scan;
}

// Bytes that Windows-1250 leaves undefined; a table with them is in neither encoding.
bool undefinedInWindows1250(unsigned char byte) {
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

bool windows1250Letter(unsigned char byte) {
    return byte == 0x8A || byte == 0x8D || byte == 0x8E || byte == 0x9A || byte == 0x9D ||
           byte == 0x9E;
}

// ą » © ® ľ in Windows-1250: š ť Š Ž ž in ISO-8859-2.
bool iso88592Letter(unsigned char byte) {
    return byte == 0xB9 || byte == 0xBB || byte == 0xA9 || byte == 0xAE || byte == 0xBE;
}

QString hexByte(unsigned char byte) {
    return QString("0x%1").arg(byte, 2, 16, QChar('0'));
}

} // namespace

bool LooksLikeUtf16(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return true;
    }
    // Without its mark: every other byte of its Latin letters is a NUL.
    const std::string_view start = bytes.substr(0, 512);
    // Needs at least 4 bytes, and at least a quarter of the first 512 bytes must be NUL. E.g. 100
    // NULs in 400 bytes pass (400 >= 400), while 99 do not.
    return start.size() >= 4 &&
           static_cast<std::size_t>(std::count(start.begin(), start.end(), '\0')) * 4 >=
               start.size();
}

CellDecoder::CellDecoder(std::string_view table, bool byteOrderMark)
    : byteOrderMark_(byteOrderMark) {
    const Utf8Scan scan = scanUtf8(table);
    // With a byte-order mark, or no invalid sequence at all, the table stays in the default UTF-8
    // and no byte table is built.
    if (byteOrderMark || scan.invalid == 0) {
        return;
    }
    if (scan.czech > 0) {
        // Mostly UTF-8 with some cells of another encoding, or the other way round.
        mixed_ = true;
        // When both invalid and Czech sequences occur, the larger count wins and a tie goes to
        // UTF-8. E.g. 5 Czech and 2 invalid read as UTF-8, and the 2 bad cells fail in decode; 1
        // and 4 read as Windows-1250.
        encoding_ = scan.czech >= scan.invalid ? Encoding::Utf8 : Encoding::Windows1250;
        if (encoding_ == Encoding::Utf8) {
            return;
        }
    }
    encoding_ = Encoding::Windows1250;
    // The ISO-8859-2 suspicion holds only when not a single byte of the table is one of the six
    // windows1250Letter bytes.
    maybeIso88592_ = std::none_of(table.begin(), table.end(), [](char c) {
        return windows1250Letter(static_cast<unsigned char>(c));
    });
    UErrorCode opened = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, void (*)(UConverter*)> converter(
        ucnv_open("windows-1250", &opened), ucnv_close);
    // Each byte from 0x80 to 0xFF is converted on its own. A byte ICU cannot convert keeps an
    // empty string, and if the converter did not open, the loop does not run at all.
    for (int byte = 0x80; byte < 0x100 && U_SUCCESS(opened); ++byte) {
        const char source = static_cast<char>(byte);
        std::array<UChar, 4> wide{};
        UErrorCode status = U_ZERO_ERROR;
        const auto length =
            ucnv_toUChars(converter.get(), wide.data(), wide.size(), &source, 1, &status);
        if (U_SUCCESS(status)) {
            windows1250_[static_cast<std::size_t>(byte)] =
                QString::fromUtf16(wide.data(), length).toStdString();
        }
    }
}

std::string CellDecoder::decode(std::string_view cell, const Place& place, BankProblems& problems) {
    const Utf8Scan scan = scanUtf8(cell);
    // fail reports only while no earlier cell has failed, then marks the decoder failed and
    // returns the cell's raw bytes.
    const auto fail = [&](const QString& problem, std::initializer_list<Shown> values) {
        if (!failed_) {
            problems.error(place, problem, values);
        }
        failed_ = true;
        return std::string(cell);
    };
    // In a UTF-8 table a valid cell passes unchanged. The message for an invalid one depends on
    // whether a byte-order mark forced UTF-8.
    if (encoding_ == Encoding::Utf8) {
        if (scan.invalid == 0) {
            return std::string(cell);
        }
        return byteOrderMark_
                   ? fail(mkpackage::Texts::tr("tabulka začíná značkou UTF-8 (BOM), ale bajt %1 v "
                                               "této buňce do UTF-8 nepatří; uložte tabulku "
                                               "znovu jako CSV UTF-8"),
                          {hexByte(scan.firstBad)})
                   : fail(mkpackage::Texts::tr("buňka není v UTF-8 jako zbytek tabulky (bajt %1); "
                                               "tabulka míchá dvě kódování, uložte ji celou jako "
                                               "CSV UTF-8"),
                          {hexByte(scan.firstBad)});
    }
    // A mixed table read as Windows-1250 refuses a cell holding Czech UTF-8 sequences rather than
    // converting it into wrong letters.
    if (mixed_ && scan.czech > 0) {
        return fail(mkpackage::Texts::tr("buňka je v UTF-8, zbytek tabulky ve Windows-1250; "
                                         "tabulka míchá dvě kódování, uložte ji celou jako CSV "
                                         "UTF-8"),
                    {});
    }
    std::string text;
    text.reserve(cell.size());
    for (const char c : cell) {
        const auto byte = static_cast<unsigned char>(c);
        // An undefined byte ends the cell at once. The text built so far is dropped and the raw
        // cell is returned.
        if (undefinedInWindows1250(byte)) {
            return fail(mkpackage::Texts::tr("bajt %1 není ani UTF-8, ani Windows-1250; uložte "
                                             "tabulku jako CSV UTF-8"),
                        {hexByte(byte)});
        }
        if (byte < 0x80) {
            text += c;
            continue;
        }
        text += windows1250_[byte];
        // Warned once per decoder, at the first of the five letters found. The message shows the
        // letter as Windows-1250 reads it.
        if (maybeIso88592_ && !warnedIso88592_ && iso88592Letter(byte)) {
            warnedIso88592_ = true;
            problems.warning(place,
                             mkpackage::Texts::tr("„%1“ v české tabulce ve Windows-1250 skoro "
                                                  "nebývá: tabulka je nejspíš v ISO-8859-2, kde "
                                                  "jsou to š, ť, Š, Ž a ž; uložte ji jako CSV "
                                                  "UTF-8"),
                             {windows1250_[byte]});
        }
    }
    return text;
}

} // namespace mkpackage
