#include "dictionary.h"

#include <unicode/ucnv.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <sys/stat.h>

namespace {

int digitValue(char c, int base) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (base == 16 && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (base == 16 && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The low 8 bits of the number at the start of `rest`: signed when the number runs to the end,
// the unsigned value of the digits read so far when something else follows, 0 without digits.
std::uint8_t parseDocuments(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && rest[i] == ' ') {
        ++i;
    }
    bool negative = false;
    int base = 10;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) {
        negative = rest[i] == '-';
        ++i;
    } else if (i < rest.size() && (rest[i] == '$' || rest[i] == 'x' || rest[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < rest.size() && rest[i] == '0' &&
               (rest[i + 1] == 'x' || rest[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    const std::size_t firstDigit = i;
    unsigned value = 0; // only the low 8 bits matter, so overflow cannot change them
    for (int d; i < rest.size() && (d = digitValue(rest[i], base)) >= 0; ++i) {
        value = (value * static_cast<unsigned>(base) + static_cast<unsigned>(d)) & 0xFF;
    }
    if (i == firstDigit) {
        return 0;
    }
    if (i == rest.size() && negative) {
        value = (0x100 - value) & 0xFF;
    }
    return static_cast<std::uint8_t>(value);
}

std::string_view takeField(std::string_view& rest) {
    const auto separator = rest.find(';');
    if (separator == std::string_view::npos) {
        return {};
    }
    const std::string_view field = rest.substr(0, separator);
    rest.remove_prefix(separator + 1);
    return field;
}

// The documents number of a line without copying its texts.
std::uint8_t documentsOf(std::string_view line) {
    for (int field = 0; field < 3; ++field) {
        const auto separator = line.find(';');
        if (separator != std::string_view::npos) {
            line.remove_prefix(separator + 1);
        }
    }
    return parseDocuments(line);
}

// The first eight bytes of a sort key as a number that orders like the key; the NUL that ends a
// shorter key pads with zeros, which sort first as the key does.
std::uint64_t keyPrefix(const char* key) {
    std::uint64_t prefix = 0;
    bool ended = false;
    for (int i = 0; i < 8; ++i) {
        const auto byte = ended ? 0u : static_cast<unsigned char>(key[i]);
        ended = ended || byte == 0;
        prefix = prefix << 8 | byte;
    }
    return prefix;
}

} // namespace

TLine ParseLine(std::string_view line) {
    TLine parsed;
    std::string_view rest = line;
    parsed.English = takeField(rest);
    parsed.Definition = takeField(rest);
    parsed.Czech = takeField(rest);
    parsed.Documents = parseDocuments(rest);
    return parsed;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

ListIndexError::ListIndexError(int index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}

std::string UserCollationLocale() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            std::string locale(value);
            locale = locale.substr(0, locale.find_first_of(".@"));
            return locale == "C" || locale == "POSIX" ? std::string() : locale;
        }
    }
    return {};
}

struct Dictionary::Impl {
    std::string bytes;
    std::vector<std::uint32_t> lineStart;
    std::vector<std::uint32_t> lineLength;
    std::vector<std::uint8_t> documents;
    // NUL-terminated sort keys, one per line, in blocks that never move once written.
    std::vector<std::unique_ptr<char[]>> keyBlocks;
    std::size_t blockUsed = 0;
    std::size_t blockSize = 0;
    std::vector<const char*> keys;
    std::vector<std::uint8_t> scratch;
    UCollator* collator = nullptr;
    UConverter* converter = nullptr;
    std::vector<UChar> wide;

    ~Impl() {
        if (collator) {
            ucol_close(collator);
        }
        if (converter) {
            ucnv_close(converter);
        }
    }

    std::string_view line(std::uint32_t index) const {
        return std::string_view(bytes).substr(lineStart[index], lineLength[index]);
    }
    const char* key(std::uint32_t index) const { return keys[index]; }

    // Decodes the bytes of a line into `wide` and returns the number of UTF-16 units.
    int32_t decode(std::string_view raw) {
        if (wide.size() < raw.size() * 2 + 2) {
            wide.resize(raw.size() * 2 + 2);
        }
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_toUChars(converter, wide.data(), static_cast<int32_t>(wide.size()), raw.data(),
                          static_cast<int32_t>(raw.size()), &status);
        return U_SUCCESS(status) ? length : 0;
    }

    void appendKey(const UChar* text, int32_t length) {
        constexpr std::size_t BlockBytes = 1 << 20;
        const auto capacity = static_cast<int32_t>(scratch.size());
        int32_t needed = ucol_getSortKey(collator, text, length, scratch.data(), capacity);
        if (needed > capacity) {
            scratch.resize(static_cast<std::size_t>(needed));
            needed = ucol_getSortKey(collator, text, length, scratch.data(), needed);
        }
        const auto size = static_cast<std::size_t>(needed);
        if (keyBlocks.empty() || blockUsed + size > blockSize) {
            blockSize = std::max(BlockBytes, size);
            keyBlocks.push_back(std::make_unique<char[]>(blockSize));
            blockUsed = 0;
        }
        char* place = keyBlocks.back().get() + blockUsed;
        std::memcpy(place, scratch.data(), size);
        blockUsed += size;
        keys.push_back(place);
    }

    std::string toUtf8(std::string_view raw) {
        const int32_t length = decode(raw);
        std::string utf8(static_cast<std::size_t>(length) * 3, '\0');
        UErrorCode status = U_ZERO_ERROR;
        int32_t written = 0;
        u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &written, wide.data(), length,
                    &status);
        utf8.resize(U_SUCCESS(status) ? static_cast<std::size_t>(written) : 0);
        return utf8;
    }
};

Dictionary::Dictionary(std::string bytes, const std::string& encoding, const std::string& locale)
    : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    UErrorCode status = U_ZERO_ERROR;
    d.converter = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status) || ucnv_getMinCharSize(d.converter) != 1) {
        throw DictionaryError("Unknown or unsuitable encoding: " + encoding);
    }
    status = U_ZERO_ERROR;
    d.collator = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status)) {
        throw DictionaryError("No collation for the locale " + locale);
    }
    ucol_setStrength(d.collator, UCOL_SECONDARY);

    if (bytes.size() > UINT32_MAX) {
        throw DictionaryError("A dictionary holds at most 4 GiB");
    }
    d.bytes = std::move(bytes);
    const std::vector<std::string_view> lines = SplitLines(d.bytes);
    const std::size_t count = lines.size();
    d.lineStart.reserve(count);
    d.lineLength.reserve(count);
    d.documents.reserve(count);
    d.keys.reserve(count);
    d.scratch.resize(1024);
    for (std::string_view line : lines) {
        d.lineStart.push_back(static_cast<std::uint32_t>(line.data() - d.bytes.data()));
        d.lineLength.push_back(static_cast<std::uint32_t>(line.size()));
        d.documents.push_back(documentsOf(line));
        const int32_t length = d.decode(line);
        d.appendKey(d.wide.data(), length);
    }

    // Sorting on the first eight key bytes held beside each index keeps most comparisons in
    // cache; only ties look at the whole keys.
    struct Entry {
        std::uint64_t prefix;
        std::uint32_t index;
    };
    std::vector<Entry> entries(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        entries[i] = {keyPrefix(d.key(i)), i};
    }
    std::sort(entries.begin(), entries.end(), [&d](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        return std::strcmp(d.key(a.index), d.key(b.index)) < 0;
    });
    allLines_.resize(count);
    std::transform(entries.begin(), entries.end(), allLines_.begin(),
                   [](const Entry& e) { return e.index; });
    FilterByDocument(0);
}

