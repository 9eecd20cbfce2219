#include "packageinfo.h"

#include "resultfile.h"

#include <set>

namespace vysledky {

namespace {

std::uint16_t recordNumber(const TestForm& form, int position) {
    return static_cast<std::uint16_t>(form.QuestionNumbers[static_cast<std::size_t>(position)]);
}

} // namespace

bool PackageInfo::Holds(const ResultFile& result) const {
    return result.title == header.Title || result.packageFileName == fileName;
}

const DataRecord* PackageInfo::Record(int form, int position) const {
    if (form < 0 || form >= static_cast<int>(forms.size()) || position < 0 ||
        position >= MaxPositions) {
        return nullptr;
    }
    const auto found = records.find(recordNumber(forms[static_cast<std::size_t>(form)], position));
    return found == records.end() || found->second.Area == 0 ? nullptr : &found->second;
}

PackageInfo LoadPackageInfo(const std::string& path, std::uint8_t scrambleKey) {
    PackageInfo info;
    info.fileName = PackageFileName(path);
    Package package(scrambleKey);
    package.ReadPackageHeader(path, 0);
    info.header = package.Header();
    info.rule = RuleForFlags(info.header.Flags);
    for (int form = 0; form < info.header.FormCount; ++form) {
        if (form > 0) {
            package.ReadPackageHeader(path, static_cast<std::uint8_t>(form));
        }
        info.forms.push_back(package.Form());
    }
    std::set<std::uint16_t> numbers;
    for (const TestForm& form : info.forms) {
        for (int p = 0; p < info.rule.questionCount; ++p) {
            numbers.insert(recordNumber(form, p));
        }
    }
    for (std::uint16_t number : numbers) {
        package.SeekQuestion(number);
        DataRecord record = package.Record();
        if (record.Area == 0) {
            record = DataRecord{}; // the cursor leaves the texts of the record before
        }
        info.records.emplace(number, std::move(record));
    }
    return info;
}

FormMatch IdentifyForm(const PackageInfo& package, const ResultFile& result, int positions) {
    FormMatch match;
    for (int form = 0; form < static_cast<int>(package.forms.size()); ++form) {
        const auto& keys = package.forms[static_cast<std::size_t>(form)].AnswerKeys;
        bool same = true;
        for (int p = 0; p < positions && same; ++p) {
            same = (keys[static_cast<std::size_t>(p)] & 3) == result.Key(p);
        }
        if (same) {
            match.candidates.push_back(form);
        }
    }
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
