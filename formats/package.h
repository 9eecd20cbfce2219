#pragma once

#include "binaryfile.h"
#include "examshape.h"
#include "ioerror.h"
#include "scramble.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace formats {

enum PackageFlags : std::uint8_t {
    pfShortTest = 1,
    pfDomainAreas = 2,
    pfPhaseAreas = 4,
    pfClassExam = 16,
    // The header's reserved bytes hold a SectionedShape; only with the block's mark there.
    pfExamShape = 32,
};

constexpr int MaxPositions = 201;
constexpr std::uint64_t TitleOffset = 0;
constexpr std::uint64_t LanguageOffset = 62;
constexpr std::uint64_t ShapeBlockOffset = 63;
constexpr std::uint64_t ShapeBlockSize = 18;
constexpr std::uint64_t FormCountOffset = 81;
constexpr std::uint64_t FormsOffset = 83;
constexpr std::uint64_t FormSize = 1005;
constexpr std::int32_t CursorUnpositioned = 9999;
// Record numbers below the cursor's mark for "no record".
constexpr std::uint16_t MaxRecords = 9999;
constexpr std::uint16_t MaxTitleBytes = 60;

struct PackageHeader {
    std::string Title;
    std::uint8_t LanguageByte = 0;
    std::uint8_t FormCount = 0;
    std::uint8_t Flags = 0;
    std::optional<SectionedShape> Shape; // a stated exam shape, see pfExamShape

    bool HasFlag(std::uint8_t bit) const { return (Flags & bit) != 0; }
};

struct TestForm {
    std::array<std::int32_t, MaxPositions> QuestionNumbers{};
    std::array<std::uint8_t, MaxPositions> AnswerKeys{};
};

struct DataRecord {
    std::uint8_t Reserved = 0;
    std::uint8_t Area = 0;
    std::string Question;
    std::array<std::string, 4> Answers;
    std::array<std::string, 4> Reasons;
    std::string Explanation;
    std::string PictureFile;
};

// The 18 bytes at ShapeBlockOffset: a mark, a version and the shape, the rest zero.
std::string EncodeShapeBlock(const SectionedShape& shape);
// The shape a block states; none when the bytes do not carry the mark, as in packages written
// before shapes were stated. A marked block with a shape that cannot be run is refused.
enum class ShapeBlock { Absent, Valid, Invalid };
ShapeBlock DecodeShapeBlock(const std::uint8_t* bytes, SectionedShape& shape);

constexpr std::uint64_t FirstRecordOffset(std::uint8_t formCount) {
    return FormsOffset + formCount * FormSize;
}

// A file that cannot be a test package by its own layout, such as a picture.
class NotAPackageError : public std::runtime_error {
  public:
    enum class Reason { TitleTooLong, FormsPastEnd, BadExamShape };

    NotAPackageError(Reason reason, std::string path);

    Reason reason() const { return reason_; }
    const std::string& path() const { return path_; }

  private:
    Reason reason_;
    std::string path_;
};

// A position of the run's form whose question record cannot be read.
struct UnreadableQuestion {
    int position;         // counted from 0
    std::uint16_t record; // the record number the position asks for
    IoError error;
};

// The open test package: its header, the run's test form and the sequential question cursor.
// Records already passed are remembered by offset, so seeking backwards costs one record read,
// while the current record ends up exactly as reading from the first record would leave it.
class Package {
  public:
    // Chooses the run's test form once the number of forms is known.
    using FormChooser = std::function<std::uint8_t(std::uint8_t formCount)>;

    // The key the package's texts were scrambled with.
    explicit Package(std::uint8_t scrambleKey) : scrambleKey_(scrambleKey) {}

    // Opens the package and reads its header and test form `formIndex`; a package without
    // forms leaves the form empty. A file whose title is longer than a package title can be, or
    // whose forms reach past its end, is refused with NotAPackageError.
    void ReadPackageHeader(const std::string& path, std::uint8_t formIndex);
    void ReadPackageHeader(const std::string& path, const FormChooser& chooseForm);
    // Opens the package again after the file handle served something else; the cursor restarts.
    void Reopen(const std::string& path);
    void Close();

    // Every test form of the open package, read without disturbing the cursor.
    std::vector<TestForm> ReadAllForms();
    std::uint64_t FileSize() const { return file_.size(); }

    void SeekQuestion(std::uint16_t number);
    // Reads the question of each of the form's first `positions` positions and returns the
    // first that fails. The cursor and the current record are then as the opening left them.
    std::optional<UnreadableQuestion> FindUnreadableQuestion(int positions);
    // Whether the title and the texts of the form's first `positions` questions (picture names
    // aside) are UTF-8, as texts descrambled with the key they were scrambled with are; other
    // bytes mean another key or a damaged package. The questions must be readable; the cursor
    // and the current record are then as the opening left them.
    bool TextsAreUtf8(int positions);

    bool PackageOpen() const { return open_; }
    const PackageHeader& Header() const { return header_; }
    const TestForm& Form() const { return form_; }
    // Which of the package's forms Form() is.
    std::uint8_t FormIndex() const { return formIndex_; }
    const DataRecord& Record() const { return record_; }
    std::uint8_t ScrambleKey() const { return scrambleKey_; }

  private:
    friend struct PackagePeer; // the tests' view of the cursor

    void ReadQuestionRecord();
    void readRecordAt(std::size_t index, bool withTexts);
    void rememberRecordStart(std::size_t index, std::uint64_t offset);

    std::uint8_t scrambleKey_;
    BinaryFile file_;
    bool open_ = false;
    PackageHeader header_;
    TestForm form_;
    std::uint8_t formIndex_ = 0;
    DataRecord record_;
    std::int32_t nextRecord_ = CursorUnpositioned;

    // recordOffsets_[i] is where record i starts, for every record read completely so far, plus
    // one entry for the record after the last of them.
    std::vector<std::uint64_t> recordOffsets_;
    // lastWithTexts_[i]: the highest record number <= i that is not empty, or -1.
    std::vector<std::int32_t> lastWithTexts_;
};

} // namespace formats
