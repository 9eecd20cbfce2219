#include "dictionary.h"
#include "dictionarypeer.h"

#include "collation.h"
#include "dictionaryfile.h"
#include "indexbuilder.h"
#include "indexcache.h"
#include "linesource.h"
#include "platform.h"
#include "sortedindex.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <random>

namespace preklad {

namespace {

DictionaryError outOfMemory(const std::string& path) {
    return DictionaryError(DictionaryError::Reason::NoMemoryToLoad, path);
}

// Records of an index checked at random against the text and their neighbours when the index
// is opened: a forged order or forged starts are found at once with good odds, and what slips
// through is caught by the checks of each answer.
constexpr int SampledRecords = 16;

// How many entries after the place of a chosen term are compared with it: terms cut to the same
// beginning lie together.
constexpr int TermsSharingABeginning = 64;

// The sorted lines of one direction, the collation they were sorted by, and where the lines
// are read.
struct Order {
    std::unique_ptr<Collation> collation;
    std::optional<SortedIndex> index;
    std::optional<LineSource> lines;
};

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

// Sorted by the start, then the position, as std::sort would: a radix sort of the starts in two
// passes of 16 bits, stable, over pairs that come in the order of their positions. A search of a
// million lines spent a tenth of its time in std::sort.
void SortByStart(std::vector<std::pair<std::uint32_t, int>>& pairs) {
    std::vector<std::pair<std::uint32_t, int>> sorted(pairs.size());
    for (const int shift : {0, 16}) {
        std::vector<std::size_t> first(65537);
        for (const auto& pair : pairs) {
            ++first[((pair.first >> shift) & 0xFFFF) + 1];
        }
        for (std::size_t digit = 1; digit < first.size(); ++digit) {
            first[digit] += first[digit - 1];
        }
        for (const auto& pair : pairs) {
            sorted[first[(pair.first >> shift) & 0xFFFF]++] = pair;
        }
        pairs.swap(sorted);
    }
}

} // namespace

ListIndexError::ListIndexError(int index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")"), index_(index) {
}

std::string UserCollationLocale() {
    return platform::CollationLocale();
}

struct Dictionary::Impl {
    // The open file; nothing for bytes given in memory.
    std::unique_ptr<DictionaryFile> file;
    // The whole text, when it is held in memory.
    std::string text;
    bool textInMemory = false;
    std::string path;
    std::string encoding;
    std::string locale;
    std::unique_ptr<IndexFolder> folder;
    IndexProblem indexProblem;
    bool indexProblemTaken = false;
    // The file as it was when the dictionary was loaded; only its size for bytes in memory.
    IndexSource described;
    std::array<Order, 2> orders;
    Direction direction = Direction::English;
    std::uint8_t mask = PmbokMask;
    // DocumentLines: the list of one document bit of the index, or, for a mask of several
    // bits, positions of records held here.
    int listBit = 0;
    std::vector<std::uint32_t> ownLines;
    // The folded order of ownLines, made when it is first needed.
    mutable std::optional<std::vector<std::uint32_t>> ownFoldedOrder;
    mutable std::string buffer;
    int nesting = 0;
    // The thread of the living Deferral, if any.
    std::atomic<std::thread::id> deferringThread{};

    Order& order() { return orders[static_cast<int>(direction)]; }
    const Order& order() const { return orders[static_cast<int>(direction)]; }
    const SortedIndex& index() const {
        if (!order().index) {
            throw std::logic_error("the dictionary is not prepared");
        }
        return *order().index;
    }
    const Collation& collation() const { return *order().collation; }

