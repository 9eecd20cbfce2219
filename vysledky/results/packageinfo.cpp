/*
 * Loads a test package into a PackageInfo and answers questions about it. It decides whether a
 * result record belongs to the package, exactly or loosely. It finds the question record behind a
 * form's position. It names the forms whose answer keys match a result. LoadPackageInfo keeps only
 * the records the forms use at their first questionCount positions, keyed by record number; Record
 * therefore finds nothing for other positions.
 */
#include "packageinfo.h"

#include "ioerror.h"
#include "packageloader.h"
#include "resultfile.h"

namespace vysledky {

namespace {

// The form maps each position to a record number; the caller keeps position within the form's
// QuestionNumbers.
std::uint16_t recordNumber(const formats::TestForm& form, int position) {
    return static_cast<std::uint16_t>(form.QuestionNumbers[static_cast<std::size_t>(position)]);
}

// Without spaces and with ASCII letters in lower case.
std::string loosely(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\0') {
            // Only ASCII letters are lowered, byte by byte; bytes of other characters are kept as
            // they are, so their case still matters.
            kept += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return kept;
}

} // namespace

bool PackageInfo::Holds(const formats::ResultRecord& result) const {
    return result.title == header.Title || result.packageFileName == fileName;
}

bool PackageInfo::NearlyHolds(const formats::ResultRecord& result) const {
    return loosely(result.title) == loosely(header.Title) ||
           loosely(result.packageFileName) == loosely(fileName);
}

const formats::DataRecord* PackageInfo::Record(int form, int position) const {
    if (form < 0 || form >= static_cast<int>(forms.size()) || position < 0 ||
        position >= formats::MaxPositions) {
        return nullptr;
    }
    const auto found = records.find(recordNumber(forms[static_cast<std::size_t>(form)], position));
    // A record with Area 0 counts as empty, as does a number the load did not keep; both give
    // nullptr.
    return found == records.end() || found->second.Area == 0 ? nullptr : &found->second;
}

PackageInfo LoadPackageInfo(const std::string& path, std::uint8_t scrambleKey) {
    formats::WholePackage whole;
    formats::LoadWholePackage(path, scrambleKey, whole);
    PackageInfo info;
    info.fileName = formats::PackageFileName(path);
    info.header = whole.contents.header;
    info.rule = RuleForShape(formats::ExamShapeOf(info.header));
    info.forms = std::move(whole.contents.forms);
    for (const formats::TestForm& form : info.forms) {
        for (int p = 0; p < info.rule.questionCount; ++p) {
            const std::uint16_t number = recordNumber(form, p);
            // The number is checked before indexing, so a form pointing past the record list fails
            // the whole load instead of reading outside it.
            if (number >= whole.contents.records.size()) {
                throw IoError(IoError::ReadPastEnd, path); // as the runner's cursor finds it
            }
            // Forms sharing a record give the same number twice; emplace keeps the first copy,
            // which comes from the same slot of the list anyway.
            info.records.emplace(number, whole.contents.records[number]);
        }
    }
    return info;
}

FormMatch IdentifyForm(const PackageInfo& package, const formats::ResultRecord& result,
                       int positions) {
    FormMatch match;
    for (int form = 0; form < static_cast<int>(package.forms.size()); ++form) {
        const auto& keys = package.forms[static_cast<std::size_t>(form)].AnswerKeys;
        bool same = true;
        for (int p = 0; p < positions && same; ++p) {
            // Only the low two bits of the stored key are compared, matching Key's range of 0 to
            // 3. The loop stops at the first position that differs.
            same = (keys[static_cast<std::size_t>(p)] & 3) == result.Key(p);
        }
        if (same) {
            match.candidates.push_back(form);
        }
    }
    // A single match moves into `form` and clears `candidates`, as FormMatch documents. No match
    // leaves the default NoForm with form -1.
    if (match.candidates.size() == 1) {
        match.kind = FormMatch::OneForm;
        match.form = match.candidates.front();
        match.candidates.clear();
    } else if (match.candidates.size() > 1) {
        match.kind = FormMatch::SeveralForms;
    }
    return match;
}

} // namespace vysledky
