#pragma once

#include "dictionaryfile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace preklad {

// The text of a dictionary: in memory, or read from the open file a line at a time, so that a
// look-up in a big dictionary with an index reads a few lines instead of the whole file.
class LineSource {
  public:
    explicit LineSource(std::string bytes);
    explicit LineSource(std::unique_ptr<DictionaryFile> file);

    // Lines are read from the file only within its first `textBytes` bytes, the text before its
    // first NUL, as the index knows it.
    void limit(std::uint32_t textBytes) { textBytes_ = textBytes; }

    // The line that starts at `start`, up to its line end; `buffer` holds it when it is read.
    std::string_view line(std::uint32_t start, std::string& buffer) const;
    // The bytes of the dictionary, read into `storage` if need be.
    std::string_view bytes(std::string& storage) const;
    // The open file, or nothing for a text in memory.
    const DictionaryFile* file() const { return file_.get(); }

  private:
    std::string bytes_;
    std::unique_ptr<DictionaryFile> file_;
    std::uint32_t textBytes_ = 0;
};

} // namespace preklad
