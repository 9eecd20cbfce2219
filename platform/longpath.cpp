/*
 * Rewrites long absolute Windows paths into the extended-length form. Drive and UNC paths get
 * their names normalized by normalizedNames and joined with backslashes. Short, relative and
 * already extended paths come back unchanged.
 */
#include "longpath.h"

#include <vector>

namespace {

bool separator(char c) {
    return c == '\\' || c == '/';
}

// The names between separators, with "." dropped and ".." taking the name before it away; the
// root is never left.
std::string normalizedNames(const std::string& path, std::size_t from) {
    std::vector<std::string> names;
    std::string name;
    const auto take = [&] {
        // At the root ".." pops nothing, so "C:\..\a" keeps just "a".
        if (name == "..") {
            if (!names.empty()) {
                names.pop_back();
            }
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        name.clear();
    };
    for (std::size_t i = from; i < path.size(); ++i) {
        if (separator(path[i])) {
            take();
        } else {
            name += path[i];
        }
    }
    take();
    std::string joined;
    for (const std::string& each : names) {
        joined += (joined.empty() ? "" : "\\") + each;
    }
    return joined;
}

} // namespace

std::string ExtendedLengthPath(const std::string& path) {
    if (path.size() < ExtendedPathFrom) {
        return path;
    }
    const bool twoSeparators = path.size() > 2 && separator(path[0]) && separator(path[1]);
    if (twoSeparators && (path[2] == '?' || path[2] == '.')) {
        return path;
    }
    const bool drive = path.size() > 2 && path[1] == ':' && separator(path[2]) &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (drive) {
        // A long "C:/a/./b/../c" becomes "\\?\C:\a\c"; the names are read from after "C:\".
        return std::string("\\\\?\\") + path[0] + ":\\" + normalizedNames(path, 3);
    }
    if (twoSeparators) {
        // \\server\share\...: the server and the share stay, ".." goes no higher.
        std::size_t share = 2;
        // share ends at the separator after the server name, and rest at the one after the share
        // name.
        while (share < path.size() && !separator(path[share])) {
            ++share;
        }
        std::size_t rest = share + 1;
        while (rest < path.size() && !separator(path[rest])) {
            ++rest;
        }
        const std::string server = path.substr(2, share - 2);
        const std::string shareName =
            share < path.size() ? path.substr(share + 1, rest - share - 1) : "";
        // The names start at a separator, which take() drops as an empty name: \\srv\sh\x\..\y
        // gives \\?\UNC\srv\sh\y.
        const std::string names = rest < path.size() ? normalizedNames(path, rest) : "";
        return "\\\\?\\UNC\\" + server + "\\" + shareName + (names.empty() ? "" : "\\" + names);
    }
    // Relative paths and any other form are returned as given.
    return path;
}
