#include "dictionary.h"

#include "collation.h"
#include "indexbuilder.h"
#include "indexcache.h"
#include "linesource.h"
#include "platform.h"
#include "sortedindex.h"

#include <array>
#include <cstdlib>
#include <new>
#include <optional>

namespace preklad {

namespace {

DictionaryError outOfMemory(const std::string& path) {
    return StartupError(path + ": na načtení slovníku nestačí paměť");
}

// The sorted lines of one direction and the collation they were sorted by.
struct Order {
    std::unique_ptr<Collation> collation;
    std::optional<SortedIndex> index;
};

// An index held in memory instead of a file.
SortedIndex inMemory(std::string bytes) {
    auto owner = std::make_shared<const std::string>(std::move(bytes));
    return SortedIndex(*owner, owner);
}

bool singleBit(std::uint8_t mask) {
    return (mask & (mask - 1)) == 0;
}

int bitOf(std::uint8_t mask) {
    int bit = 0;
    while ((mask >> bit) != 1) {
        ++bit;
    }
    return bit;
}

} // namespace

ListIndexError::ListIndexError(int index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}

std::string UserCollationLocale() {
    return platform::CollationLocale();
}

struct Dictionary::Impl {
    std::unique_ptr<LineSource> source;
    std::string encoding;
    std::string locale;
    std::string indexFolder;
    // The file as it was when the dictionary was loaded; only its size for bytes in memory.
    IndexSource file;
    std::array<Order, 2> orders;
    Direction direction = Direction::English;
    std::uint8_t mask = PmbokMask;
    // DocumentLines: the list of one document bit of the index, or, for a mask of several
    // bits, positions of records held here.
    int listBit = 0;
    std::vector<std::uint32_t> ownLines;
    mutable std::string buffer;

    Order& order() { return orders[static_cast<int>(direction)]; }
    const Order& order() const { return orders[static_cast<int>(direction)]; }
    const SortedIndex& index() const { return *order().index; }
    const Collation& collation() const { return *order().collation; }

    int count() const {
        return static_cast<int>(singleBit(mask) ? index().listCount(listBit) : ownLines.size());
    }
    IndexRecord entry(int position) const {
        if (position < 0 || position >= count()) {
            throw ListIndexError(position);
        }
        const auto at = static_cast<std::uint32_t>(position);
        return index().record(singleBit(mask) ? index().listEntry(listBit, at) : ownLines[at]);
    }
    std::string_view line(const IndexRecord& record) const {
        return source->line(record.start, buffer);
    }

    IndexSource sourceFor(Direction d, const Collation& collation) const {
        IndexSource wanted = file;
        wanted.encoding = encoding;
        wanted.locale = d == Direction::English ? locale : CzechCollationLocale;
        wanted.collatorVersion = collation.version();
        wanted.direction = d;
        return wanted;
    }

    // The sorted lines of a direction: its index when a valid one exists, else sorted here
    // and, when the file has not changed meanwhile, written as its index.
    void prepare(Direction d) {
        Order& o = orders[static_cast<int>(d)];
        if (o.index) {
            return;
        }
        if (!o.collation) {
            o.collation = std::make_unique<Collation>(
                encoding, d == Direction::English ? locale : CzechCollationLocale);
        }
        const IndexSource wanted = sourceFor(d, *o.collation);
        if (source->file()) {
            if (auto index = OpenIndex(indexFolder, wanted)) {
                o.index.emplace(std::move(*index));
                return;
            }
        }
        build(d, wanted);
    }

    void build(Direction d, const IndexSource& wanted) {
        Order& o = orders[static_cast<int>(d)];
        std::string storage;
        const std::string_view bytes = source->bytes(storage);
        std::string image = EncodeIndex(wanted, BuildIndexContent(bytes, *o.collation, d));
        storage = {};
        const DictionaryFile* file = source->file();
        if (file && !indexFolder.empty()) {
            IndexSource now = file->describe();
            now.encoding = wanted.encoding;
            now.locale = wanted.locale;
            now.collatorVersion = wanted.collatorVersion;
            now.direction = d;
            if (now == wanted && StoreIndex(indexFolder, wanted, image)) {
                if (auto index = OpenIndex(indexFolder, wanted)) {
                    o.index.emplace(std::move(*index));
                    return;
                }
            }
        }
        o.index.emplace(inMemory(std::move(image)));
    }

    // An index found corrupt while it was read is never read again: the lines are sorted anew.
    template <typename Body> auto trusting(Body&& body) -> decltype(body()) {
        try {
            return body();
        } catch (const IndexCorruption&) {
            order().index.reset();
            build(direction, sourceFor(direction, collation()));
            filter();
            return body();
        }
    }

