#pragma once

#include "dictionary.h"

#include <string>

namespace preklad {

// What the tests and fuzz targets read of a dictionary beyond what the window needs.
struct DictionaryPeer {
    // The line at a position, decoded to UTF-8; positions outside the list throw ListIndexError.
    static std::string DocumentLine(const Dictionary& dictionary, int position);
};

} // namespace preklad
