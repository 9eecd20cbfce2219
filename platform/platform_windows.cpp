#include "platform.h"

#include "argumentsleft.h"
#include "ioerror.h"

#include "windowstext.h"

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <locale.h>
#include <vector>

namespace platform {

std::string CacheFolder() {
    // Of any length: a profile on a deep share may be past MAX_PATH.
    const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring buffer(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer.data(), size);
    if (length == 0 || length >= size) {
        return {};
    }
    std::string folder = Utf8(buffer.data(), static_cast<int>(length));
    for (char& c : folder) {
        c = c == '\\' ? '/' : c;
    }
    return folder;
}

std::string ShortDate(std::time_t time) {
    std::tm local{};
    localtime_s(&local, &time);
    SYSTEMTIME day{};
    day.wYear = static_cast<WORD>(local.tm_year + 1900);
    day.wMonth = static_cast<WORD>(local.tm_mon + 1);
    day.wDay = static_cast<WORD>(local.tm_mday);
    day.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    wchar_t buffer[128];
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr,
                                       buffer, static_cast<int>(std::size(buffer)), nullptr);
    return length > 1 ? Utf8(buffer, length - 1) : std::string();
}

// The user's format settings, "cs-CZ", in the form ICU and the index names take, "cs_CZ".
std::string CollationLocale() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    const int length = GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    if (length <= 1) {
        return {};
    }
    std::string locale = Utf8(name, length - 1);
    for (char& c : locale) {
        c = c == '-' ? '_' : c;
    }
    return locale;
}

std::string SystemDialogLanguage() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    const int length = LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                                        LOCALE_NAME_MAX_LENGTH, 0);
    return length > 1 ? Utf8(name, length - 1) : "en";
}

std::uint64_t PhysicalMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

CNumbersOnThisThread::CNumbersOnThisThread()
    : previousMode_(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)),
      previousName_(std::setlocale(LC_ALL, nullptr)) {
    std::setlocale(LC_ALL, "C");
}

CNumbersOnThisThread::~CNumbersOnThisThread() {
    std::setlocale(LC_ALL, previousName_.c_str());
    _configthreadlocale(previousMode_);
}

namespace {

// The program's arguments as main() was given them, and their UTF-8 copies.
std::vector<const char*> givenArguments;
std::vector<std::string> utf8Arguments;

} // namespace

char** Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wideArguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wideArguments) {
        return argv;
    }
    // For the program's whole run, as argv is.
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(
            Utf8(wideArguments[i], static_cast<int>(std::wcslen(wideArguments[i]))));
    }
    LocalFree(wideArguments);
    if (count != argc) {
        return argv;
    }
    givenArguments.assign(argv, argv + argc);
    utf8Arguments = arguments;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    return pointers.data();
}

std::vector<std::string> Utf8ArgumentsLeft(int argc, char** argv) {
    return ArgumentsLeft(givenArguments, utf8Arguments, argc, argv);
}

namespace {

bool given(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle && handle != INVALID_HANDLE_VALUE;
}

} // namespace

// Started from a console, the program writes there; started from the desktop, it has none and
// its few messages for the console go nowhere, as a window program's do. A stream the parent
// handed over (output redirected to a file or a pipe) stays where it leads.
void AttachParentConsole() {
    const bool output = given(STD_OUTPUT_HANDLE);
    const bool errors = given(STD_ERROR_HANDLE);
    if ((output && errors) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!output) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!errors) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

namespace {

bool isConsole(int descriptor) {
    DWORD mode = 0;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

} // namespace

// Without a console GetConsoleOutputCP answers 0 and nothing is changed. The C library's text
// mode would decode the bytes for a console in its locale's code page, the ANSI one, whatever the
// console's: the console streams are written as bytes, which the console then reads as UTF-8 (it
// starts a new line at a line feed of its own).
Utf8ConsoleOutput::Utf8ConsoleOutput() : previous_(GetConsoleOutputCP()) {
    if (previous_ == 0) {
        return;
    }
    SetConsoleOutputCP(CP_UTF8);
    for (const int descriptor : {1, 2}) {
        if (isConsole(descriptor)) {
            FILE* const stream = descriptor == 1 ? stdout : stderr;
            std::fflush(stream);
            modes_[descriptor - 1] = _setmode(descriptor, _O_BINARY);
            // Whole texts to the console: a letter's bytes split over two writes would each be
            // no UTF-8. The buffer goes out at each flush and at the end.
            std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
        }
    }
}

Utf8ConsoleOutput::~Utf8ConsoleOutput() {
    if (previous_ == 0) {
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    for (const int descriptor : {1, 2}) {
        if (modes_[descriptor - 1] != -1) {
            _setmode(descriptor, modes_[descriptor - 1]);
        }
    }
    SetConsoleOutputCP(previous_);
}

} // namespace platform
