#include "indexbuilder.h"

#include "collation.h"
#include "folding.h"
#include "platform.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace preklad {

namespace {

// A line that belongs to some document, while it is sorted.
struct SortedLine {
    const char* key;
    std::uint32_t start;
    std::uint8_t documents;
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
    const std::uint64_t memory = platform::PhysicalMemory();
    if (memory > 0 && bytes > memory) {
        throw std::bad_alloc();
    }
}

// The records in sorted order, each marked when its key equals the one before it. The keys
// are dropped on return.
std::vector<IndexRecord> sortedRecords(std::string_view text, const Collation& collation,
                                       Direction direction, const Progress& progress) {
    std::size_t count = 0;
    std::size_t keptBytes = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (SplitFields(line).Documents != 0) {
            ++count;
            keptBytes += line.size();
        }
    });
    // The text, the keys, the lines while they are sorted, then the records and the folded terms
    // beside the index they make.
    requireMemory(text.size() + 2 * keptBytes +
                  count *
                      (sizeof(SortedLine) + 2 * sizeof(IndexRecord) + 2 * sizeof(std::uint32_t)));
    std::vector<SortedLine> lines;
    lines.reserve(count);
    KeyArena keys;
    RecentKeys recent;
    std::u16string wide;
    ForEachLine(text, [&](std::string_view line) {
        const std::uint8_t documents = SplitFields(line).Documents;
        if (documents == 0) {
            return;
        }
        if (lines.size() % 16384 == 0) {
            progress.at(10 + static_cast<int>(lines.size() * 60 / count));
        }
        const char*& key = recent.of(line);
        if (!key) {
            collation.comparable(line, direction, wide);
            key = keys.add(collation, wide);
        }
        lines.push_back({key, static_cast<std::uint32_t>(line.data() - text.data()), documents});
    });
    progress.at(70);
    std::sort(lines.begin(), lines.end(), keyLess);
    progress.at(80);
    // Of the lines with one key, only the first of each document can become an entry, for any
    // mask: the others are not kept, so lines repeated many times cost one record.
    const auto forEachKept = [&lines](auto&& keep) {
        std::uint8_t documentsSeen = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == 0 || keyLess(lines[i - 1], lines[i])) {
                documentsSeen = 0;
            }
            if ((lines[i].documents & ~documentsSeen) != 0) {
                keep(lines[i], documentsSeen != 0);
                documentsSeen |= lines[i].documents;
            }
        }
    };
    std::size_t kept = 0;
    forEachKept([&kept](const SortedLine&, bool) { ++kept; });
    std::vector<IndexRecord> records;
    records.reserve(kept);
    forEachKept([&records, text](const SortedLine& line, bool repeatsKey) {
        records.push_back(
            {line.start, 0, LineChecksum(LineAt(text, line.start)), line.documents, repeatsKey, 0});
    });
    return records;
}

} // namespace

std::string FoldedTermOf(const Collation& collation, std::string_view term) {
    std::u16string wide;
    collation.decode(term.substr(0, FoldedTermLength * 8), wide);
    std::u16string folded = Fold(wide);
    std::size_t units = 0;
    for (std::size_t points = 0; units < folded.size() && points < FoldedTermLength; ++points) {
        units += U16_IS_LEAD(folded[units]) && units + 1 < folded.size() ? 2 : 1;
    }
    folded.resize(units);
    return Collation::ToUtf8(folded);
}

IndexContent BuildIndexContent(std::string_view bytes, const Collation& collation,
                               Direction direction, const Progress& progress) {
    const std::string_view text = TextBeforeNul(bytes);
    IndexContent content;
    content.textBytes = static_cast<std::uint32_t>(text.size());
    content.records = sortedRecords(text, collation, direction, progress);
    // Equal records share the folded term of the first of them.
    for (IndexRecord& record : content.records) {
        const auto done = static_cast<std::size_t>(&record - content.records.data());
        if (done % 16384 == 0) {
            progress.at(80 + static_cast<int>(done * 10 / content.records.size()));
        }
        if (record.repeatsKey) {
            record.folded = (&record - 1)->folded;
            continue;
        }
        record.folded = static_cast<std::uint32_t>(content.folded.size());
        const std::string term =
            FoldedTermOf(collation, TermOf(SplitFields(LineAt(text, record.start)), direction));
        content.folded += static_cast<char>(term.size());
        content.folded += term;
        if (content.folded.size() > UINT32_MAX - 256) {
            throw std::length_error("folded terms beyond 4 GiB");
        }
    }
    progress.at(90);
    MakeLists(content, progress);
    return content;
}

void MakeLists(IndexContent& content, const Progress& progress) {
    const auto count = static_cast<std::uint32_t>(content.records.size());
    const auto recordAt = [&content](std::uint32_t position) { return content.records[position]; };
    for (int bit = 0; bit < DocumentBits; ++bit) {
        progress.at(90 + bit);
        std::vector<std::uint32_t>& list = content.lists[bit];
        list.clear();
        ForEachEntry(count, static_cast<std::uint8_t>(1u << bit), recordAt,
                     [&list](std::uint32_t position) { list.push_back(position); });
        content.foldedOrders[bit] = FoldedOrder(
            static_cast<std::uint32_t>(list.size()), [&content, &list](std::uint32_t entry) {
                const std::uint32_t at = content.records[list[entry]].folded;
                return std::string_view(content.folded)
                    .substr(at + 1, static_cast<unsigned char>(content.folded[at]));
            });
    }
}

} // namespace preklad
