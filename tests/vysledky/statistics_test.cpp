#include "classreport.h"
#include "itemanalysis.h"
#include "package.h"
#include "packagewriter.h"
#include "support.h"

#include <gtest/gtest.h>

#include <set>

namespace vysledky {
namespace {

// Five students, four positions; the answer each chose (1 is right). Hand-computed below.
const std::vector<std::vector<int>> SmallClass = {
    {1, 1, 1, 3}, // 3 right
    {1, 1, 2, 2}, // 2
    {1, 4, 1, 1}, // 3
    {2, 2, 3, 1}, // 1
    {1, 1, 1, 1}, // 4
};

std::vector<AnsweredTest> answered(const std::vector<std::vector<int>>& chosen) {
    std::vector<AnsweredTest> tests;
    for (const auto& row : chosen) {
        AnsweredTest test;
        for (int answer : row) {
            test.right.push_back(answer == 1);
            test.chosen.push_back(answer);
        }
        tests.push_back(test);
    }
    return tests;
}

std::vector<const AnsweredTest*> pointers(const std::vector<AnsweredTest>& tests) {
    std::vector<const AnsweredTest*> result;
    for (const auto& test : tests) {
        result.push_back(&test);
    }
    return result;
}

struct ItemCase {
    int position, right, facilityTenths;
    std::optional<int> discrimination;
    std::array<int, 4> chosen;
};
void PrintTo(const ItemCase& c, std::ostream* out) {
    *out << "position " << c.position;
}

class SmallClassItems : public ::testing::TestWithParam<ItemCase> {};

// Discrimination: Pearson r of right/wrong with the right answers at the other positions.
// Position 1: x = 1 1 1 0 1, rest = 2 1 2 1 3: r = 4 / sqrt(4 * 14) = 0.53.
// Position 2: rest = 2 1 3 1 3: r = 0. Position 3: r = 5 / sqrt(6 * 10) = 0.65.
// Position 4: x = 0 0 1 1 1, rest = 3 2 2 0 3: r = -5 / sqrt(6 * 30) = -0.37.
TEST_P(SmallClassItems, HandComputed) {
    const auto tests = answered(SmallClass);
    const auto items = AnalyseItems(pointers(tests), 4);
    const ItemCase c = GetParam();
    const ItemStatistics& item = items.at(static_cast<std::size_t>(c.position - 1));
    EXPECT_EQ(item.students, 5);
    EXPECT_EQ(item.right, c.right);
    EXPECT_EQ(item.facilityTenths, c.facilityTenths);
    EXPECT_EQ(item.discriminationHundredths, c.discrimination);
    EXPECT_EQ(item.chosen, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Table, SmallClassItems,
                         ::testing::Values(ItemCase{1, 4, 800, 53, {4, 1, 0, 0}},
                                           ItemCase{2, 3, 600, 0, {3, 1, 0, 1}},
                                           ItemCase{3, 3, 600, 65, {3, 1, 1, 0}},
                                           ItemCase{4, 3, 600, -37, {3, 1, 1, 0}}));

TEST(ItemAnalysis, FacilityRoundsHalfUpAndDiscriminationNeedsVariation) {
    struct Case {
        int right, students, tenths;
    };
    for (const Case c : {Case{2, 3, 667}, Case{1, 16, 63}, Case{1, 8, 125}, Case{0, 7, 0}}) {
        std::vector<std::vector<int>> chosen;
        for (int s = 0; s < c.students; ++s) {
            chosen.push_back({s < c.right ? 1 : 2, 1});
        }
        const auto tests = answered(chosen);
        const auto items = AnalyseItems(pointers(tests), 2);
        EXPECT_EQ(items[0].facilityTenths, c.tenths) << c.right << "/" << c.students;
        // Everyone right at position 2: the rest score does not vary for position 1, and
        // position 2 does not vary itself.
        EXPECT_FALSE(items[0].discriminationHundredths);
        EXPECT_FALSE(items[1].discriminationHundredths);
    }
}

// The class through the reports: flagged files are left out, each package and test form is a
// group of its own, and with the package every position gets its question.
class ClassReport : public ::testing::Test {
  protected:
    void SetUp() override {
        formats::PackageContents contents;
        contents.header.Title = "Zkouška";
        contents.header.Flags = formats::pfClassExam | formats::pfShortTest;
        for (int r = 0; r < 60; ++r) {
            contents.records.push_back(
                MakeRecord(static_cast<std::uint8_t>(r % 10 + 1), "r" + std::to_string(r)));
        }
        for (int f = 0; f < 2; ++f) {
            formats::TestForm form;
            for (int p = 0; p < 50; ++p) {
                form.QuestionNumbers[static_cast<std::size_t>(p)] = (p + f * 7) % 60;
                form.AnswerKeys[static_cast<std::size_t>(p)] =
                    static_cast<std::uint8_t>((p * (f + 1)) % 4);
            }
            contents.forms.push_back(form);
        }
        WritePackage(dir.file("zkouska.dat"), contents, DefaultScrambleKey);
        package = LoadPackageInfo(dir.file("zkouska.dat"), DefaultScrambleKey);
    }

    StoredResult student(const std::string& name, int form, int right) {
        ResultShape shape = Answers(right);
        for (int p = 0; p < 50; ++p) {
            const int key = (p * (form + 1)) % 4;
            shape.keys[static_cast<std::size_t>(p)] = key;
            shape.given[static_cast<std::size_t>(p)] = p < right ? key : (key + 1) % 4;
        }
        StoredResult stored;
        stored.student = name;
        stored.file = Record(shape);
        stored.rule = InferredRule();
        return stored;
    }

    TempDir dir;
    PackageInfo package;
};

TEST_F(ClassReport, FormsAreIdentifiedAndGroupedWithTheirQuestions) {
    std::vector<StoredResult> results = {student("a", 0, 40), student("b", 0, 20),
                                         student("c", 1, 30), student("d", 1, 45)};
    StoredResult edited = student("e", 0, 10);
    edited.file.percent = 90;
    results.push_back(edited);
    StoredResult other = student("f", 0, 35);
    other.file.title = "Jiná zkouška";
    other.file.packageFileName = "jina.dat";
    results.push_back(other);

    const auto rows = EvaluateStudents(results, &package);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].form->kind, FormMatch::OneForm);
    EXPECT_EQ(rows[0].form->form, 0);
    EXPECT_EQ(rows[2].form->form, 1);
    EXPECT_TRUE(rows[4].evaluation.Flagged());
    EXPECT_FALSE(rows[5].form); // another package: no form, the rule inferred
    EXPECT_FALSE(rows[5].rule.fromPackage);