Dictionary::~Dictionary() = default;
Dictionary::Dictionary(Dictionary&&) noexcept = default;
Dictionary& Dictionary::operator=(Dictionary&&) noexcept = default;

Dictionary Dictionary::Load(const std::string& path, const std::string& encoding,
                            const std::string& locale) {
    struct stat info {};
    std::ifstream file(path, std::ios::binary);
    if (!file || stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        throw DictionaryError("Cannot read the dictionary " + path);
    }
    // The size is only a hint: pipes and special files report none, so read to the end.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (file) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() * 2 + 4096);
        }
        file.read(bytes.data() + filled, static_cast<std::streamsize>(bytes.size() - filled));
        filled += static_cast<std::size_t>(file.gcount());
    }
    if (file.bad()) {
        throw DictionaryError("Cannot read the dictionary " + path);
    }
    bytes.resize(filled);
    return Dictionary(std::move(bytes), encoding, locale);
}

void Dictionary::FilterByDocument(std::uint8_t mask) {
    if (mask == 0) {
        mask = PmbokMask;
    }
    const Impl& d = *impl_;
    documentLines_.clear();
    for (std::uint32_t index : allLines_) {
        if ((d.documents[index] & mask) == 0) {
            continue;
        }
        if (!documentLines_.empty() &&
            std::strcmp(d.key(documentLines_.back()), d.key(index)) == 0) {
            continue;
        }
        documentLines_.push_back(index);
    }
}

int Dictionary::NearestIndex(std::string_view text) const {
    if (documentLines_.empty()) {
        return -1;
    }
    std::vector<UChar> wide(text.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8Lenient(wide.data(), static_cast<int32_t>(wide.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), &status);
    std::vector<char> key(static_cast<std::size_t>(length) * 3 + 16);
    const int32_t needed =
        ucol_getSortKey(impl_->collator, wide.data(), length,
                        reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    if (needed > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<std::size_t>(needed));
        ucol_getSortKey(impl_->collator, wide.data(), length,
                        reinterpret_cast<uint8_t*>(key.data()), needed);
    }
    const Impl& d = *impl_;
    const auto found = std::lower_bound(documentLines_.begin(), documentLines_.end(), key.data(),
                                        [&d](std::uint32_t index, const char* wanted) {
                                            return std::strcmp(d.key(index), wanted) < 0;
                                        });
    const auto position = static_cast<int>(found - documentLines_.begin());
    return found == documentLines_.end() ? position - 1 : position;
}

std::string Dictionary::AllLine(int position) const {
    if (position < 0 || position >= AllLinesCount()) {
        throw ListIndexError(position);
    }
    return impl_->toUtf8(impl_->line(allLines_[static_cast<std::size_t>(position)]));
}

std::string Dictionary::DocumentLine(int position) const {
    if (position < 0 || position >= DocumentLinesCount()) {
        throw ListIndexError(position);
    }
    return impl_->toUtf8(impl_->line(documentLines_[static_cast<std::size_t>(position)]));
}
