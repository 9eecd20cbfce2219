#include "resultfiles.h"

#include "terminaltext.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace vysledky {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isResultCandidate(const std::string& name) {
    const std::string lowered = lower(name);
    return lowered.size() > 4 && lowered.ends_with(".dat") && lowered != "test.dat";
}

std::string trimmed(const std::string& text) {
    constexpr const char* Spaces = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(Spaces);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Spaces) - first + 1);
}

struct Entry {
    std::string name;
    unsigned char type;
};

class Walk {
  public:
    explicit Walk(const std::function<bool(const FoundEntry&)>& found) : found_(found) {}

    // False once the receiver ended the walk.
    bool folder(const std::string& path) {
        std::vector<Entry> entries;
        // Listed whole and closed before anything inside is opened: a walk holds one folder
        // open at most, however deep it goes.
        DIR* dir = opendir(path.c_str());
        if (!dir) {
            return pass({FoundEntry::Unreadable, path, errno});
        }
        errno = 0;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                entries.push_back({name, entry->d_type});
            }
            errno = 0;
        }
        const int listError = errno;
        closedir(dir);
        if (listError != 0 && !pass({FoundEntry::Unreadable, path, listError})) {
            return false;
        }
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.name < b.name; });
        const std::string prefix = path.ends_with('/') ? path : path + '/';
        for (const Entry& entry : entries) {
            if (!member(prefix + entry.name, entry)) {
                return false;
            }
        }
        return true;
    }

    bool pass(const FoundEntry& entry) {
        ++passed_;
        return found_(entry);
    }

    // Whether the walk has told of anything: files, other entries or folders it could not read.
    bool toldAny() const { return passed_ > 0; }

  private:
    bool member(const std::string& path, const Entry& entry) {
        const bool candidate = isResultCandidate(entry.name);
        unsigned char type = entry.type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat info {};
            if (lstat(path.c_str(), &info) != 0) {
                return !candidate || pass({FoundEntry::Unreadable, path, errno});
            }
            if (S_ISLNK(info.st_mode)) {
                // A link to a file is read as the file; one to a folder is not followed.
                if (stat(path.c_str(), &info) != 0) {
                    return !candidate || pass({FoundEntry::Unreadable, path, errno});
                }
                if (S_ISDIR(info.st_mode)) {
                    return true;
                }
            }
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (candidate && !pass({FoundEntry::File, path})) {
            return false;
        }
        return type == DT_DIR ? folder(path) : true;
    }

    const std::function<bool(const FoundEntry&)>& found_;
    int passed_ = 0;
};

} // namespace

std::string StudentName(const std::string& path) {
    const fs::path file(path);
    std::string name = file.stem().string();
    if (lower(file.filename().string()) == "result.dat") {
        const fs::path folder = fs::absolute(file).lexically_normal().parent_path();
        if (!folder.filename().empty()) {
            name = folder.filename().string();
        }
    }
    return TerminalSafe(trimmed(name));
}

void WalkResultFiles(const std::vector<std::string>& paths,
                     const std::function<bool(const FoundEntry&)>& found) {
    for (const std::string& path : paths) {
        struct stat info {};
        Walk walk(found);
        if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            if (!walk.pass({FoundEntry::File, path})) {
                return;
            }
            continue;
        }
        if (!walk.folder(path)) {
            return;
        }
        if (!walk.toldAny() && !walk.pass({FoundEntry::EmptyFolder, path})) {
            return;
        }
    }
}

} // namespace vysledky
