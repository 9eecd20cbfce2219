#include "bank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

std::string Record(const std::string& extra = "") {
    return R"({"area": 2, "question": "Q", "answers": ["a0","a1","a2","a3"],
               "reasons": ["r0","r1","r2","r3"], "explanation": "E")" +
           extra + "}";
}

std::string Bank(const std::string& records, const std::string& forms,
                 const std::string& head = R"("title": "T", "language": 0)") {
    return "{" + head + ", " + forms + ", \"records\": [" + records + "]}";
}

std::string ErrorOf(const std::string& json) {
    try {
        ParseQuestionBank(QByteArray::fromStdString(json));
    } catch (const BankError& e) {
        return e.what();
    }
    return "";
}

TEST(QuestionBank, ReadsRecordsFormsAndFlags) {
    const PackageContents c = ParseQuestionBank(QByteArray::fromStdString(
        Bank(Record(R"(, "picture": "p.png")") + R"(, {"empty": true})",
             R"("forms": [{"questions": [1, 0], "keys": [3, 2]}])",
             R"("title": "Zkouška", "language": 1, "flags": ["shortTest", "classExam"])")));
    EXPECT_EQ(c.header.Title, "Zkouška");
    EXPECT_EQ(c.header.LanguageByte, 1);
    EXPECT_EQ(c.header.Flags, pfShortTest | pfClassExam);
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_EQ(c.records[0].Answers[3], "a3");
    EXPECT_EQ(c.records[0].PictureFile, "p.png");
    EXPECT_EQ(c.records[1].Area, 0);
    ASSERT_EQ(c.forms.size(), 1u);
    EXPECT_EQ(c.forms[0].QuestionNumbers[0], 1);
    EXPECT_EQ(c.forms[0].AnswerKeys[1], 2);
}

TEST(QuestionBank, GeneratedFormsUseEveryQuestionBeforeRepeatingOne) {
    std::string records = Record();
    for (int i = 0; i < 9; ++i) {
        records += "," + Record();
    }
    const PackageContents c = ParseQuestionBank(QByteArray::fromStdString(
        Bank(records, R"("generateForms": {"count": 3, "positions": 25, "seed": 4})")));
    ASSERT_EQ(c.forms.size(), 3u);
    for (const TestForm& form : c.forms) {
        const std::set<int> firstTen(form.QuestionNumbers.begin(),
                                     form.QuestionNumbers.begin() + 10);
        EXPECT_EQ(firstTen.size(), 10u);
        for (int p = 0; p < 25; ++p) {
            EXPECT_LT(form.AnswerKeys[static_cast<std::size_t>(p)], 4);
        }
    }
    EXPECT_NE(c.forms[0].QuestionNumbers, c.forms[1].QuestionNumbers);
}

TEST(QuestionBank, ErrorsNameTheField) {
    const std::string forms = R"("forms": [])";
    const std::pair<std::string, std::string> cases[] = {
        {"{", "not valid JSON at line 1"},
        {Bank(Record(), forms, R"("language": 0)"), "title: is missing"},
        {Bank(Record(), forms, R"("title": ")" + std::string(61, 'x') + R"(", "language": 0)"),
         "title: is 61 bytes long; at most 60 fit"},
        {Bank(Record(), forms, R"("title": "T", "language": 0, "flags": ["fast"])"), "flags[0]"},
        {Bank(Record() + R"(, {"area": 11})", forms),
         "records[1].area: must be a whole number from 1 to 10"},
        {Bank(R"({"area": 1, "question": "Q", "answers": ["a"], "reasons": [], "explanation": ""})",
              forms),
         "records[0].answers: must be a list of exactly 4 texts"},
        {Bank(Record(), R"("forms": [{"questions": [0, 1], "keys": [0, 0]}])"),
         "forms[0].questions[1]: must be a whole number from 0 to 0"},
        {Bank(Record(), R"("forms": [{"questions": [0], "keys": [4]}])"), "forms[0].keys[0]"},
        {Bank(Record(), R"("forms": [], "generateForms": {})"),
         "give either forms or generateForms"},
    };
    for (const auto& [json, message] : cases) {
        EXPECT_NE(ErrorOf(json).find(message), std::string::npos)
            << "got: " << ErrorOf(json) << "\nwanted: " << message;
    }
}

// Inputs that once crashed the bank reader under the fuzzer: each must be rejected cleanly.
TEST(QuestionBank, FuzzerFindingsAreRejectedWithAMessage) {
    const std::filesystem::path folder = REGRESSIONS_DIR "/bank";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        EXPECT_FALSE(ErrorOf(bytes).empty()) << entry.path();
    }
}

} // namespace
