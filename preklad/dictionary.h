#pragma once

#include "dictionaryerror.h"
#include "direction.h"
#include "lines.h"
#include "progress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace preklad {

class Collation;

// Reading a list outside its positions.
class ListIndexError : public std::out_of_range {
  public:
    explicit ListIndexError(int index);
    int index() const { return index_; }

  private:
    int index_;
};

// The index disagrees with the file, and the file is to be read again by Reload: thrown by
// Consistent while a Dictionary::Deferral of the calling thread lives.
class ReloadNeeded : public std::runtime_error {
  public:
    ReloadNeeded() : std::runtime_error("the dictionary is to be read again") {}
};

inline constexpr const char* DefaultEncoding = "windows-1250";
inline constexpr std::uint8_t PmbokMask = 1;
// The documents that have a radio button.
inline constexpr std::uint8_t EveryDocument = 0x7F;

// The collation locale of the user: LC_ALL, LC_COLLATE, then LANG, without codeset or modifier.
std::string UserCollationLocale();

// An entry a user chose from a list made earlier: its position in DocumentLines then and its
// term then, as DocumentEntry(position, longest) gave it. The file may have been read again
// since (see Consistent), and its list may hold other terms at those positions now.
struct Choice {
    int position = -1;
    std::string term;
    std::size_t longest = SIZE_MAX;
};

struct LoadOptions {
    // An ICU converter name of an encoding in which the bytes of ";", CR, LF and the digits mean
    // what they mean in ASCII.
    std::string encoding = DefaultEncoding;
    // The ICU locale of the English terms' collation ("" for the root collation).
    std::string locale = UserCollationLocale();
    // Where the index of the dictionary is kept; empty: the lines are sorted at every load.
    std::string indexFolder;
    Direction direction = Direction::English;
};

// The lines of a dictionary file, sorted once by a case-insensitive, accent-sensitive collation
// (English terms by the user's locale, Czech terms by the Czech one), and the de-duplicated list
// of the chosen document (DocumentLines). A line in no document (an empty line, for one) can
// never be shown, so it is not kept. The sorted lines come from the dictionary's index when a
// valid one exists; the results are the same either way. When the index turns out to disagree
// with the file (forged, or the file rewritten while it is open), the file is read again whole
// and sorted in memory, so an answer never mixes two texts.
//
// A dictionary is used by one thread at a time; the slow Prepare may run in another thread while
// no one else uses it.
class Dictionary {
  public:
    // Takes the file's bytes; a bad encoding throws DictionaryError.
    explicit Dictionary(std::string bytes, const std::string& encoding = DefaultEncoding,
                        const std::string& locale = UserCollationLocale());
    ~Dictionary();
    Dictionary(Dictionary&&) noexcept;
    Dictionary& operator=(Dictionary&&) noexcept;

    // Reads a file (see DictionaryFile) without an index. Every failure, including a file too
    // big for the memory, throws DictionaryError with the text users are shown.
    static Dictionary Load(const std::string& path, const std::string& encoding = DefaultEncoding,
                           const std::string& locale = UserCollationLocale());
    // Opens a file with its index when there is a valid one; else sorts the lines and writes it.
    static Dictionary Load(const std::string& path, const LoadOptions& options);
    // The quick part of Load: opens the file and checks its encoding and the locale. Nothing can
    // be looked up before Prepare for the direction of the options.
    static Dictionary Open(const std::string& path, const LoadOptions& options);
    // The slow part: opens the index of a direction, or sorts its lines and writes the index.
    // Throws DictionaryError when the memory does not suffice, Cancelled when asked to stop.
    void Prepare(Direction direction, const Progress& progress = {});
    bool Prepared(Direction direction) const;

