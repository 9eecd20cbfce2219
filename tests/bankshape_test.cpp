// A bank that states a sectioned exam: its forms follow the shape, not the flags, and the shape
// comes back from the bank mkpackage writes.
#include "bank.h"
#include "bankerror.h"
#include "bankwriter.h"
#include "fixtures.h"
#include "formgenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using namespace mkpackage;

// `counts[a]` records of area a, as JSON, so that a bank can take them.
std::string RecordsJson(const std::map<int, int>& counts) {
    // Builds the items of a JSON records array without its brackets. n runs across all areas, so
    // the questions Q0, Q1 and so on are unique. The map walks areas in ascending order, so
    // records come grouped by area: for {{1, 80}, {2, 90}, {3, 20}}, indices 0 to 79 hold area 1,
    // 80 to 169 area 2 and 170 to 189 area 3.
    std::string list;
    int n = 0;
    for (const auto& [area, count] : counts) {
        for (int i = 0; i < count; ++i, ++n) {
            list += (n ? "," : "") + std::string(R"({"area": )") + std::to_string(area) +
                    R"(, "question": "Q)" + std::to_string(n) +
                    R"(", "answers": ["a","b","c","d"], "reasons": ["r","s","t","u"],
                        "explanation": "E"})";
        }
    }
    return list;
}

// The bank always carries the domainAreas flag. forms is a whole JSON member, either "forms" or
// "generateForms". By default the bank has a single record of area 2.
std::string ShapedBank(const std::string& shape, const std::string& forms,
                       const std::string& records = RecordsJson({{2, 1}})) {
    return R"({"title": "T", "language": 0, "flags": ["domainAreas"], "examShape": )" + shape +
           ", " + forms + R"(, "records": [)" + records + "]}";
}

// One form with the given number of positions. Each position asks record 0 with key 1, enough to
// test the length check.
std::string Form(int positions) {
    std::string numbers, keys;
    for (int p = 0; p < positions; ++p) {
        numbers += p ? ",0" : "0";
        keys += p ? ",1" : "1";
    }
    return R"("forms": [{"questions": [)" + numbers + R"(], "keys": [)" + keys + "]}]";
}

// "60/77/3x20/10" parses as 60 questions, 77 minutes, 3 sections and a 10-minute break. The
// section length is not stored, and with no sixth part the pass threshold holds 68; compare the
// explicit 61 in the last test.
TEST(ShapedBank, FormsHaveThePositionsOfTheShape) {
    const formats::PackageContents c =
        ParseQuestionBank(QByteArray::fromStdString(ShapedBank(R"("60/77/3x20/10")", Form(60))));
    ASSERT_TRUE(c.header.Shape);
    EXPECT_EQ(*c.header.Shape, (formats::SectionedShape{60, 77, 3, 10, 68}));
    EXPECT_EQ(c.header.Flags, formats::pfDomainAreas) << "the writer sets the shape's flag";

    // A given form must have exactly the shape's number of positions, and the error tells both
    // numbers.
    EXPECT_NE(BankErrorOf(ShapedBank(R"("60/77/3x20/10")", Form(170)))
                  .find("forms[0].questions: has 170 positions; an exam in sections 60/77/3x20/10 "
                        "(examShape), positions: 60"),
              std::string::npos);
    // Generated forms must ask for that number too, or leave positions out.
    EXPECT_NE(BankErrorOf(ShapedBank(R"("60/77/3x20/10")",
                                     R"("generateForms": {"count": 1, "positions": 170})"))
                  .find("generateForms.positions: an exam in sections 60/77/3x20/10 (examShape), "
                        "positions: 60; give that number"),
              std::string::npos);
}

