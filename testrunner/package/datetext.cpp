/*
 * Formats a time as the platform's short date, with nothing added.
 */
#include "datetext.h"

#include "platform.h"

std::string DateText(std::time_t time) {
    return platform::ShortDate(time);
}
