#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// What the operating systems do differently, each in a source of its own: the rest of the
// programs is the same on all of them. Paths are UTF-8 inside the programs; a system that wants
// another form gets it here, at the call.
namespace platform {

// The folder where the programs keep what they can rebuild: $XDG_CACHE_HOME or ~/.cache on Linux,
// %LOCALAPPDATA% on Windows. Empty when the environment names none.
std::string CacheFolder();

// The local date of `time` in the user's short date format, in UTF-8.
std::string ShortDate(std::time_t time);

// The locale of the user's sort order, such as "cs_CZ"; empty for the default order.
std::string CollationLocale();

// The command line in UTF-8, as paths are inside the programs: Windows hands main() the
// arguments in its ANSI code page, where a file name may not fit, so they are taken anew from the
// UTF-16 command line; elsewhere this is `argv`. The toolkit is given `argv` itself: it reads the
// UTF-16 command line on its own, unless its argv differs from the one main() was given.
char** Utf8Arguments(int argc, char** argv);

// The UTF-8 arguments left after the toolkit's application took its own options out of argv
// (see ArgumentsLeft); Utf8Arguments must have seen argv first.
std::vector<std::string> Utf8ArgumentsLeft(int argc, char** argv);

// The language of the system's own dialogs, such as its file dialog, as a locale name ("cs-CZ"):
// Windows' display language. Empty where the programs' dialogs are the toolkit's and speak the
// program's language.
std::string SystemDialogLanguage();

// A program with windows writes its command-line answers to the console it was started from;
// Windows gives such a program none of its own.
void AttachParentConsole();

// While it lives, the console the program writes to reads its output as UTF-8, the programs' own
// encoding; a console of the OEM code page would show Czech letters garbled. The console's code
// page is given back afterwards, since the console outlives the program. Output to a file or a
// pipe is bytes and keeps them either way.
class Utf8ConsoleOutput {
  public:
    Utf8ConsoleOutput();
    ~Utf8ConsoleOutput();
    Utf8ConsoleOutput(const Utf8ConsoleOutput&) = delete;
    Utf8ConsoleOutput& operator=(const Utf8ConsoleOutput&) = delete;

  private:
    unsigned previous_ = 0;
    int modes_[2] = {-1, -1}; // of standard output and error where they were a console
};

// The computer's physical memory in bytes; 0 when the system does not tell.
std::uint64_t PhysicalMemory();

// While it lives, this thread prints numbers in the C locale, whatever the user's settings: for
// libraries that print the numbers of a file format with printf.
class CNumbersOnThisThread {
  public:
    CNumbersOnThisThread();
    ~CNumbersOnThisThread();
    CNumbersOnThisThread(const CNumbersOnThisThread&) = delete;
    CNumbersOnThisThread& operator=(const CNumbersOnThisThread&) = delete;

  private:
    void* c_ = nullptr;
    void* previous_ = nullptr;
    int previousMode_ = 0;
    std::string previousName_;
};

} // namespace platform
