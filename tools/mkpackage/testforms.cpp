#include "testforms.h"

#include <array>

namespace mkpackage {

int PositionsPerForm(std::uint8_t flags) {
    if ((flags & pfShortTest) != 0) {
        return (flags & pfClassExam) != 0 ? 50 : 150;
    }
    return 170;
}

QString DescribePositions(std::uint8_t flags) {
    const int positions = PositionsPerForm(flags);
    const char* kind = positions == 50    ? "a classroom exam (shortTest, classExam)"
                       : positions == 150 ? "a short test (shortTest)"
                                          : "a full test";
    return QString("%1 has %2 positions").arg(kind).arg(positions);
}

void CheckFormPositions(const PackageContents& contents, BankProblems& problems) {
    const int positions = PositionsPerForm(contents.header.Flags);
    for (std::size_t f = 0; f < contents.forms.size(); ++f) {
        for (int p = 0; p < positions; ++p) {
            const auto number = contents.forms[f].QuestionNumbers[static_cast<std::size_t>(p)];
            if (number >= 0 && static_cast<std::size_t>(number) < contents.records.size() &&
                contents.records[static_cast<std::size_t>(number)].Area == 0) {
                problems.error(QString("forms[%1].questions[%2]").arg(f).arg(p),
                               QString("record %1 is empty").arg(number));
            }
        }
    }
}

std::string DescribeForm(const TestForm& form, int positions,
                         const std::vector<DataRecord>& records) {
    std::array<int, 256> perArea{};
    std::array<int, 4> perSlot{};
    for (int p = 0; p < positions; ++p) {
        const auto number =
            static_cast<std::size_t>(form.QuestionNumbers[static_cast<std::size_t>(p)]);
        if (number < records.size()) {
            ++perArea[records[number].Area];
        }
        const std::uint8_t key = form.AnswerKeys[static_cast<std::size_t>(p)];
        if (key < 4) {
            ++perSlot[key];
        }
    }
    std::string text;
    for (std::size_t area = 1; area < perArea.size(); ++area) {
        if (perArea[area] > 0) {
            text += (text.empty() ? "area " : ", area ") + std::to_string(area) + ": " +
                    std::to_string(perArea[area]);
        }
    }
    text += "; correct answer in slot";
    for (std::size_t slot = 0; slot < 4; ++slot) {
        text += (slot == 0 ? " " : ", ") + std::to_string(slot + 1) + ": " +
                std::to_string(perSlot[slot]);
    }
    return text;
}

} // namespace mkpackage
