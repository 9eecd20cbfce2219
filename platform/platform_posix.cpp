#include "platform.h"

#include "ioerror.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <locale.h>
#include <unistd.h>

namespace platform {

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string CacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') {
        return cache;
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return std::string(home) + "/.cache";
    }
    return {};
}

// As `date +%x` prints it under the user's settings for dates (LC_ALL, LC_TIME, LANG); the C
// format when they name no installed locale. The program's own locale is left as it is.
std::string ShortDate(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    locale_t dates = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (!dates) {
        dates = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    }
    // The wide form does not depend on the character set of the locale; UTF-8 is made below.
    wchar_t buffer[128];
    const std::size_t length = wcsftime_l(buffer, std::size(buffer), L"%x", &local, dates);
    freelocale(dates);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        appendUtf8(text, static_cast<char32_t>(buffer[i]));
    }
    return text;
}

std::string CollationLocale() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            std::string locale(value);
            locale = locale.substr(0, locale.find_first_of(".@"));
            return locale == "C" || locale == "POSIX" ? std::string() : locale;
        }
    }
    return {};
}

std::uint64_t PhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0
               ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
               : 0;
}

CNumbersOnThisThread::CNumbersOnThisThread()
    : c_(newlocale(LC_ALL_MASK, "C", nullptr)), previous_(uselocale(static_cast<locale_t>(c_))) {}

CNumbersOnThisThread::~CNumbersOnThisThread() {
    uselocale(static_cast<locale_t>(previous_));
    if (c_) {
        freelocale(static_cast<locale_t>(c_));
    }
}

char** Utf8Arguments(int, char** argv) {
    return argv;
}

std::vector<std::string> Utf8ArgumentsLeft(int argc, char** argv) {
    return {argv, argv + argc};
}

std::string SystemDialogLanguage() {
    return {};
}

void AttachParentConsole() {}

// A terminal takes the bytes as the locale says, which the programs' UTF-8 already is.
Utf8ConsoleOutput::Utf8ConsoleOutput() = default;
Utf8ConsoleOutput::~Utf8ConsoleOutput() = default;

} // namespace platform