    const auto items = AnalyseClass(rows, &package);
    ASSERT_EQ(items.size(), 150u); // forms 0 and 1 of the package, and the other package
    EXPECT_EQ(items[0].packageFileName, "jina.dat");
    EXPECT_FALSE(items[0].form);
    EXPECT_EQ(items[0].statistics.students, 1);
    const ItemRow& form0 = items[50];
    EXPECT_EQ(form0.form, 0);
    EXPECT_EQ(form0.statistics.students, 2); // the flagged file is left out
    ASSERT_NE(form0.record, nullptr);
    EXPECT_EQ(form0.record->Question, "r0 question");
    const ItemRow& form1 = items[100 + 30];
    EXPECT_EQ(form1.form, 1);
    EXPECT_EQ(form1.position, 30);
    EXPECT_EQ(form1.record->Question, "r37 question");
    EXPECT_EQ(form1.statistics.right, 1); // c has 30 right (positions 0-29), d has 45
}

TEST_F(ClassReport, FormNotFoundOrAmbiguous) {
    StoredResult unknown = student("x", 0, 40);
    unknown.file.SetAnswer(1, 0, 2); // key 1 becomes 3, which no form has there
    const auto none = EvaluateStudents({unknown}, &package);
    EXPECT_EQ(none[0].form->kind, FormMatch::NoForm);
    EXPECT_EQ(none[0].evaluation.issues.back().kind, IssueKind::NoMatchingForm);

    package.forms.push_back(package.forms[0]);
    const auto several = EvaluateStudents({student("y", 0, 40)}, &package);
    EXPECT_EQ(several[0].form->kind, FormMatch::SeveralForms);
    EXPECT_EQ(several[0].form->candidates, (std::vector<int>{0, 2}));
    // Without a form the figures stay, grouped without questions.
    const auto items = AnalyseClass(several, &package);
    ASSERT_EQ(items.size(), 50u);
    EXPECT_FALSE(items[0].form);
    EXPECT_EQ(items[0].record, nullptr);
    EXPECT_EQ(items[0].statistics.right, 1);
}

// One key differs from the form's, at the first position or at the last: no form.
TEST_F(ClassReport, AKeyChangedAtTheFirstOrLastPositionMatchesNoForm) {
    for (const int changed : {0, 49}) {
        StoredResult result = student("x", 0, 40);
        formats::ResultRecord edited;
        for (int p = 0; p < 50; ++p) {
            const int key = result.file.Key(p);
            edited.SetAnswer(p, static_cast<std::uint8_t>(result.file.Given(p)),
                             static_cast<std::uint8_t>(p == changed ? (key + 1) % 4 : key));
        }
        result.file.masks = edited.masks;
        const auto rows = EvaluateStudents({result}, &package);
        EXPECT_EQ(rows[0].form->kind, FormMatch::NoForm) << changed;
    }
}

// Files the runner cannot have written: every word 0 (all "right", 100 %, passed), and a real
// result whose keys were overwritten by the answers given. Both add up by themselves.
TEST_F(ClassReport, KeysOfNoFormAreFlaggedWithThePackage) {
    StoredResult lazy = student("lazy", 0, 0);
    lazy.file.masks = {};
    lazy.file.percent = 100;
    lazy.file.passedByte = 1;
    StoredResult copied = student("copied", 1, 20);
    formats::ResultRecord keysFromGiven;
    for (int p = 0; p < 50; ++p) {
        const auto given = static_cast<std::uint8_t>(copied.file.Given(p));
        keysFromGiven.SetAnswer(p, given, given);
    }
    copied.file.masks = keysFromGiven.masks;
    copied.file.percent = 100;
    copied.file.passedByte = 1;
    const std::vector<StoredResult> results = {lazy, copied, student("honest", 0, 30)};
    for (const StudentRow& row : EvaluateStudents(results, nullptr)) {
        EXPECT_FALSE(row.evaluation.Flagged()) << row.stored.student;
    }
    const auto rows = EvaluateStudents(results, &package);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(rows[i].evaluation.issues.size(), 1u) << rows[i].stored.student;
        EXPECT_EQ(rows[i].evaluation.issues[0].kind, IssueKind::NoMatchingForm);
    }
    EXPECT_FALSE(rows[2].evaluation.Flagged());
    const auto items = AnalyseClass(rows, &package);
    ASSERT_EQ(items.size(), 50u);
    EXPECT_EQ(items[0].statistics.students, 1); // only the honest result
}