    int count() const {
        return static_cast<int>(singleBit(mask) ? index().listCount(listBit) : ownLines.size());
    }
    std::uint32_t recordPosition(int position) const {
        if (position < 0 || position >= count()) {
            throw ListIndexError(position);
        }
        const auto at = static_cast<std::uint32_t>(position);
        return singleBit(mask) ? index().listEntry(listBit, at) : ownLines[at];
    }
    IndexRecord entry(int position) const {
        const IndexRecord record = index().record(recordPosition(position));
        if ((record.documents & mask) == 0) {
            throw IndexCorruption("an entry of a document outside it");
        }
        return record;
    }
    std::string_view line(const IndexRecord& record) const {
        return order().lines->line(record, buffer);
    }
    std::u16string comparable(int position) const {
        std::u16string text;
        collation().comparable(line(entry(position)), direction, text);
        return text;
    }

    std::string_view termOf(const IndexRecord& record) const {
        return TermOf(SplitFields(line(record)), direction);
    }

    IndexSource sourceFor(Direction d, const Collation& collation) const {
        IndexSource wanted = described;
        wanted.encoding = encoding;
        wanted.locale = d == Direction::English ? locale : CzechCollationLocale;
        wanted.collatorVersion = collation.version();
        wanted.direction = d;
        return wanted;
    }

    Collation& collationFor(Direction d) {
        Order& o = orders[static_cast<int>(d)];
        if (!o.collation) {
            o.collation = std::make_unique<Collation>(
                encoding, d == Direction::English ? locale : CzechCollationLocale);
        }
        return *o.collation;
    }

    void noteProblem(const IndexProblem& problem) {
        if (indexProblem.kind == IndexProblem::Kind::None) {
            indexProblem = problem;
        }
    }

    // The sorted lines of a direction: its index when a valid one exists, else sorted here
    // and, when the file has not changed meanwhile, written as its index.
    void prepare(Direction d, const Progress& progress) {
        Order& o = orders[static_cast<int>(d)];
        if (o.index) {
            return;
        }
        const IndexSource wanted = sourceFor(d, collationFor(d));
        if (file && !textInMemory && folder) {
            if (std::optional<SortedIndex> index = folder->open(wanted)) {
                o.index.emplace(std::move(*index));
                o.lines.emplace(*file, o.index->textBytes());
                try {
                    sample(d);
                    return;
                } catch (const IndexCorruption&) {
                    o.index.reset();
                    o.lines.reset();
                }
            }
        }
        build(d, wanted, progress);
    }

    void build(Direction d, const IndexSource& wanted, const Progress& progress) {
        Order& o = orders[static_cast<int>(d)];
        progress.at(0);
        std::string storage;
        if (!textInMemory) {
            storage = file->readAll();
        }
        const std::string_view bytes = textInMemory ? std::string_view(text) : storage;
        progress.at(10);
        std::string image =
            EncodeIndex(wanted, BuildIndexContent(bytes, *o.collation, d, progress));
        storage = {};
        if (file && folder) {
            IndexSource now = file->describe();
            now.encoding = wanted.encoding;
            now.locale = wanted.locale;
            now.collatorVersion = wanted.collatorVersion;
            now.direction = d;
            // An index is stored only for the file it was made from.
            if (now == wanted) {
                const IndexProblem problem = folder->store(wanted, image);
                noteProblem(problem);
                if (problem.kind == IndexProblem::Kind::None && !textInMemory) {
                    if (std::optional<SortedIndex> index = folder->open(wanted)) {
                        o.index.emplace(std::move(*index));
                        o.lines.emplace(*file, o.index->textBytes());
                        return;
                    }
                }
            }
        }
        o.index.emplace(std::move(image));
        if (textInMemory) {
            o.lines.emplace(text);
        } else {
            o.lines.emplace(*file, o.index->textBytes());
        }
    }

