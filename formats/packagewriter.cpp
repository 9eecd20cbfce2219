#include "packagewriter.h"

#include "littleendian.h"
#include "scramble.h"

#include <stdexcept>

namespace formats {

std::string EncodePackage(const PackageContents& contents, std::uint8_t key) {
    if (contents.forms.size() > 255) {
        throw std::length_error("A package holds at most 255 test forms");
    }
    std::string out;
    AppendScrambledString(out, contents.header.Title, key);
    if (out.size() > LanguageOffset) {
        throw std::length_error("A package title holds at most 60 bytes");
    }
    out.resize(LanguageOffset, '\0');
    out += static_cast<char>(contents.header.LanguageByte);
    out.resize(FormCountOffset, '\0');
    out += static_cast<char>(contents.forms.size());
    out += static_cast<char>(contents.header.Flags);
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
