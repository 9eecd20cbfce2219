/*
 * Finds result files and names their students. WalkResultFiles takes the given paths in order. A
 * non-folder path goes to the callback directly. A folder is walked depth-first by a Walk, which
 * lists each folder whole and sorted before descending. A Walk counts what it passed on, so a
 * given folder that yielded nothing is reported as empty. A false return from the callback stops
 * everything at once. StudentName takes the file's stem, or for RESULT.DAT its folder's name.
 */
#include "resultfiles.h"

#include "systemfile.h"
#include "terminaltext.h"
#include "utf8path.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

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
    // The length test rules out a bare ".dat"; the runner's report is excluded in any letter case.
    return lowered.size() > 4 && lowered.ends_with(".dat") && lowered != "test.dat";
}

std::string trimmed(const std::string& text) {
    constexpr const char* Spaces = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(Spaces);
    if (first == std::string::npos) {
        return {};
    }
    // The length from the first to the last non-space character, inclusive.
    return text.substr(first, text.find_last_not_of(Spaces) - first + 1);
}

class Walk {
  public:
    explicit Walk(const std::function<bool(const FoundEntry&)>& found) : found_(found) {}

    // False once the receiver ended the walk.
    bool folder(const std::string& path) {
        // Listed whole and closed before anything inside is opened: a walk holds one folder
        // open at most, however deep it goes.
        std::vector<FolderEntry> entries;
        if (!ListFolder(path, entries)) {
            // errno is saved at once, since the callback and later calls may change it.
            const int listError = errno;
            // A listing that failed part way still walks what it got, after reporting the folder
            // as unreadable.
            if (entries.empty()) {
                return pass({FoundEntry::Unreadable, path, listError});
            }
            if (!pass({FoundEntry::Unreadable, path, listError})) {
                return false;
            }
        }
        // Names are compared byte by byte, so upper-case letters sort before lower-case ones.
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        // A path that already ends in a slash, such as "/", gets no second one.
        const std::string prefix = path.ends_with('/') ? path : path + '/';
        for (const FolderEntry& entry : entries) {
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
    bool member(const std::string& path, const FolderEntry& entry) {
        const bool candidate = isResultCandidate(entry.name);
        FileKind kind = entry.kind;
        // For links and entries whose kind the listing did not give, the kind is asked again of
        // the path itself.
        if (entry.link || kind == FileKind::Missing) {
            const bool link = entry.link || IsLink(path);
            kind = KindOf(path);
            if (kind == FileKind::Missing) {
                // A dangling entry is reported only when it is a *.dat candidate; other such
                // entries are skipped silently.
                return !candidate || pass({FoundEntry::Unreadable, path, errno});
            }
            // A link to a file is read as the file; one to a folder is not followed.
            if (link && kind == FileKind::Folder) {
                return true;
            }
        }
        // A folder whose name ends in .dat is passed on as a File and then also walked.
        if (candidate && !pass({FoundEntry::File, path})) {
            return false;
        }
        return kind == FileKind::Folder ? folder(path) : true;
    }

    // Held by reference, so a Walk must not outlive the function it was given; WalkResultFiles
    // keeps each Walk inside its loop.
    const std::function<bool(const FoundEntry&)>& found_;
    int passed_ = 0;
};

} // namespace

std::string StudentName(const std::string& path) {
    const fs::path file = PathFromUtf8(path);
    std::string name = Utf8FromPath(file.stem());
    // For example, "a/B7/Result.dat" gives "B7" instead of "Result".
    if (lower(Utf8FromPath(file.filename())) == "result.dat") {
        // The path is made absolute and normal first, so "./result.dat" or "x/../result.dat" still
        // has a real parent name. At the root the name is empty, and the stem is kept.
        const fs::path folder = fs::absolute(file).lexically_normal().parent_path();
        if (!folder.filename().empty()) {
            name = Utf8FromPath(folder.filename());
        }
    }
    return TerminalSafe(trimmed(name));
}

void WalkResultFiles(const std::vector<std::string>& paths,
                     const std::function<bool(const FoundEntry&)>& found) {
    for (const std::string& path : paths) {
        Walk walk(found);
        // A path that is not a folder, including one that does not exist, is passed on as a File
        // and left for decoding to judge.
        if (KindOf(path) != FileKind::Folder) {
            if (!walk.pass({FoundEntry::File, path})) {
                return;
            }
            continue;
        }
        if (!walk.folder(path)) {
            return;
        }
        // EmptyFolder is sent only when the walk passed on nothing at all, not even an unreadable
        // subfolder.
        if (!walk.toldAny() && !walk.pass({FoundEntry::EmptyFolder, path})) {
            return;
        }
    }
}

} // namespace vysledky