    void filter() {
        ownLines.clear();
        if (singleBit(mask)) {
            listBit = bitOf(mask);
            ownLines.shrink_to_fit();
            return;
        }
        const SortedIndex& sorted = index();
        std::size_t entries = 0;
        const auto recordAt = [&sorted](std::uint32_t position) { return sorted.record(position); };
        ForEachEntry(sorted.lineCount(), mask, recordAt, [&entries](std::uint32_t) { ++entries; });
        ownLines.reserve(entries);
        ForEachEntry(sorted.lineCount(), mask, recordAt,
                     [this](std::uint32_t position) { ownLines.push_back(position); });
    }
};

Dictionary::Dictionary() : impl_(std::make_unique<Impl>()) {}

Dictionary::Dictionary(std::string bytes, const std::string& encoding, const std::string& locale)
    : Dictionary() {
    if (bytes.size() > MaxDictionaryBytes) {
        throw StartupError("Slovník je příliš velký (nejvýše 2 GiB)");
    }
    impl_->encoding = encoding;
    impl_->locale = locale;
    impl_->file.size = bytes.size();
    impl_->source = std::make_unique<LineSource>(std::move(bytes));
    impl_->prepare(Direction::English);
    FilterByDocument(0);
}

Dictionary::~Dictionary() = default;
Dictionary::Dictionary(Dictionary&&) noexcept = default;
Dictionary& Dictionary::operator=(Dictionary&&) noexcept = default;

Dictionary Dictionary::Load(const std::string& path, const std::string& encoding,
                            const std::string& locale) {
    LoadOptions options;
    options.encoding = encoding;
    options.locale = locale;
    return Load(path, options);
}

Dictionary Dictionary::Load(const std::string& path, const LoadOptions& options) {
    try {
        auto file = std::make_unique<DictionaryFile>(path);
        Dictionary dictionary;
        Impl& d = *dictionary.impl_;
        d.encoding = options.encoding;
        d.locale = options.locale;
        d.indexFolder = options.indexFolder;
        d.direction = options.direction;
        // Checked before the file is read, so that a wrong encoding is told at once.
        d.orders[static_cast<int>(d.direction)].collation = std::make_unique<Collation>(
            d.encoding, d.direction == Direction::English ? d.locale : CzechCollationLocale);
        if (d.indexFolder.empty()) {
            // Without an index the file is read once and kept.
            std::string bytes = file->readAll();
            d.file.size = bytes.size();
            d.source = std::make_unique<LineSource>(std::move(bytes));
        } else {
            d.file = file->describe();
            d.source = std::make_unique<LineSource>(std::move(file));
        }
        d.prepare(d.direction);
        d.source->limit(d.order().index->textBytes());
        dictionary.FilterByDocument(0);
        return dictionary;
    } catch (const std::bad_alloc&) {
        throw outOfMemory(path);
    } catch (const std::length_error&) {
        throw outOfMemory(path);
    }
}

void Dictionary::FilterByDocument(std::uint8_t mask) {
    impl_->mask = mask == 0 ? PmbokMask : mask;
    impl_->trusting([this] {
        impl_->filter();
        return 0;
    });
}

int Dictionary::NearestIndex(std::string_view text) const {
    const Impl& d = *impl_;
    return impl_->trusting([&d, text] {
        const int count = d.count();
        if (count == 0) {
            return -1;
        }
        const std::u16string typed = Collation::FromUtf8(text);
        std::u16string line;
        int low = 0;
        int high = count;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            d.collation().comparable(d.line(d.entry(middle)), d.direction, line);
            if (d.collation().compare(line, typed) < 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low == count ? count - 1 : low;
    });
}

int Dictionary::DocumentLinesCount() const {
    return impl_->trusting([this] { return impl_->count(); });
}

std::string Dictionary::DocumentLine(int position) const {
    const Impl& d = *impl_;
    return impl_->trusting(
        [&d, position] { return d.collation().toUtf8(d.line(d.entry(position))); });
}

TLine Dictionary::DocumentEntry(int position, std::size_t longest) const {
    const Impl& d = *impl_;
    return impl_->trusting([&d, position, longest] {
        // The line's own bytes are split: ";" is the same byte in every encoding a dictionary
        // may have, and only what is wanted of a long field gets decoded.
        const LineFields fields = SplitFields(d.line(d.entry(position)));
        const Collation& c = d.collation();
        return TLine{c.toUtf8(fields.English, longest), c.toUtf8(fields.Definition, longest),
                     c.toUtf8(fields.Czech, longest), fields.Documents};
    });
}

TLine Dictionary::NearestLine(std::string_view text, std::size_t longest) const {
    return DocumentEntry(NearestIndex(text), longest);
}

std::string Dictionary::FoldedTerm(int position) const {
    const Impl& d = *impl_;
    return impl_->trusting(
        [&d, position] { return std::string(d.index().foldedTerm(d.entry(position))); });
}

Direction Dictionary::direction() const {
    return impl_->direction;
}

void Dictionary::SetDirection(Direction direction) {
    try {
        impl_->prepare(direction);
    } catch (const std::bad_alloc&) {
        throw DictionaryError("Na seřazení slovníku nestačí paměť");
    } catch (const std::length_error&) {
        throw DictionaryError("Na seřazení slovníku nestačí paměť");
    }
    impl_->direction = direction;
    FilterByDocument(impl_->mask);
}

} // namespace preklad
