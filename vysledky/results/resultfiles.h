#pragma once

#include <string>
#include <vector>

namespace vysledky {

// The student a result file belongs to: its name without the extension, or for a file named
// RESULT.DAT (any letter case) the name of the folder that holds it.
std::string StudentName(const std::string& path);

struct FoundFiles {
    std::vector<std::string> files;
    std::vector<std::string> emptyFolders; // folders given that hold no result file
};

// The paths given that are no folders (reading them tells what they are), and in the folders given
// every *.dat file at any depth except the runner's TEST.DAT report; folders in sorted order,
// symbolic links to folders not followed.
FoundFiles FindResultFiles(const std::vector<std::string>& paths);

} // namespace vysledky
