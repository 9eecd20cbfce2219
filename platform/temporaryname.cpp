/*
 * Makes and recognises the names under which a file's temporary copy is written: the hooks may
 * choose the name, otherwise it is the path followed by ".part-" and twelve random lowercase hex
 * digits.
 */
#include "temporaryname.h"

#include <random>

std::string TemporaryNameFor(const std::string& path, const ReplaceHooks& hooks) {
    if (hooks.temporaryName) {
        return hooks.temporaryName(path);
    }
    // The static generator is created once and shared by every call.
    static std::random_device random;
    static const char digits[] = "0123456789abcdef";
    std::string name = path + ".part-";
    for (int i = 0; i < 12; ++i) {
        // Each digit carries 4 random bits, so twelve of them give 48.
        name += digits[random() % 16];
    }
    return name;
}

bool IsTemporaryNameOf(std::string_view candidate, std::string_view name) {
    constexpr std::string_view mark = ".part-";
    constexpr std::size_t digits = 12;
    // Example: for name "a.txt" the candidate must be 5 + 6 + 12 = 23 characters long.
    if (candidate.size() != name.size() + mark.size() + digits ||
        candidate.substr(0, name.size()) != name ||
        candidate.substr(name.size(), mark.size()) != mark) {
        return false;
    }
    const std::string_view tail = candidate.substr(name.size() + mark.size());
    return tail.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}
