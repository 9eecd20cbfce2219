#pragma once

#include <ctime>
#include <string>

namespace formats {

// The local date of `time` in the short date format of the user's regional settings for dates
// (LC_ALL, LC_TIME, LANG), as `date +%x` prints it, in UTF-8; the C format when the settings
// name no installed locale. On Windows, the short date of the user's format settings. The
// program's own locale is left as it is.
std::string DateText(std::time_t time);

} // namespace formats
