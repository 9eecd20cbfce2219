#include "collation.h"

#include "dictionaryerror.h"

#include <unicode/ucnv.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace preklad {

namespace {

// Longer texts are compared by their first million units: no two lines of a dictionary agree
// that far, and a line of any length then costs no more than that to decode and compare.
constexpr std::size_t MaxComparedUnits = std::size_t{1} << 20;

// Lines are split and numbers read on the raw bytes, so these bytes must mean what they mean in
// ASCII wherever they stand: no state (as in ISO-2022 or UTF-7) may change them.
bool keepsTheLineFormat(UConverter* converter) {
    switch (ucnv_getType(converter)) {
    case UCNV_SBCS:
    case UCNV_DBCS:
    case UCNV_MBCS:
    case UCNV_LATIN_1:
    case UCNV_UTF8:
    case UCNV_US_ASCII:
    case UCNV_CESU8:
        break;
    default:
        return false;
    }
    for (const char byte : std::string_view(";\r\n 0123456789+-$xXabcdefABCDEF")) {
        UChar decoded[4];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_reset(converter);
        const int32_t length = ucnv_toUChars(converter, decoded, 4, &byte, 1, &status);
        if (U_FAILURE(status) || length != 1 || decoded[0] != static_cast<UChar>(byte)) {
            return false;
        }
    }
    return true;
}

// Whether every printable ASCII byte stands for its ASCII character, so that a text of such
// bytes may be read without decoding it.
bool decodesPrintableAscii(UConverter* converter) {
    char bytes[0x7F - 0x20];
    for (int byte = 0x20; byte < 0x7F; ++byte) {
        bytes[byte - 0x20] = static_cast<char>(byte);
    }
    UChar decoded[sizeof(bytes) * 2];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter);
    const int32_t length =
        ucnv_toUChars(converter, decoded, sizeof(bytes) * 2, bytes, sizeof(bytes), &status);
    if (U_FAILURE(status) || length != static_cast<int32_t>(sizeof(bytes))) {
        return false;
    }
    for (int i = 0; i < length; ++i) {
        if (decoded[i] != static_cast<UChar>(bytes[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

Collation::Collation(const std::string& encoding, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status) || encoding.empty()) {
        if (converter_) {
            ucnv_close(converter_);
        }
        throw DictionaryError(DictionaryError::Reason::UnknownEncoding, encoding);
    }
    if (!keepsTheLineFormat(converter_)) {
        ucnv_close(converter_);
        throw DictionaryError(DictionaryError::Reason::UnusableEncoding, encoding);
    }
    printableAscii_ = decodesPrintableAscii(converter_);
    status = U_ZERO_ERROR;
    collator_ = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status)) {
        ucnv_close(converter_);
        throw DictionaryError(DictionaryError::Reason::NoCollation, locale);
    }
    ucol_setStrength(collator_, UCOL_SECONDARY);
}

Collation::~Collation() {
    ucol_close(collator_);
    ucnv_close(converter_);
}

void Collation::decode(std::string_view raw, std::u16string& wide) const {
    // One unit per byte suffices for single-byte encodings; others learn the size on overflow.
    for (std::size_t room = raw.size() + 1;;) {
        wide.resize(room);
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_toUChars(converter_, wide.data(), static_cast<int32_t>(wide.size()), raw.data(),
                          static_cast<int32_t>(raw.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            room = static_cast<std::size_t>(length) + 1;
            continue;
        }
        wide.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
        return;
    }
}

void Collation::comparable(std::string_view line, Direction direction, std::u16string& text) const {
    // A longer text is compared by its first MaxComparedUnits units, and each unit takes at
    // most the widest character's bytes.
    const auto widest = static_cast<std::size_t>(ucnv_getMaxCharSize(converter_));
    const std::size_t enough = (MaxComparedUnits + 2) * widest;
    if (direction == Direction::English) {
        decode(line.substr(0, enough), text);
        return;
    }
    const LineFields fields = SplitFields(line);
    text.clear();
    std::u16string part;
    bool first = true;
    for (const std::string_view field :
         {fields.Czech, fields.English, fields.Definition, fields.Rest}) {
        if (!first) {
            text += u';';
        }
        first = false;
        decode(field.substr(0, enough), part);
        text += part;
        if (text.size() > MaxComparedUnits) {
            return;
        }
    }
}

int Collation::compare(std::u16string_view a, std::u16string_view b) const {
    a = a.substr(0, MaxComparedUnits);
    b = b.substr(0, MaxComparedUnits);
    return ucol_strcoll(collator_, a.data(), static_cast<int32_t>(a.size()), b.data(),
                        static_cast<int32_t>(b.size()));
}

bool Collation::singleByte() const {
    return ucnv_getMaxCharSize(converter_) == 1;
}

std::array<std::uint8_t, 4> Collation::version() const {
    UVersionInfo info{};
    ucol_getVersion(collator_, info);
    return {info[0], info[1], info[2], info[3]};
}

std::u16string Collation::FromUtf8(std::string_view text) {
    std::u16string wide(text.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8Lenient(wide.data(), static_cast<int32_t>(wide.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), &status);
    wide.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return wide;
}

std::string Collation::ToUtf8(std::u16string_view text) {
    // Measured first, so that a long text takes no more room than its UTF-8 needs.
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    std::string utf8(static_cast<std::size_t>(std::max(length, 0)), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(utf8.data(), length, &length, text.data(), static_cast<int32_t>(text.size()),
                &status);
    if (U_FAILURE(status)) {
        utf8.clear();
    }
    return utf8;
}

void Collation::decodePieces(std::string_view raw,
                             const std::function<void(std::u16string_view)>& piece) const {
    std::u16string units(16384, u'\0');
    const char* source = raw.data();
    const char* const end = raw.data() + raw.size();
    std::size_t carried = 0; // a lead surrogate held back for the next piece
    ucnv_reset(converter_);
    for (;;) {
        UChar* target = units.data() + carried;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converter_, &target, units.data() + units.size(), &source, end, nullptr,
                       true, &status);
        if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) {
            return;
        }
        const auto filled = static_cast<std::size_t>(target - units.data());
        const bool last = status != U_BUFFER_OVERFLOW_ERROR;
        carried = !last && filled > 0 && U16_IS_LEAD(units[filled - 1]) ? 1 : 0;
        if (filled > carried) {
            piece(std::u16string_view(units.data(), filled - carried));
        }
        if (last) {
            return;
        }
        units[0] = units[filled - 1];
    }
}

void Collation::toUtf8Pieces(std::string_view raw,
                             const std::function<void(std::string_view)>& piece) const {
    decodePieces(raw, [&piece](std::u16string_view units) { piece(ToUtf8(units)); });
}

std::string Collation::toUtf8(std::string_view raw, std::size_t longest) const {
    const auto widest = static_cast<std::size_t>(ucnv_getMaxCharSize(converter_));
    if (longest < raw.size() / widest) {
        raw = raw.substr(0, (longest + 1) * widest);
    }
    std::u16string wide;
    decode(raw, wide);
    if (wide.size() > longest) {
        const bool splitsAPair = longest > 0 && U16_IS_LEAD(wide[longest - 1]);
        wide.resize(splitsAPair ? longest - 1 : longest);
    }
    return ToUtf8(wide);
}

std::size_t Collation::sortKey(std::u16string_view text, std::uint8_t* key,
                               std::size_t room) const {
    text = text.substr(0, MaxComparedUnits);
    const int32_t size =
        ucol_getSortKey(collator_, text.data(), static_cast<int32_t>(text.size()), key,
                        static_cast<int32_t>(std::min<std::size_t>(room, INT32_MAX)));
    if (size > 0) {
        return static_cast<std::size_t>(size);
    }
    // An internal error of ICU gives no key: the empty key then sorts the text first.
    if (room > 0) {
        key[0] = 0;
    }
    return 1;
}

} // namespace preklad
