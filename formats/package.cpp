/*
 * Reads test packages. ReadPackageHeader opens the file, reads the scrambled title, the language
 * byte, an optional shape block, the form count and flags, and loads the chosen test form. Reopen
 * opens the same file again and keeps what was already learned. Question records vary in length
 * and can only be walked in order, so the object caches each record's start in recordOffsets_. For
 * each record, lastWithTexts_ holds the nearest record at or before it that carries texts.
 * SeekQuestion uses these caches to reach a record without rereading all before it, and
 * nextRecord_ tells it what a sequential reader has already passed.
 */
#include "package.h"

#include "ioerror.h"
#include "littleendian.h"
#include "scramble.h"
#include "terminaltext.h"

namespace formats {

namespace {

void readForm(BinaryFile& file, TestForm& form) {
    for (auto& number : form.QuestionNumbers) {
        number = file.readInt32();
    }
    file.read(form.AnswerKeys.data(), form.AnswerKeys.size());
}

} // namespace

// The message depends only on the reason; the path is kept beside it.
NotAPackageError::NotAPackageError(Reason reason, std::string path)
    : std::runtime_error(reason == Reason::TitleTooLong   ? "The title is longer than 60 bytes"
                         : reason == Reason::FormsPastEnd ? "The test forms reach past the end"
                                                          : "The stated exam shape cannot be run"),
      reason_(reason), path_(std::move(path)) {}

namespace {

// A shape block starts with these two marker bytes and a version byte. Without the marker the
// block counts as absent, not invalid.
constexpr char ShapeMark[2] = {'E', 'S'};
constexpr std::uint8_t ShapeVersion = 1;

// Low byte first: the bytes 0x2C, 0x01 give 44 + 256 = 300.
int ReadUInt16(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8;
}

} // namespace

// Layout: the marker at bytes 0-1 and the version at 2. Positions and minutes follow at 3-4 and
// 5-6, low byte first. Sections, break and threshold take one byte each at 7, 8 and 9, and zeros
// pad the block to ShapeBlockSize.
std::string EncodeShapeBlock(const SectionedShape& shape) {
    std::string block(ShapeMark, sizeof ShapeMark);
    block += static_cast<char>(ShapeVersion);
    AppendUInt16(block, static_cast<std::uint16_t>(shape.positions));
    AppendUInt16(block, static_cast<std::uint16_t>(shape.timeLimitMinutes));
    block += static_cast<char>(shape.sections);
    block += static_cast<char>(shape.breakMinutes);
    block += static_cast<char>(shape.passThreshold);
    block.resize(ShapeBlockSize, '\0');
    return block;
}

ShapeBlock DecodeShapeBlock(const std::uint8_t* bytes, SectionedShape& shape) {
    if (bytes[0] != ShapeMark[0] || bytes[1] != ShapeMark[1]) {
        return ShapeBlock::Absent;
    }
    // A wrong version or a shape that fails the check makes the block Invalid, which
    // ReadPackageHeader refuses as no package.
    SectionedShape read{ReadUInt16(bytes + 3), ReadUInt16(bytes + 5), bytes[7], bytes[8], bytes[9]};
    if (bytes[2] != ShapeVersion || CheckSectionedShape(read) != ShapeProblem::None) {
        return ShapeBlock::Invalid;
    }
    shape = read;
    return ShapeBlock::Valid;
}

void Package::ReadPackageHeader(const std::string& path, std::uint8_t formIndex) {
    // The chooser ignores the count and always returns the fixed formIndex.
    ReadPackageHeader(path, [formIndex](std::uint8_t) { return formIndex; });
}

void Package::ReadPackageHeader(const std::string& path, const FormChooser& chooseForm) {
    // Set before the open on purpose: whatever the open leaves, the next preparation closes it.
    open_ = true;
    nextRecord_ = CursorUnpositioned;
    recordOffsets_.clear();
    lastWithTexts_.clear();
    file_.open(path, BinaryFile::Mode::Read);
    // The title's 16-bit length comes first; anything over MaxTitleBytes marks a file that is not
    // a package.
    if (file_.readUInt16() > MaxTitleBytes) {
        throw NotAPackageError(NotAPackageError::Reason::TitleTooLong, path);
    }
    file_.seek(TitleOffset);
    header_.Title = ReadScrambledString(file_, scrambleKey_);
    file_.seek(LanguageOffset);
    header_.LanguageByte = file_.readByte();
    // The block is read whether or not the flag is set, so the form count and flags that follow
    // are read at the same offsets either way.
    std::array<std::uint8_t, ShapeBlockSize> shapeBlock{};
    file_.read(shapeBlock.data(), shapeBlock.size());
    header_.FormCount = file_.readByte();
    header_.Flags = file_.readByte();
    // Cleared so that the previous package's shape cannot carry over into this one.
    header_.Shape.reset();
    // With the flag set but no marker, Shape stays empty and ExamShapeOf falls back to the flags.
    if (header_.HasFlag(pfExamShape)) {
        SectionedShape shape;
        switch (DecodeShapeBlock(shapeBlock.data(), shape)) {
        case ShapeBlock::Absent:
            break;
        case ShapeBlock::Valid:
            header_.Shape = shape;
            break;
        case ShapeBlock::Invalid:
            throw NotAPackageError(NotAPackageError::Reason::BadExamShape, path);
        }
    }
    // The forms must lie within the file before any of them is read.
    if (FirstRecordOffset(header_.FormCount) > file_.size()) {
        throw NotAPackageError(NotAPackageError::Reason::FormsPastEnd, path);
    }
    formIndex_ = 0;
    // The chooser is asked only when there are forms, and it gets their count; e.g. index 2 seeks
    // to FormsOffset + 2 * FormSize.
    if (header_.FormCount > 0) {
        formIndex_ = chooseForm(header_.FormCount);
        file_.seek(FormsOffset + formIndex_ * FormSize);
        readForm(file_, form_);
    }
    // Entry 0 is the first record, right after the forms. Each full read of the last known record
    // adds the start of the next one.
    recordOffsets_.push_back(FirstRecordOffset(header_.FormCount));
}

void Package::Reopen(const std::string& path) {
    file_.open(path, BinaryFile::Mode::Read);
    open_ = true;
    nextRecord_ = CursorUnpositioned;
    // Offsets learned before a Close still hold for the same file, so only an empty cache is
    // seeded.
    if (recordOffsets_.empty()) {
        recordOffsets_.push_back(FirstRecordOffset(header_.FormCount));
    }
}

std::vector<TestForm> Package::ReadAllForms() {
    if (!open_) {
        throw IoError(IoError::FileNotOpen);
    }
    // The file position moves, but the cursor is not disturbed because SeekQuestion always seeks
    // to a known offset before it reads.
    std::vector<TestForm> forms(header_.FormCount);
    file_.seek(FormsOffset);
    for (TestForm& form : forms) {
        readForm(file_, form);
    }
    return forms;
}

void Package::Close() {
    open_ = false;
    file_.close(); // the current record stays: the window still shows it
}

void Package::ReadQuestionRecord() {
    // A record is a reserved byte, the area byte and, only when the area is not 0, the scrambled
    // question, answers, reasons, explanation and picture name. A record with area 0 is just two
    // bytes, and it leaves the texts already in record_ as they were.
    record_.Reserved = file_.readByte();
    record_.Area = file_.readByte();
    if (record_.Area != 0) {
        record_.Question = ReadScrambledString(file_, scrambleKey_);
        for (auto& answer : record_.Answers) {
            answer = ReadScrambledString(file_, scrambleKey_);
        }
        for (auto& reason : record_.Reasons) {
            reason = ReadScrambledString(file_, scrambleKey_);
        }
        record_.Explanation = ReadScrambledString(file_, scrambleKey_);
        record_.PictureFile = ReadScrambledString(file_, scrambleKey_);
    }
}

void Package::rememberRecordStart(std::size_t index, std::uint64_t offset) {
    // Only a read of the record right after the last known one extends the caches, so rereading an
    // earlier record stores nothing twice.
    if (index + 1 == recordOffsets_.size()) {
        const std::int32_t before = index == 0 ? -1 : lastWithTexts_[index - 1];
        // The entry is the record itself if it has texts, else the previous entry, or -1 before
        // any text. E.g. areas 5, 0, 0, 3 give 0, 0, 0, 3.
        lastWithTexts_.push_back(record_.Area != 0 ? static_cast<std::int32_t>(index) : before);
        recordOffsets_.push_back(offset);
    }
}

// Reads record `index`, whose start is known; without texts only its two leading bytes.
void Package::readRecordAt(std::size_t index, bool withTexts) {
    file_.seek(recordOffsets_[index]);
    if (withTexts) {
        ReadQuestionRecord();
        // Only a full read knows where the record ends, so only it can add the next start.
        rememberRecordStart(index, file_.position());
    } else {
        // The area byte alone tells whether the record has texts. The texts already in record_
        // stay, as they would for a sequential reader.
        record_.Reserved = file_.readByte();
        record_.Area = file_.readByte();
    }
}

void Package::SeekQuestion(std::uint16_t number) {
    if (!open_) {
        throw IoError(IoError::FileNotOpen);
    }
    const std::size_t target = number;
    // The records a plain sequential cursor would read to get there, from `first` to `target`.
    const bool forward = nextRecord_ != CursorUnpositioned && number >= nextRecord_;
    const std::size_t first = forward ? static_cast<std::size_t>(nextRecord_) : 0;
    // The count of records whose start is known and which have been indexed; recordOffsets_ also
    // holds the start of the record after them.
    const std::size_t known = recordOffsets_.size() - 1;
    // Reset first, so a read that throws leaves the cursor unpositioned.
    nextRecord_ = CursorUnpositioned;

    // A record already indexed: load the texts a sequential reader would hold there, then the
    // target's own two bytes.
    if (target < known) {
        const std::int32_t withTexts = lastWithTexts_[target];
        // Texts that come before `first` are still in record_ from the earlier forward read. E.g.
        // with texts only at record 2 and the cursor at 3, seeking 5 rereads nothing but record
        // 5's two bytes.
        if (withTexts >= 0 && static_cast<std::size_t>(withTexts) >= first) {
            readRecordAt(static_cast<std::size_t>(withTexts), true);
        }
        if (withTexts != static_cast<std::int32_t>(target)) {
            readRecordAt(target, false);
        }
    } else {
        // Beyond the index: first restore the texts of the last indexed record that has texts,
        // unless record_ already holds them. Then read fully from the first unknown record to the
        // target, indexing each one on the way.
        if (known > first && lastWithTexts_[known - 1] >= static_cast<std::int32_t>(first)) {
            readRecordAt(static_cast<std::size_t>(lastWithTexts_[known - 1]), true);
        }
        file_.seek(recordOffsets_[known]);
        for (std::size_t index = known; index <= target; ++index) {
            ReadQuestionRecord();
            rememberRecordStart(index, file_.position());
        }
    }
    // The following seek decides what it may skip from this value.
    nextRecord_ = static_cast<std::int32_t>(target) + 1;
}

std::optional<UnreadableQuestion> Package::FindUnreadableQuestion(int positions) {
    std::optional<UnreadableQuestion> found;
    // The walk stops at the first position whose record cannot be read, and returns its position,
    // record number and error.
    for (int p = 0; p < positions && !found; ++p) {
        const auto record =
            static_cast<std::uint16_t>(form_.QuestionNumbers[static_cast<std::size_t>(p)]);
        try {
            SeekQuestion(record);
        } catch (const IoError& e) {
            found.emplace(UnreadableQuestion{p, record, e});
        }
    }
    // Both are reset, so the next SeekQuestion starts as it does after an open and the walk leaves
    // no texts behind.
    nextRecord_ = CursorUnpositioned;
    record_ = DataRecord{};
    return found;
}

bool Package::TextsAreUtf8(int positions) {
    bool utf8 = IsUtf8(header_.Title);
    // The title is checked first, and the walk stops at the first text that is not UTF-8.
    for (int p = 0; p < positions && utf8; ++p) {
        SeekQuestion(
            static_cast<std::uint16_t>(form_.QuestionNumbers[static_cast<std::size_t>(p)]));
        const DataRecord& r = record_;
        // The picture's name is left out: it names a file by the system's bytes.
        utf8 = IsUtf8(r.Question) && IsUtf8(r.Explanation);
        for (std::size_t i = 0; i < r.Answers.size(); ++i) {
            utf8 = utf8 && IsUtf8(r.Answers[i]) && IsUtf8(r.Reasons[i]);
        }
    }
    nextRecord_ = CursorUnpositioned;
    record_ = DataRecord{};
    return utf8;
}

} // namespace formats
