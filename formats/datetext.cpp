#include "datetext.h"

#include <clocale>
#include <cwchar>
#include <locale.h>

namespace formats {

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

std::string DateText(std::time_t time) {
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

} // namespace formats
