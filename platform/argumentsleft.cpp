#include "argumentsleft.h"

#include <cstddef>

namespace platform {

std::vector<std::string> ArgumentsLeft(const std::vector<const char*>& given,
                                       const std::vector<std::string>& copy, int argc,
                                       char** argv) {
    std::vector<std::string> left;
    // The toolkit keeps the order, so the search goes on after the last one found.
    std::size_t next = 0;
    for (int i = 0; i < argc; ++i) {
        std::size_t at = next;
        while (at < given.size() && given[at] != argv[i]) {
            ++at;
        }
        if (at < given.size() && at < copy.size()) {
            left.push_back(copy[at]);
            next = at + 1;
        } else {
            left.emplace_back(argv[i] ? argv[i] : "");
        }
    }
    return left;
}

} // namespace platform