    // Mask 0 is the start-up call and selects PMBOK.
    void FilterByDocument(std::uint8_t mask);
    // Position in DocumentLines of the first line not less than `text` (UTF-8), the last
    // position when every line is less, -1 for an empty list.
    int NearestIndex(std::string_view text) const;
    int DocumentLinesCount() const;
    // The line at a position, parsed, each text decoded to UTF-8 and cut after its first
    // `longest` UTF-16 units; positions outside the list throw ListIndexError.
    TLine DocumentEntry(int position, std::size_t longest = SIZE_MAX) const;
    // Calls write(field, piece) with the English term (field 0), the definition (1) and the
    // Czech term (2) of an entry in UTF-8 pieces of whole characters, so that a field of any
    // length is written without being held twice; each field begins with an empty piece.
    void WriteEntry(int position,
                    const std::function<void(int field, std::string_view piece)>& write) const;
    // The chosen entry as DocumentEntry gives it: the one at the chosen position while its term
    // is still the chosen term, else the first entry of the list with that term; nothing when
    // the text holds that term no more.
    std::optional<TLine> ChosenEntry(const Choice& choice, std::size_t longest = SIZE_MAX) const;
    // The line nearest to `text`, as DocumentEntry gives it; an empty list throws
    // ListIndexError for position -1.
    TLine NearestLine(std::string_view text, std::size_t longest = SIZE_MAX) const;
    // The term of the entry at a position in the language typed, folded (see Fold) and cut to
    // its first 60 code points, in UTF-8.
    std::string FoldedTerm(int position) const;
    // The distinct folded terms of DocumentLines in the order of their bytes: how many, and the
    // position in DocumentLines of the `index`th (the first entry with that folded term).
    int FoldedOrderCount() const;
    int FoldedOrderEntry(int index) const;
    // The folded term of the `index`th; valid until the dictionary changes its list.
    std::string_view FoldedOrderTerm(int index) const;
    // Throws IndexCorruption when the folded term kept for an entry is not its term folded.
    void CheckFoldedTerm(int position) const;
    // Calls visit(position, fields) for every entry of DocumentLines, in no particular order
    // (the file is read in large blocks), with the fields in the file's encoding.
    void VisitEntries(const std::function<void(int position, const LineFields& fields)>& visit,
                      const Progress& progress = {}) const;
    // How the texts of the direction are decoded and compared.
    const Collation& TextCollation() const;

    Direction direction() const;
    // Sorts the lines for the direction, or opens its index, and rebuilds DocumentLines for the
    // chosen document in that order.
    void SetDirection(Direction direction);

    // Why the index could not be used or stored: given once, then Kind::None.
    IndexProblem TakeIndexProblem();

    // Runs `body`, which may ask the dictionary many things, so that all its answers come from
    // one text: when the index disagrees with the file, the file is read again whole, sorted in
    // memory, and `body` runs again; or, while a Deferral of this thread lives, ReloadNeeded is
    // thrown instead.
    template <typename Body> auto Consistent(Body&& body) const -> decltype(body()) {
        if (nested()) {
            return body();
        }
        try {
            const Nesting nesting(*this);
            return body();
        } catch (const IndexCorruption&) {
        }
        if (deferred()) {
            throw ReloadNeeded();
        }
        ReloadWhole();
        return body();
    }

    // While it lives, the slow reading again is left to the thread that made it, which calls
    // Reload where it likes (the window: beside itself, with its progress). Other threads
    // still read the file again themselves.
    class Deferral {
      public:
        explicit Deferral(Dictionary& dictionary);
        ~Deferral();
        Deferral(const Deferral&) = delete;
        Deferral& operator=(const Deferral&) = delete;

      private:
        Dictionary& dictionary_;
        std::thread::id before_;
    };
    // Reads the file again whole and sorts it in memory, after ReloadNeeded; may run in
    // another thread while no one else uses the dictionary. Throws DictionaryError when the
    // memory does not suffice, Cancelled when asked to stop.
    void Reload(const Progress& progress = {});

  private:
    friend struct DictionaryPeer; // the tests' view of whole lines
    struct Impl;
    struct Nesting {
        explicit Nesting(const Dictionary& d);
        ~Nesting();
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        const Dictionary& dictionary;
    };

    Dictionary();
    bool nested() const;
    bool deferred() const;
    void ReloadWhole(const Progress& progress = {}) const;

    std::unique_ptr<Impl> impl_;
};

} // namespace preklad
