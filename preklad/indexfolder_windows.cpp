#include "indexcache.h"

#include "ioerror.h"
#include "replacefile.h"
#include "systemfile.h"
#include "windowstext.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

// The folder lies under %LOCALAPPDATA%, whose permissions admit the user alone (with the system
// and administrators), so owners are not compared as on Linux; what is checked is that the name
// is a folder and not a link or junction leading elsewhere.

namespace preklad {

namespace {

// Windows says only "path not found" where a file stands in the folder's path; the user is told
// what stands there, as on other systems.
int CreateFolderError(const std::filesystem::path& folder, DWORD error) {
    if (error == ERROR_PATH_NOT_FOUND) {
        std::error_code ignored;
        for (auto p = folder.parent_path(); p != p.root_path(); p = p.parent_path()) {
            const auto status = std::filesystem::status(p, ignored);
            if (std::filesystem::exists(status)) {
                return std::filesystem::is_directory(status) ? ErrnoOf(error) : ENOTDIR;
            }
        }
    }
    return ErrnoOf(error);
}

// Each missing folder above `folder`, from the top down: CreateDirectoryW makes one level, and
// unlike std::filesystem takes the extended-length form of a long path.
void createParents(const std::wstring& folder) {
    const std::size_t cut = folder.find_last_of(L"\\/");
    if (cut == std::wstring::npos || cut < 3) {
        return;
    }
    const std::wstring parent = folder.substr(0, cut);
    if (GetFileAttributesW(parent.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return;
    }
    createParents(parent);
    CreateDirectoryW(parent.c_str(), nullptr);
}

} // namespace

IndexFolder::IndexFolder(const std::string& path) : path_(path) {
    if (path.empty()) {
        return;
    }
    const auto cannot = [&path](IndexProblem::Cause cause, int error = 0) {
        return IndexProblem{IndexProblem::Kind::FolderUnusable, cause, path, error};
    };
    const std::wstring wide = WidePath(path);
    createParents(wide);
    if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        problem_ = cannot(IndexProblem::Cause::SystemError,
                          CreateFolderError(std::filesystem::path(wide), GetLastError()));
        return;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        problem_ = cannot(IndexProblem::Cause::Link);
        return;
    }
    // Without FILE_SHARE_DELETE: while it is open, no one renames or removes the folder.
    HANDLE handle = CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        problem_ = cannot(IndexProblem::Cause::SystemError, ErrnoOf(GetLastError()));
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(handle);
        problem_ = cannot(IndexProblem::Cause::SystemError, ENOTDIR);
        return;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
    if (descriptor < 0) {
        CloseHandle(handle);
        problem_ = cannot(IndexProblem::Cause::SystemError, EMFILE);
        return;
    }
    descriptor_ = descriptor;
}

IndexFolder::~IndexFolder() {
    if (descriptor_ >= 0) {
        _close(descriptor_);
    }
}

std::optional<SortedIndex> IndexFolder::open(const IndexSource& source) const {
    if (descriptor_ < 0) {
        return std::nullopt;
    }
    int descriptor = -1;
    try {
        descriptor = OpenRegularFile(IndexFileFor(path_, source), O_RDONLY | O_NOFOLLOW);
    } catch (const IoError&) {
        return std::nullopt;
    }
    return IndexMadeFrom(descriptor, source);
}

IndexProblem IndexFolder::store(const IndexSource& source, std::string_view bytes) const {
    if (path_.empty()) {
        return {IndexProblem::Kind::NotStored, IndexProblem::Cause::NoFolder, {}, 0};
    }
    if (descriptor_ < 0) {
        return problem_;
    }
    try {
        ReplaceFile(IndexFileFor(path_, source), bytes);
    } catch (const IoError& e) {
        return IndexProblem{IndexProblem::Kind::NotStored, IndexProblem::Cause::SystemError, path_,
                            e.systemError() ? e.systemError() : EIO};
    }
    return {};
}

} // namespace preklad
