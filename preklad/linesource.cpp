#include "linesource.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace preklad {

namespace {

constexpr std::size_t BlockBytes = std::size_t{1} << 20;
constexpr std::size_t FirstRead = 512;

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

LineSource::LineSource(std::string_view bytes)
    : bytes_(TextBeforeNul(bytes)), textBytes_(static_cast<std::uint32_t>(bytes_.size())) {}

LineSource::LineSource(const DictionaryFile& file, std::uint32_t textBytes)
    : file_(&file), textBytes_(textBytes) {}

std::string_view LineSource::checked(const IndexRecord& record, std::string_view line,
                                     bool startsLine) const {
    if (!startsLine || SplitFields(line).Documents != record.documents ||
        LineChecksum(line) != record.lineChecksum) {
        throw IndexCorruption("a line disagrees with the index");
    }
    return line;
}

std::string_view LineSource::line(const IndexRecord& record, std::string& buffer) const {
    const std::uint32_t start = record.start;
    if (start >= textBytes_) {
        throw IndexCorruption("a line outside the text");
    }
    if (!file_) {
        return checked(record, LineAt(bytes_, start), start == 0 || isLineEnd(bytes_[start - 1]));
    }
    // The byte before the line is read with it. Most lines fit into the first read; for a
    // longer one the end is looked for first, so that it is read once into a buffer of its size.
    // A long line still in the buffer, as the line read last, is not read again.
    const std::uint32_t from = start == 0 ? 0 : start - 1;
    const std::size_t skip = start - from;
    if (&buffer == longLineBuffer_ && start == longLineStart_ && buffer.size() == longLineBytes_) {
        return checked(record, LineAt(buffer, skip), skip == 0 || isLineEnd(buffer[0]));
    }
    longLineBuffer_ = nullptr;
    buffer.resize(std::min<std::size_t>(FirstRead, textBytes_ - from));
    buffer.resize(file_->readAt(from, buffer.data(), buffer.size()));
    if (buffer.size() <= skip) {
        throw IndexCorruption("the text is shorter than the index says");
    }
    std::string_view line = LineAt(buffer, skip);
    if (skip + line.size() == buffer.size() && from + buffer.size() < textBytes_) {
        const std::uint64_t end = lineEnd(from + buffer.size());
        buffer.resize(end - from);
        buffer.resize(file_->readAt(from, buffer.data(), buffer.size()));
        line = LineAt(buffer, skip);
        longLineBuffer_ = &buffer;
        longLineStart_ = start;
        longLineBytes_ = buffer.size();
    }
    return checked(record, line, skip == 0 || isLineEnd(buffer[0]));
}

std::uint64_t LineSource::lineEnd(std::uint64_t from) const {
    std::string piece(BlockBytes, '\0');
    while (from < textBytes_) {
        const std::size_t got = file_->readAt(
            from, piece.data(), std::min<std::uint64_t>(piece.size(), textBytes_ - from));
        if (got == 0) {
            break;
        }
        const std::string_view read(piece.data(), got);
        const std::size_t end = std::min(read.find('\r'), read.find('\n'));
        if (end != std::string_view::npos) {
            return from + end;
        }
        from += got;
    }
    return from;
}

void LineSource::lines(const std::vector<IndexRecord>& records, std::string& buffer,
                       const std::function<void(std::size_t, std::string_view)>& visit) const {
    if (!file_) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            visit(i, line(records[i], buffer));
        }
        return;
    }
    longLineBuffer_ = nullptr;
    // Not a string: making one as long as a block would write zeros over it before every read.
    const auto storage = std::make_unique_for_overwrite<char[]>(BlockBytes);
    std::string_view block;
    std::uint64_t blockFrom = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const IndexRecord& record = records[i];
        const std::uint64_t from = record.start == 0 ? 0 : record.start - 1;
        const auto inBlock = [&]() -> std::optional<std::string_view> {
            if (from < blockFrom || from >= blockFrom + block.size() ||
                record.start >= textBytes_) {
                return std::nullopt;
            }
            const std::size_t at = record.start - blockFrom;
            const std::string_view line = LineAt(block, at);
            // A line that runs to the end of the block may go on behind it.
            if (at + line.size() == block.size() && blockFrom + block.size() < textBytes_) {
                return std::nullopt;
            }
            return checked(record, line, record.start == 0 || isLineEnd(block[at - 1]));
        };
        std::optional<std::string_view> found = inBlock();
        if (!found && record.start < textBytes_) {
            blockFrom = from;
            block = std::string_view(
                storage.get(),
                file_->readAt(from, storage.get(),
                              std::min<std::uint64_t>(BlockBytes, textBytes_ - from)));
            found = inBlock();
        }
        // A line longer than a block is read alone.
        visit(i, found ? *found : line(record, buffer));
    }
}

} // namespace preklad
