#pragma once

#include "dictionaryerror.h"
#include "sortedindex.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace preklad {

// Where the indexes of dictionaries are kept: $XDG_CACHE_HOME/preklad, else ~/.cache/preklad
// (%LOCALAPPDATA%/preklad on Windows); empty when neither is known.
std::string DefaultIndexFolder();

// The name of the index file of a dictionary, encoding, locale and direction. Another version
// of the same dictionary has the same name, so a new index replaces the stale one.
std::string IndexFileName(const IndexSource& source);

// The index file of a source in a folder.
std::string IndexFileFor(const std::string& folder, const IndexSource& source);

// The index in an open file, which it takes: nothing when it is cut short, corrupt, too big for
// the memory or made from another source.
std::optional<SortedIndex> IndexMadeFrom(int descriptor, const IndexSource& source);

// The folder of the indexes. It is used only when it is a folder of its own (not a link), owned
// by the user and writable by no one else: in a cache shared by several users (a folder open to
// all, as on lab computers) no one else can plant an index there or send the indexes elsewhere.
// Everything inside is reached through the open folder, never again by its path. On Windows,
// where files are reached by path, the folder is held open so that it cannot be renamed or
// removed meanwhile, and it lies in the user's own profile.
class IndexFolder {
  public:
    // Creates the folder (mode 0700) when it is missing; an empty path means no folder.
    explicit IndexFolder(const std::string& path);
    ~IndexFolder();
    IndexFolder(const IndexFolder&) = delete;
    IndexFolder& operator=(const IndexFolder&) = delete;

    // Why the folder cannot be used; Kind::None when it can (or when no folder was asked for).
    const IndexProblem& problem() const { return problem_; }

    // The index made from exactly this source: a regular file owned by the user, writable by no
    // one else, not a link; nothing when it is missing, stale, cut short or corrupt.
    std::optional<SortedIndex> open(const IndexSource& source) const;

    // Writes an index under a temporary name, flushes it to the disk and renames it into place,
    // so that no reader ever sees half of it. Returns why it could not be stored (nothing is
    // left behind then), or Kind::None.
    IndexProblem store(const IndexSource& source, std::string_view bytes) const;

  private:
    std::string path_;
    int descriptor_ = -1;
    IndexProblem problem_;
};

} // namespace preklad
