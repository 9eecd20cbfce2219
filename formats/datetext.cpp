/*
 * Hands the time to the platform layer, which formats the local short date.
 */
#include "datetext.h"

#include "platform.h"

namespace formats {

std::string DateText(std::time_t time) {
    return platform::ShortDate(time);
}

} // namespace formats