// Without the package each form is still a group of its own: position 3 asks another question
// in each form, and pooled figures would mean nothing.
TEST_F(ClassReport, FormsAreKeptApartWithoutThePackage) {
    const std::vector<StoredResult> results = {student("a", 0, 40), student("b", 0, 20),
                                               student("c", 1, 2), student("d", 1, 45)};
    const auto items = AnalyseClass(EvaluateStudents(results, nullptr), nullptr);
    ASSERT_EQ(items.size(), 100u);
    std::set<std::string> keys;
    for (const ItemRow& item : items) {
        EXPECT_FALSE(item.form);
        EXPECT_EQ(item.statistics.students, 2) << item.keys;
        EXPECT_EQ(item.keys.size(), 50u);
        keys.insert(item.keys);
    }
    ASSERT_EQ(keys.size(), 2u);
    // Form 0 keys p mod 4, form 1 keys 2p mod 4, as digits 1 to 4.
    EXPECT_EQ(items[0].keys.substr(0, 6), "123412");
    EXPECT_EQ(items[50].keys.substr(0, 6), "131313");
    EXPECT_EQ(items[3].statistics.right, 2);  // a and b have position 4 right
    EXPECT_EQ(items[53].statistics.right, 1); // d only
}

TEST_F(ClassReport, PackageReadsEveryFormAndTheRecordsTheyUse) {
    EXPECT_EQ(package.fileName, "zkouska.dat");
    EXPECT_EQ(package.forms.size(), 2u);
    EXPECT_EQ(package.rule, (ExamRule{50, 50, 60, true}));
    EXPECT_EQ(package.records.size(), 57u); // records 0-49 and 7-56
    EXPECT_EQ(package.Record(1, 49)->Question, "r56 question");
}

} // namespace
} // namespace vysledky
