/*
 * Folds case and accents out of UTF-16 text for comparisons. Plain ASCII is lowered directly.
 * Other text goes through ICU case folding, then NFD decomposition, then loses its non-spacing
 * marks. filled retries an ICU call once with the length ICU reports when the first buffer was too
 * small.
 */
#include "folding.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace preklad {

namespace {

// Calls an ICU function that fills a buffer twice when the first guess was too small.
template <typename Fill> std::u16string filled(std::size_t guess, Fill fill) {
    std::u16string out(guess, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = fill(out, status);
    // On overflow, ICU returns the length it needs.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(static_cast<std::size_t>(length));
        status = U_ZERO_ERROR;
        length = fill(out, status);
    }
    // If either attempt failed, the result is empty.
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

} // namespace

std::u16string Fold(std::u16string_view text) {
    std::u16string folded;
    Fold(text, folded);
    return folded;
}

void Fold(std::u16string_view text, std::u16string& out) {
    // Most texts are plain ASCII, whose folding is its lower case.
    if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; })) {
        out.assign(text);
        for (char16_t& unit : out) {
            // Adding 32 maps 'A'..'Z' onto 'a'..'z'.
            unit = unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
        }
        return;
    }
    const std::u16string folded =
        filled(text.size() + 8, [text](std::u16string& out, UErrorCode& status) {
            return u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), text.data(),
                                 static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
        });
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* decomposition = unorm2_getNFDInstance(&status);
    // Without the NFD instance, the text keeps its accents but is still case-folded.
    if (U_FAILURE(status)) {
        out = folded;
        return;
    }
    const std::u16string decomposed = filled(folded.size() * 2 + 8, [&](std::u16string& out,
                                                                        UErrorCode& fillStatus) {
        return unorm2_normalize(decomposition, folded.data(), static_cast<int32_t>(folded.size()),
                                out.data(), static_cast<int32_t>(out.size()), &fillStatus);
    });
    out.clear();
    for (std::size_t i = 0; i < decomposed.size();) {
        const std::size_t start = i;
        UChar32 c;
        // U16_NEXT reads a whole code point, both halves of a surrogate pair included, so start..i
        // spans its units.
        U16_NEXT(decomposed.data(), i, decomposed.size(), c);
        // "Plán" folds to "plán", decomposes to "pla" + U+0301 + "n", and the combining acute is
        // dropped, giving "plan".
        if (u_charType(c) != U_NON_SPACING_MARK) {
            out.append(decomposed, start, i - start);
        }
    }
}

} // namespace preklad
