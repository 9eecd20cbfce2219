#include "resultfiles.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace vysledky {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isResultCandidate(const fs::path& file) {
    return lower(file.extension().string()) == ".dat" &&
           lower(file.filename().string()) != "test.dat";
}

} // namespace

std::string StudentName(const std::string& path) {
    const fs::path file(path);
    if (lower(file.filename().string()) == "result.dat") {
        const fs::path folder = fs::absolute(file).lexically_normal().parent_path();
        const std::string name = folder.filename().string();
        if (!name.empty()) {
            return name;
        }
    }
    return file.stem().string();
}

FoundFiles FindResultFiles(const std::vector<std::string>& paths) {
    FoundFiles found;
    for (const std::string& path : paths) {
        std::error_code error;
        if (!fs::is_directory(path, error)) {
            found.files.push_back(path);
            continue;
        }
        std::vector<std::string> inFolder;
        fs::recursive_directory_iterator walk(path, fs::directory_options::skip_permission_denied,
                                              error);
        for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
            if (walk->is_regular_file(error) && isResultCandidate(walk->path())) {
                inFolder.push_back(walk->path().string());
            }
        }
        if (inFolder.empty()) {
            found.emptyFolders.push_back(path);
        }
        std::sort(inFolder.begin(), inFolder.end());
        found.files.insert(found.files.end(), inFolder.begin(), inFolder.end());
    }
    return found;
}

} // namespace vysledky
