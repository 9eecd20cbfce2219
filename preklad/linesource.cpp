#include "linesource.h"

#include <algorithm>

namespace preklad {

LineSource::LineSource(std::string bytes) : bytes_(std::move(bytes)) {
    bytes_.resize(TextBeforeNul(bytes_).size());
}

LineSource::LineSource(std::unique_ptr<DictionaryFile> file) : file_(std::move(file)) {}

std::string_view LineSource::line(std::uint32_t start, std::string& buffer) const {
    if (!file_) {
        return start < bytes_.size() ? LineAt(bytes_, start) : std::string_view();
    }
    if (start >= textBytes_) {
        return {};
    }
    // Most lines fit into the first read; a longer one is read on until its end is seen.
    buffer.clear();
    std::size_t room = 512;
    for (;;) {
        const std::size_t wanted = std::min<std::size_t>(room, textBytes_ - start) - buffer.size();
        const std::size_t had = buffer.size();
        buffer.resize(had + wanted);
        const std::size_t got = file_->readAt(start + had, buffer.data() + had, wanted);
        buffer.resize(had + got);
        const std::string_view line = LineAt(buffer, 0);
        if (line.size() < buffer.size() || got < wanted || buffer.size() >= textBytes_ - start) {
            return line;
        }
        room *= 2;
    }
}

std::string_view LineSource::bytes(std::string& storage) const {
    if (!file_) {
        return bytes_;
    }
    storage = file_->readAll();
    return storage;
}

} // namespace preklad
