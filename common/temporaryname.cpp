/*
 * Names the temporary copy. A hook the caller sets decides; otherwise the path gets ".part-" and
 * twelve random hex digits.
 */
#include "temporaryname.h"

#include <random>

std::string TemporaryNameFor(const std::string& path, const ReplaceHooks& hooks) {
    if (hooks.temporaryName) {
        return hooks.temporaryName(path);
    }
    static std::random_device random;
    static const char digits[] = "0123456789abcdef";
    std::string name = path + ".part-";
    for (int i = 0; i < 12; ++i) {
        name += digits[random() % 16];
    }
    return name;
}
