#include "dictionary.h"

#include "collation.h"
#include "dictionaryfile.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <unistd.h>

namespace preklad {

namespace {

// A line that belongs to some document: its sort key, where it starts in the text, its documents.
struct SortedLine {
    const char* key;
    std::uint32_t start;
    std::uint8_t documents;
    // Its key equals the key of the line before it in the sorted list.
    bool repeatsKey;
};

bool keyLess(const SortedLine& a, const SortedLine& b) {
    return a.key != b.key && std::strcmp(a.key, b.key) < 0;
}

// NUL-terminated sort keys in blocks that never move, so the address of a key stays valid.
class KeyArena {
  public:
    const char* add(const Collation& collation, std::u16string_view text) {
        for (;;) {
            std::uint8_t* place = blocks_.empty() ? nullptr : blocks_.back().get() + used_;
            const std::size_t needed = collation.sortKey(text, place, size_ - used_);
            if (needed <= size_ - used_) {
                used_ += needed;
                return reinterpret_cast<const char*>(place);
            }
            size_ = std::max(BlockBytes, needed);
            blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(size_));
            used_ = 0;
        }
    }

  private:
    static constexpr std::size_t BlockBytes = std::size_t{1} << 20;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t size_ = 0;
};

// The keys of lines seen lately. Lines that repeat share one key: a file of a few short lines
// repeated, the worst case for memory, then costs little more than the lines' records.
class RecentKeys {
  public:
    // The place of the line's key: empty when the line was not seen lately, to be filled then.
    const char*& of(std::string_view line) {
        Entry& entry = entries_[std::hash<std::string_view>{}(line) % entries_.size()];
        if (entry.line != line) {
            entry = {line, nullptr};
        }
        return entry.key;
    }

  private:
    struct Entry {
        std::string_view line;
        const char* key = nullptr;
    };
    std::array<Entry, 256> entries_{};
};

// Linux promises more memory than it has and ends the process when it runs out; a dictionary
// whose lists alone need more than the computer has is refused before anything is allocated.
void requireMemory(std::size_t bytes) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0 &&
        bytes / static_cast<std::size_t>(pageSize) > static_cast<std::size_t>(pages)) {
        throw std::bad_alloc();
    }
}

} // namespace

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
    std::string text;
    std::unique_ptr<Collation> collation;
    KeyArena keys;
    // AllLines without the lines of no document, in ascending order of their keys.
    std::vector<SortedLine> lines;
    // DocumentLines: positions in `lines`.
    std::vector<std::uint32_t> documentLines;

    std::string_view line(std::uint32_t position) const {
        return LineAt(text, lines[position].start);
    }
};

Dictionary::Dictionary(std::string bytes, const std::string& encoding, const std::string& locale)
    : Dictionary(std::move(bytes), std::make_unique<Collation>(encoding, locale)) {}

Dictionary::Dictionary(std::string bytes, std::unique_ptr<Collation> collation)
    : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    if (bytes.size() > MaxDictionaryBytes) {
        throw StartupError("Slovník je příliš velký (nejvýše 2 GiB)");
    }
    d.text = std::move(bytes);
    d.text.resize(TextBeforeNul(d.text).size());
    d.collation = std::move(collation);
    const std::string_view text = d.text;

    std::size_t count = 0;
    std::size_t keptBytes = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (SplitFields(line).Documents != 0) {
            ++count;
            keptBytes += line.size();
        }
    });
    requireMemory(d.text.size() + keptBytes + count * sizeof(SortedLine));
    d.lines.reserve(count);
    std::u16string wide;
    RecentKeys recent;
    ForEachLine(text, [&](std::string_view line) {
        const std::uint8_t documents = SplitFields(line).Documents;
        if (documents == 0) {
            return;
        }
        const char*& key = recent.of(line);
        if (!key) {
            d.collation->decode(line, wide);
            key = d.keys.add(*d.collation, wide);
        }
        d.lines.push_back(
            {key, static_cast<std::uint32_t>(line.data() - text.data()), documents, false});
    });
    std::sort(d.lines.begin(), d.lines.end(), keyLess);
    for (std::size_t i = 1; i < d.lines.size(); ++i) {
        d.lines[i].repeatsKey = !keyLess(d.lines[i - 1], d.lines[i]);
    }
    FilterByDocument(0);
}