    // Checks records chosen at random: each begins a line with its documents and checksum, it
    // sorts before its neighbour (or equal to it, when so marked), its folded term is its term
    // folded; and the lists and folded orders go up where they are looked at.
    void sample(Direction d) {
        const Order& o = orders[static_cast<int>(d)];
        const SortedIndex& sorted = *o.index;
        char after = 0;
        if (sorted.textBytes() < described.size &&
            (file->readAt(sorted.textBytes(), &after, 1) != 1 || after != '\0')) {
            throw IndexCorruption("the text does not end where the index says");
        }
        std::mt19937 random(std::random_device{}());
        const auto below = [&random](std::uint32_t n) {
            return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random);
        };
        std::u16string first;
        std::u16string second;
        for (int i = 0; i < SampledRecords && sorted.lineCount() > 1; ++i) {
            const std::uint32_t at = below(sorted.lineCount() - 1);
            const IndexRecord a = sorted.record(at);
            const IndexRecord b = sorted.record(at + 1);
            const LineFields fields = SplitFields(o.lines->line(a, buffer));
            if (sorted.foldedTerm(a) != FoldedTermOf(*o.collation, TermOf(fields, d))) {
                throw IndexCorruption("a folded term is not its term folded");
            }
            o.collation->comparable(o.lines->line(a, buffer), d, first);
            o.collation->comparable(o.lines->line(b, buffer), d, second);
            const int order = o.collation->compare(first, second);
            if (b.repeatsKey ? order != 0 : order >= 0) {
                throw IndexCorruption("records out of order");
            }
        }
        for (int bit = 0; bit < DocumentBits; ++bit) {
            if (sorted.listCount(bit) > 1) {
                const std::uint32_t at = below(sorted.listCount(bit) - 1);
                if (sorted.listEntry(bit, at) >= sorted.listEntry(bit, at + 1)) {
                    throw IndexCorruption("a list out of order");
                }
            }
            if (sorted.foldedOrderCount(bit) > 1) {
                const std::uint32_t at = below(sorted.foldedOrderCount(bit) - 1);
                const auto term = [&](std::uint32_t k) {
                    return sorted.foldedTerm(
                        sorted.record(sorted.listEntry(bit, sorted.foldedOrderEntry(bit, k))));
                };
                if (term(at) >= term(at + 1)) {
                    throw IndexCorruption("a folded order out of order");
                }
                if (sorted.foldedOrderTermAt(bit, at) !=
                    sorted.record(sorted.listEntry(bit, sorted.foldedOrderEntry(bit, at))).folded) {
                    throw IndexCorruption("a folded order's term is not its entry's");
                }
            }
        }
    }