TEST(ShapedBank, AShapeThatCannotBeRunIsRefusedWithItsReason) {
    // One malformed shape per case. The first has no break part, the fourth has 3 × 61 = 183 ≠
    // 180, and the last is a JSON number rather than a text.
    const std::pair<const char*, const char*> cases[] = {
        {R"("180/230/3x60")", "examShape: must read QUESTIONS/MINUTES/SECTIONSxLENGTH/BREAK"},
        {R"("0/230/1x0/10")", "examShape: the number of questions must be 1 to 201"},
        {R"("180/0/3x60/10")", "examShape: the exam time must be 1 to 1440 minutes"},
        {R"("180/230/3x61/10")",
         "examShape: sections times section length must give the number of questions"},
        {R"("180/230/3x60/121")", "examShape: a break may last at most 120 minutes"},
        {R"("180/230/3x60/10/101")",
         "examShape: the pass threshold must be a percentage from 1 to 100"},
        {"180", "examShape: must be a text"},
    };
    for (const auto& [shape, message] : cases) {
        // The forms' length is the shape's; with a wrong shape it is not measured at all.
        const std::string error = BankErrorOf(ShapedBank(shape, Form(60)));
        EXPECT_NE(error.find(message), std::string::npos) << shape << " gave: " << error;
        // No message about positions may appear, because forms are not measured against a shape
        // that failed.
        EXPECT_EQ(error.find("positions"), std::string::npos) << error;
    }
}

// 180 positions of a bank of 80, 90 and 20 records: 75.8, 85.3 and 18.9 exact, rounded by the
// largest remainders; with the outline's shares 42, 50 and 8 %: 75.6, 90 and 14.4.
TEST(ShapedBank, GeneratedFormsHoldTheShapesPositionsInTheDomainsProportions) {
    // The records are 80 of area 1, 90 of area 2 and 20 of area 3, numbered in that order, so a
    // record's index tells its area.
    const std::string records = RecordsJson({{1, 80}, {2, 90}, {3, 20}});
    // Expected counts per area, indexed from 0, for 180 positions. For the first case, 180 × 80 /
    // 190 ≈ 75.8, 180 × 90 / 190 ≈ 85.3 and 180 × 20 / 190 ≈ 18.9. The floors 75, 85 and 18 sum to
    // 178, and the two largest remainders, .95 and .79, raise area 3 and area 1 to 19 and 76. For
    // the shares case the floors 75, 90 and 14 sum to 179, and one extra goes to the .6, which
    // makes 76.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {R"("generateForms": {"count": 3, "seed": 7})", {0, 76, 85, 19}},
        {R"("generateForms": {"count": 3, "seed": 7, "areaShares": {"1": 42, "2": 50, "3": 8}})",
         {0, 76, 90, 14}},
    };
    for (const auto& [request, expected] : cases) {
        const formats::PackageContents c = ParseQuestionBank(
            QByteArray::fromStdString(ShapedBank(R"("180/230/3x60/10")", request, records)));
        ASSERT_EQ(c.forms.size(), 3u);
        for (const formats::TestForm& form : c.forms) {
            std::vector<int> perArea(4);
            std::set<std::int32_t> used;
            for (std::size_t p = 0; p < 180; ++p) {
                // Counts the area of the record at each of the first 180 positions; slot 0 stays 0
                // because every record has an area of at least 1.
                ++perArea.at(c.records.at(static_cast<std::size_t>(form.QuestionNumbers[p])).Area);
                used.insert(form.QuestionNumbers[p]);
            }
            EXPECT_EQ(perArea, expected) << request;
            // 180 different record numbers means that no record appears twice in a form.
            EXPECT_EQ(used.size(), 180u) << "a record twice";
            // Each 60-position section holds a third of each area's total, within one. For
            // example, 76 / 3 ≈ 25.3, so area 1 must have 25 or 26 records in every section.
            for (std::size_t section = 0; section < 3; ++section) {
                std::vector<int> inSection(4);
                for (std::size_t p = section * 60; p < section * 60 + 60; ++p) {
                    ++inSection.at(
                        c.records.at(static_cast<std::size_t>(form.QuestionNumbers[p])).Area);
                }
                for (std::size_t area = 1; area <= 3; ++area) {
                    EXPECT_LT(std::abs(inSection[area] - expected[area] / 3.0), 1.0)
                        << "area " << area << " in section " << section;
                }
            }
            // Positions past the shape's 180, up to MaxPositions, must stay 0.
            for (std::size_t p = 180; p < formats::MaxPositions; ++p) {
                EXPECT_EQ(form.QuestionNumbers[p], 0) << "position " << p;
            }
        }
    }
}

