#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vysledky {

// The student a result file belongs to: its name without the extension, or for a file named
// RESULT.DAT (any letter case) the name of the folder that holds it; without the spaces around
// it, and with control characters and bytes that are not UTF-8 written as visible escapes.
std::string StudentName(const std::string& path);

// What a walk over the paths given comes upon.
struct FoundEntry {
    enum Kind {
        File,        // a path given that is no folder, or a *.dat entry of a folder (reading
                     // it tells what it is: a folder of that name is told, and walked as well)
        Unreadable,  // a folder that cannot be listed, or a *.dat link that leads nowhere
        EmptyFolder, // a folder given in which the walk came upon none of the above
    } kind;
    std::string path;
    int error = 0; // with Unreadable: the errno value
};

// Walks the paths given in order: a path that is no folder is passed on as a file; folders are
// searched at any depth for *.dat files except the runner's TEST.DAT report, each folder's entries
// in sorted order, one folder open at a time. A folder that cannot be read is passed on and the
// walk goes on; symbolic links to folders are not followed. `found` returns false to end the walk.
void WalkResultFiles(const std::vector<std::string>& paths,
                     const std::function<bool(const FoundEntry&)>& found);

} // namespace vysledky