Dictionary::~Dictionary() = default;
Dictionary::Dictionary(Dictionary&&) noexcept = default;
Dictionary& Dictionary::operator=(Dictionary&&) noexcept = default;

Dictionary Dictionary::Load(const std::string& path, const std::string& encoding,
                            const std::string& locale) {
    try {
        DictionaryFile file(path);
        // Checked before the file is read, so that a wrong encoding is told at once.
        auto collation = std::make_unique<Collation>(encoding, locale);
        return Dictionary(file.readAll(), std::move(collation));
    } catch (const std::bad_alloc&) {
        throw StartupError(path + ": na načtení slovníku nestačí paměť");
    } catch (const std::length_error&) {
        throw StartupError(path + ": na načtení slovníku nestačí paměť");
    }
}

void Dictionary::FilterByDocument(std::uint8_t mask) {
    if (mask == 0) {
        mask = PmbokMask;
    }
    Impl& d = *impl_;
    // Of the lines with one key, the first of the document is its entry. Counted first, so that
    // the list takes no more memory than its entries.
    const auto forEachEntry = [&d, mask](auto&& take) {
        bool taken = false;
        for (std::uint32_t position = 0; position < d.lines.size(); ++position) {
            const SortedLine& line = d.lines[position];
            taken = taken && line.repeatsKey;
            if (!taken && (line.documents & mask) != 0) {
                take(position);
                taken = true;
            }
        }
    };
    std::size_t count = 0;
    forEachEntry([&count](std::uint32_t) { ++count; });
    d.documentLines.clear();
    if (d.documentLines.capacity() > count * 2) {
        d.documentLines.shrink_to_fit();
    }
    d.documentLines.reserve(count);
    forEachEntry([&d](std::uint32_t position) { d.documentLines.push_back(position); });
}

int Dictionary::NearestIndex(std::string_view text) const {
    const Impl& d = *impl_;
    if (d.documentLines.empty()) {
        return -1;
    }
    const std::vector<char> key = d.collation->sortKeyOfUtf8(text);
    const auto found = std::lower_bound(d.documentLines.begin(), d.documentLines.end(), key.data(),
                                        [&d](std::uint32_t position, const char* wanted) {
                                            return std::strcmp(d.lines[position].key, wanted) < 0;
                                        });
    const auto index = static_cast<int>(found - d.documentLines.begin());
    return found == d.documentLines.end() ? index - 1 : index;
}

int Dictionary::DocumentLinesCount() const {
    return static_cast<int>(impl_->documentLines.size());
}

std::string Dictionary::DocumentLine(int position) const {
    const Impl& d = *impl_;
    if (position < 0 || position >= DocumentLinesCount()) {
        throw ListIndexError(position);
    }
    return d.collation->toUtf8(d.line(d.documentLines[static_cast<std::size_t>(position)]));
}

TLine Dictionary::NearestLine(std::string_view text, std::size_t longest) const {
    const Impl& d = *impl_;
    const int position = NearestIndex(text);
    if (position < 0) {
        throw ListIndexError(position);
    }
    // The line's own bytes are split: ";" is the same byte in every encoding a dictionary may
    // have, and only what is wanted of a long field gets decoded.
    const LineFields fields =
        SplitFields(d.line(d.documentLines[static_cast<std::size_t>(position)]));
    return {d.collation->toUtf8(fields.English, longest),
            d.collation->toUtf8(fields.Definition, longest),
            d.collation->toUtf8(fields.Czech, longest), fields.Documents};
}

} // namespace preklad