// Each section of a form holds each area's share of it within one, and every record once.
TEST(ShapedBank, EverySectionHoldsTheAreasInTheirShares) {
    struct Case {
        std::vector<int> bank; // records per area, from index 1
        int positions;
        int sections;
    };
    // The cases have sections of 60, 20, 10, 67 and 11 positions. {0, 1, 200} with 201 positions
    // uses every record. The last case has a single section that holds all 11 records.
    const Case cases[] = {
        {{0, 80, 90, 20}, 180, 3}, {{0, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17}, 60, 3},
        {{0, 7, 43}, 50, 5},       {{0, 1, 200}, 201, 3},
        {{0, 3, 5, 2, 1}, 11, 1},
    };
    for (const Case& c : cases) {
        std::vector<formats::DataRecord> records;
        for (std::size_t area = 1; area < c.bank.size(); ++area) {
            for (int i = 0; i < c.bank[area]; ++i) {
                records.push_back(MakeRecord(static_cast<std::uint8_t>(area), std::to_string(i)));
            }
        }
        for (std::uint32_t seed : {1u, 2u, 99u}) {
            // Two forms of c.positions positions in c.sections sections, drawn with each seed.
            FormRequest request{2, c.positions, seed, std::nullopt, {}, c.sections};
            BankProblems problems;
            const auto forms = GenerateForms(request, records, problems);
            ASSERT_EQ(forms.size(), 2u);
            const int length = c.positions / c.sections;
            // The expected totals come from PositionsPerArea over the bank's counts. This test
            // therefore checks how each total is spread over the sections, not the totals
            // themselves.
            AreaTable weights{};
            std::copy(c.bank.begin(), c.bank.end(), weights.begin());
            const auto counts = PositionsPerArea(weights, c.positions);
            for (const formats::TestForm& form : forms) {
                std::set<std::int32_t> used;
                for (int s = 0; s < c.sections; ++s) {
                    std::vector<int> perArea(c.bank.size());
                    for (int p = s * length; p < (s + 1) * length; ++p) {
                        const auto number = form.QuestionNumbers[static_cast<std::size_t>(p)];
                        ++perArea.at(records.at(static_cast<std::size_t>(number)).Area);
                        used.insert(number);
                    }
                    for (std::size_t area = 1; area < c.bank.size(); ++area) {
                        // An area's expected share of a section. For the first case, counts[1] =
                        // 76, so 76 × 60 / 180 ≈ 25.3.
                        const double share =
                            static_cast<double>(counts[area]) * length / c.positions;
                        EXPECT_LT(std::abs(perArea[area] - share), 1.0)
                            << "area " << area << " in section " << s << " of " << c.positions
                            << ", seed " << seed;
                    }
                }
                // Every form uses c.positions different records across all its sections.
                EXPECT_EQ(used.size(), static_cast<std::size_t>(c.positions));
            }
        }
    }
}

// Parse, write and parse again: the shape must survive the JSON text, and both contents must
// encode to the same package bytes.
TEST(ShapedBank, TheWrittenBankBuildsTheSamePackage) {
    formats::PackageContents c = ParseQuestionBank(QByteArray::fromStdString(
        ShapedBank(R"("50/65/5x10/15/61")", R"("generateForms": {"count": 2})",
                   RecordsJson({{1, 30}, {2, 30}}))));
    const QByteArray written = WriteBankJson(c);
    // The shape is written back as the text it was read from, with its pass threshold of 61.
    EXPECT_TRUE(written.contains("\"examShape\": \"50/65/5x10/15/61\"")) << written.toStdString();
    const formats::PackageContents again = ParseQuestionBank(written);
    ASSERT_TRUE(again.header.Shape);
    EXPECT_EQ(*again.header.Shape, (formats::SectionedShape{50, 65, 5, 15, 61}));
    EXPECT_EQ(formats::EncodePackage(again, DefaultScrambleKey),
              formats::EncodePackage(c, DefaultScrambleKey));

    // A bank without the field writes none, as before.
    c.header.Shape.reset();
    // With no shape, the written bank has no examShape key at all.
    EXPECT_FALSE(WriteBankJson(c).contains("examShape"));
}

} // namespace
