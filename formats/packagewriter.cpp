/*
 * Builds the byte image of a package: the scrambled title zero-padded to the language byte, an
 * optional shape block, the form count and flags, then each form's 201 question numbers as 32-bit
 * words and its 201 answer keys, then the records in order.
 */
#include "packagewriter.h"

#include "littleendian.h"
#include "scramble.h"

#include <stdexcept>

namespace formats {

std::string EncodePackage(const PackageContents& contents, std::uint8_t key) {
    // The form count is stored in one byte.
    if (contents.forms.size() > 255) {
        throw std::length_error("A package holds at most 255 test forms");
    }
    std::string out;
    AppendScrambledString(out, contents.header.Title, key);
    // With its two-byte length, a title of at most 60 bytes ends at or before LanguageOffset; a
    // longer one would overwrite the language byte.
    if (out.size() > LanguageOffset) {
        throw std::length_error("A package title holds at most 60 bytes");
    }
    out.resize(LanguageOffset, '\0');
    out += static_cast<char>(contents.header.LanguageByte);
    if (contents.header.Shape) {
        out += EncodeShapeBlock(*contents.header.Shape);
    }
    // Without a shape the 18 block bytes stay zero, which reads as no shape.
    out.resize(FormCountOffset, '\0');
    out += static_cast<char>(contents.forms.size());
    // pfExamShape is set whenever a shape is written; a caller's own pfExamShape bit is kept even
    // without one.
    const std::uint8_t shapeFlag = contents.header.Shape ? pfExamShape : 0;
    out += static_cast<char>(contents.header.Flags | shapeFlag);
    for (const TestForm& form : contents.forms) {
        for (std::int32_t number : form.QuestionNumbers) {
            AppendUInt32(out, static_cast<std::uint32_t>(number));
        }
        for (std::uint8_t answerKey : form.AnswerKeys) {
            out += static_cast<char>(answerKey);
        }
    }
    for (const DataRecord& record : contents.records) {
        out += static_cast<char>(record.Reserved);
        out += static_cast<char>(record.Area);
        // An empty record is just its reserved and area bytes.
        if (record.Area == 0) {
            continue;
        }
        AppendScrambledString(out, record.Question, key);
        for (const auto& answer : record.Answers) {
            AppendScrambledString(out, answer, key);
        }
        for (const auto& reason : record.Reasons) {
            AppendScrambledString(out, reason, key);
        }
        AppendScrambledString(out, record.Explanation, key);
        AppendScrambledString(out, record.PictureFile, key);
    }
    return out;
}

} // namespace formats
