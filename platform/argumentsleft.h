#pragma once

#include <string>
#include <vector>

namespace platform {

// The toolkit's application takes its own options (-style, -platform, -qmljsdebugger) out of
// argv in place: it moves the pointers it keeps forward and lowers argc. A copy of the arguments
// in another encoding follows that by finding each pointer left in argv among the ones first
// given; `copy[i]` is the copy of `given[i]`. A pointer not among them is taken as it stands.
std::vector<std::string> ArgumentsLeft(const std::vector<const char*>& given,
                                       const std::vector<std::string>& copy, int argc, char** argv);

} // namespace platform
