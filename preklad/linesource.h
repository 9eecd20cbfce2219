#pragma once

#include "dictionaryfile.h"
#include "sortedindex.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace preklad {

// The text of a dictionary: in memory, or read from the open file as lines are needed, so that a
// look-up in a big dictionary with an index reads a few lines instead of the whole file. Every
// line is read for a record of the index and checked against it: it must begin a line, hold the
// record's documents and bytes of the record's checksum. A line that disagrees (a forged index,
// or a file rewritten while it is open) throws IndexCorruption, so an answer never mixes the
// index of one text with the lines of another.
class LineSource {
  public:
    // The text before its first NUL; the bytes must outlive the source.
    explicit LineSource(std::string_view bytes);
    // Lines are read from the file only within its first `textBytes` bytes, the text before its
    // first NUL, as the index knows it. The file must outlive the source.
    LineSource(const DictionaryFile& file, std::uint32_t textBytes);

    // The line of a record, up to its line end; `buffer` holds it when it is read.
    std::string_view line(const IndexRecord& record, std::string& buffer) const;
    // Calls visit(i, line) with the line of each record, which must be in the order of their
    // starts; the file is read in large blocks, not a line at a time, and a line longer than a
    // block alone into `buffer`.
    void lines(const std::vector<IndexRecord>& records, std::string& buffer,
               const std::function<void(std::size_t, std::string_view)>& visit) const;

  private:
    // Where the line that goes on at `from` ends.
    std::uint64_t lineEnd(std::uint64_t from) const;
    std::string_view checked(const IndexRecord& record, std::string_view line,
                             bool startsLine) const;

    std::string_view bytes_;
    const DictionaryFile* file_ = nullptr;
    std::uint32_t textBytes_ = 0;
    // The long line read last, while its buffer holds it.
    mutable const std::string* longLineBuffer_ = nullptr;
    mutable std::uint32_t longLineStart_ = 0;
    mutable std::size_t longLineBytes_ = 0;
};

} // namespace preklad