    void filter() {
        ownLines.clear();
        ownFoldedOrder.reset();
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

    const std::vector<std::uint32_t>& ownFolded() const {
        if (!ownFoldedOrder) {
            ownFoldedOrder = FoldedOrder(
                static_cast<std::uint32_t>(ownLines.size()), [this](std::uint32_t position) {
                    return index().foldedTerm(index().record(ownLines[position]));
                });
        }
        return *ownFoldedOrder;
    }

    // The file read again whole and kept in memory; both directions sorted anew from it.
    void reloadWhole(const Progress& progress) {
        std::string bytes;
        IndexSource now = described;
        if (file) {
            now = file->describe();
            bytes = file->readAll();
            // Stored as the file's index only when the file stood still while it was read.
            if (file->describe() != now) {
                folder.reset();
            }
        } else {
            bytes = std::move(text);
        }
        text = std::move(bytes);
        text.resize(TextBeforeNul(text).size());
        textInMemory = true;
        described = now;
        for (Order& o : orders) {
            o.index.reset();
            o.lines.reset();
        }
        prepare(direction, progress);
        filter();
    }
};

Dictionary::Nesting::Nesting(const Dictionary& d) : dictionary(d) {
    ++d.impl_->nesting;
}

Dictionary::Nesting::~Nesting() {
    --dictionary.impl_->nesting;
}

bool Dictionary::nested() const {
    return impl_->nesting > 0;
}

bool Dictionary::deferred() const {
    return impl_->deferringThread.load() == std::this_thread::get_id();
}

Dictionary::Deferral::Deferral(Dictionary& dictionary)
    : dictionary_(dictionary),
      before_(dictionary.impl_->deferringThread.exchange(std::this_thread::get_id())) {}

Dictionary::Deferral::~Deferral() {
    dictionary_.impl_->deferringThread = before_;
}

void Dictionary::ReloadWhole(const Progress& progress) const {
    try {
        impl_->reloadWhole(progress);
    } catch (const std::bad_alloc&) {
        throw DictionaryError(DictionaryError::Reason::NoMemoryToSort);
    } catch (const std::length_error&) {
        throw DictionaryError(DictionaryError::Reason::NoMemoryToSort);
    }
}

void Dictionary::Reload(const Progress& progress) {
    ReloadWhole(progress);
}

Dictionary::Dictionary() : impl_(std::make_unique<Impl>()) {}

Dictionary::Dictionary(std::string bytes, const std::string& encoding, const std::string& locale)
    : Dictionary() {
    if (bytes.size() > MaxDictionaryBytes) {
        throw DictionaryError(DictionaryError::Reason::TooBig);
    }
    impl_->encoding = encoding;
    impl_->locale = locale;
    impl_->described.size = bytes.size();
    impl_->text = std::move(bytes);
    impl_->text.resize(TextBeforeNul(impl_->text).size());
    impl_->textInMemory = true;
    impl_->prepare(Direction::English, {});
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
    Dictionary dictionary = Open(path, options);
    dictionary.Prepare(options.direction);
    return dictionary;
}

Dictionary Dictionary::Open(const std::string& path, const LoadOptions& options) {
    Dictionary dictionary;
    Impl& d = *dictionary.impl_;
    d.path = path;
    d.file = std::make_unique<DictionaryFile>(path);
    d.encoding = options.encoding;
    d.locale = options.locale;
    d.direction = options.direction;
    // Checked before the file is read, so that a wrong encoding is told at once.
    d.collationFor(d.direction);
    if (!options.indexFolder.empty()) {
        d.folder = std::make_unique<IndexFolder>(options.indexFolder);
        d.noteProblem(d.folder->problem());
    }
    try {
        if (options.indexFolder.empty()) {
            // Without an index the file is read once and kept.
            d.text = d.file->readAll();
            d.described.size = d.text.size();
            d.text.resize(TextBeforeNul(d.text).size());
            d.textInMemory = true;
        } else {
            d.described = d.file->describe();
        }
    } catch (const std::bad_alloc&) {
        throw outOfMemory(path);
    } catch (const std::length_error&) {
        throw outOfMemory(path);
    }
    return dictionary;
}

void Dictionary::Prepare(Direction direction, const Progress& progress) {
    try {
        impl_->prepare(direction, progress);
    } catch (const std::bad_alloc&) {
        throw outOfMemory(impl_->path);
    } catch (const std::length_error&) {
        throw outOfMemory(impl_->path);
    }
    if (direction == impl_->direction) {
        FilterByDocument(impl_->mask);
    }
}

bool Dictionary::Prepared(Direction direction) const {
    return impl_->orders[static_cast<int>(direction)].index.has_value();
}

void Dictionary::FilterByDocument(std::uint8_t mask) {
    impl_->mask = mask == 0 ? PmbokMask : mask;
    Consistent([this] {
        impl_->filter();
        return 0;
    });
}

int Dictionary::NearestIndex(std::string_view text) const {
    const Impl& d = *impl_;
    return Consistent([&d, text] {
        const int count = d.count();
        if (count == 0) {
            return -1;
        }
        const Collation& c = d.collation();
        const std::u16string typed = Collation::FromUtf8(text);
        std::u16string line;
        int low = 0;
        int high = count;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            c.comparable(d.line(d.entry(middle)), d.direction, line);
            if (c.compare(line, typed) < 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        const int found = low == count ? count - 1 : low;
        // The answer must sit where the text belongs among its neighbours, which must be in
        // order: an index whose order was forged is found out here.
        const std::u16string here = d.comparable(found);
        const bool placed = low == count ? c.compare(here, typed) < 0 : c.compare(here, typed) >= 0;
        bool ordered = true;
        if (found > 0) {
            const std::u16string before = d.comparable(found - 1);
            ordered = c.compare(before, typed) < 0 && c.compare(before, here) < 0;
        }
        if (found + 1 < count) {
            ordered = ordered && c.compare(here, d.comparable(found + 1)) < 0;
        }
        if (!placed || !ordered) {
            throw IndexCorruption("the lines around an answer are out of order");
        }
        return found;
    });
}

int Dictionary::DocumentLinesCount() const {
    return Consistent([this] { return impl_->count(); });
}

std::string DictionaryPeer::DocumentLine(const Dictionary& dictionary, int position) {
    const Dictionary::Impl& d = *dictionary.impl_;
    return dictionary.Consistent(
        [&d, position] { return d.collation().toUtf8(d.line(d.entry(position))); });
}

TLine Dictionary::DocumentEntry(int position, std::size_t longest) const {
    const Impl& d = *impl_;
    return Consistent([&d, position, longest] {
        // The line's own bytes are split: ";" is the same byte in every encoding a dictionary
        // may have, and only what is wanted of a long field gets decoded.
        const LineFields fields = SplitFields(d.line(d.entry(position)));
        const Collation& c = d.collation();
        return TLine{c.toUtf8(fields.English, longest), c.toUtf8(fields.Definition, longest),
                     c.toUtf8(fields.Czech, longest), fields.Documents};
    });
}

void Dictionary::WriteEntry(
    int position, const std::function<void(int field, std::string_view piece)>& write) const {
    const Impl& d = *impl_;
    // The line is checked whole before anything of it is written.
    const LineFields fields =
        Consistent([&d, position] { return SplitFields(d.line(d.entry(position))); });
    int field = 0;
    for (const std::string_view text : {fields.English, fields.Definition, fields.Czech}) {
        d.collation().toUtf8Pieces(
            text, [&write, field](std::string_view piece) { write(field, piece); });
        ++field;
    }
}

std::optional<TLine> Dictionary::ChosenEntry(const Choice& choice, std::size_t longest) const {
    const Impl& d = *impl_;
    return Consistent([this, &d, &choice, longest]() -> std::optional<TLine> {
        const int count = d.count();
        const auto chosenAt = [&](int position) {
            return TermOf(DocumentEntry(position, choice.longest), d.direction) == choice.term;
        };
        int position = choice.position;
        if (position < 0 || position >= count || !chosenAt(position)) {
            // The term's entry is the first not below it, or (for a term cut short) one soon
            // after.
            const int first = count == 0 ? 0 : NearestIndex(choice.term);
            position = -1;
            for (int at = first; at < count && at < first + TermsSharingABeginning; ++at) {
                if (chosenAt(at)) {
                    position = at;
                    break;
                }
            }
        }
        if (position < 0) {
            return std::nullopt;
        }
        return DocumentEntry(position, longest);
    });
}

TLine Dictionary::NearestLine(std::string_view text, std::size_t longest) const {
    return Consistent([&] { return DocumentEntry(NearestIndex(text), longest); });
}

std::string Dictionary::FoldedTerm(int position) const {
    const Impl& d = *impl_;
    return Consistent(
        [&d, position] { return std::string(d.index().foldedTerm(d.entry(position))); });
}

int Dictionary::FoldedOrderCount() const {
    const Impl& d = *impl_;
    return Consistent([&d] {
        return static_cast<int>(singleBit(d.mask) ? d.index().foldedOrderCount(d.listBit)
                                                  : d.ownFolded().size());
    });
}

int Dictionary::FoldedOrderEntry(int index) const {
    const Impl& d = *impl_;
    return Consistent([&d, index] {
        const auto at = static_cast<std::uint32_t>(index);
        if (!singleBit(d.mask)) {
            if (index < 0 || at >= d.ownFolded().size()) {
                throw ListIndexError(index);
            }
            return static_cast<int>(d.ownFolded()[at]);
        }
        if (index < 0 || at >= d.index().foldedOrderCount(d.listBit)) {
            throw ListIndexError(index);
        }
        const std::uint32_t position = d.index().foldedOrderEntry(d.listBit, at);
        // The walk over the folded terms read the term kept beside the folded order: the entry
        // it leads to must have that term.
        if (d.entry(static_cast<int>(position)).folded !=
            d.index().foldedOrderTermAt(d.listBit, at)) {
            throw IndexCorruption("a folded order's term is not its entry's");
        }
        return static_cast<int>(position);
    });
}

std::string_view Dictionary::FoldedOrderTerm(int index) const {
    const Impl& d = *impl_;
    return Consistent([this, &d, index] {
        const auto at = static_cast<std::uint32_t>(index);
        if (!singleBit(d.mask)) {
            return d.index().foldedTerm(d.entry(FoldedOrderEntry(index)));
        }
        if (index < 0 || at >= d.index().foldedOrderCount(d.listBit)) {
            throw ListIndexError(index);
        }
        return d.index().foldedOrderTerm(d.listBit, at);
    });
}

void Dictionary::CheckFoldedTerm(int position) const {
    const Impl& d = *impl_;
    Consistent([&d, position] {
        const IndexRecord record = d.entry(position);
        if (d.index().foldedTerm(record) != FoldedTermOf(d.collation(), d.termOf(record))) {
            throw IndexCorruption("a folded term is not its term folded");
        }
        return 0;
    });
}

void Dictionary::VisitEntries(
    const std::function<void(int position, const LineFields& fields)>& visit,
    const Progress& progress) const {
    const Impl& d = *impl_;
    Consistent([&] {
        const int count = d.count();
        std::vector<IndexRecord> records;
        records.reserve(static_cast<std::size_t>(count));
        for (int position = 0; position < count; ++position) {
            records.push_back(d.entry(position));
        }
        // The positions in the order of the lines in the file, which is then read front to back.
        std::vector<std::pair<std::uint32_t, int>> byStart(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            byStart[i] = {records[i].start, static_cast<int>(i)};
        }
        SortByStart(byStart);
        std::vector<IndexRecord> inFileOrder;
        inFileOrder.reserve(records.size());
        for (const auto& [start, position] : byStart) {
            inFileOrder.push_back(records[static_cast<std::size_t>(position)]);
        }
        records = {};
        d.order().lines->lines(inFileOrder, d.buffer, [&](std::size_t i, std::string_view line) {
            if (i % 65536 == 0) {
                progress.at(static_cast<int>(i * 100 / inFileOrder.size()));
            }
            visit(byStart[i].second, SplitFields(line));
        });
        return 0;
    });
}

const Collation& Dictionary::TextCollation() const {
    return impl_->collation();
}

Direction Dictionary::direction() const {
    return impl_->direction;
}

void Dictionary::SetDirection(Direction direction) {
    try {
        impl_->prepare(direction, {});
    } catch (const std::bad_alloc&) {
        throw DictionaryError(DictionaryError::Reason::NoMemoryToSort);
    } catch (const std::length_error&) {
        throw DictionaryError(DictionaryError::Reason::NoMemoryToSort);
    }
    impl_->direction = direction;
    FilterByDocument(impl_->mask);
}

IndexProblem Dictionary::TakeIndexProblem() {
    if (impl_->indexProblemTaken || impl_->indexProblem.kind == IndexProblem::Kind::None) {
        return {};
    }
    impl_->indexProblemTaken = true;
    return impl_->indexProblem;
}

} // namespace preklad
