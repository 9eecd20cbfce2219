/*
 * Checks that ParseQuestionBank turns a JSON question bank into package contents, and that it
 * reports every fault with the path of the field where it stands. The helpers Record, Bank, Form
 * and Forms build the JSON text piece by piece, so each case changes only the part it is about.
 * BankErrorOf gives the reported text, which is empty when a bank is accepted. ParseQuestionBank
 * either throws a BankError that holds all the problems, or fills a BankProblems whose errors and
 * warnings the tests join and compare.
 */
#include "bank.h"
#include "bankerror.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace mkpackage;

// A complete, valid record asking area 2. Extra is spliced in just before the closing brace, so it
// must begin with a comma, as in `, "picture": "p.png"`.
std::string Record(const std::string& extra = "") {
    return R"({"area": 2, "question": "Q", "answers": ["a0","a1","a2","a3"],
               "reasons": ["r0","r1","r2","r3"], "explanation": "E")" +
           extra + "}";
}

// Joins head, forms and records into one bank object. Forms must be a whole member, such as the
// output of Forms or a generateForms entry. The default head has no flags, which makes a full test
// of 170 positions.
std::string Bank(const std::string& records, const std::string& forms,
                 const std::string& head = R"("title": "T", "language": 0)") {
    return "{" + head + ", " + forms + ", \"records\": [" + records + "]}";
}

// A form of `positions` positions, each asking `record` with key 1.
std::string Form(int positions, int record = 0) {
    std::string numbers, keys;
    for (int p = 0; p < positions; ++p) {
        numbers += (p ? "," : "") + std::to_string(record);
        keys += p ? ",1" : "1";
    }
    return R"({"questions": [)" + numbers + R"(], "keys": [)" + keys + "]}";
}

std::string Forms(const std::string& list) {
    return R"("forms": [)" + list + "]";
}

// A head whose flags make a classroom exam, which takes exactly 50 positions per form.
const std::string ClassExam = R"("title": "T", "language": 0, "flags": ["shortTest", "classExam"])";

TEST(QuestionBank, ReadsRecordsFormsAndFlags) {
    std::string form = Form(50, 0);
    // Only the first "[0," is replaced, so form 1 asks record 2 at position 0 and record 0 at the
    // other 49 positions.
    form.replace(form.find("[0,"), 3, "[2,");
    const formats::PackageContents c = ParseQuestionBank(QByteArray::fromStdString(
        Bank(Record(R"(, "picture": "p.png")") + R"(, {"empty": true}, )" + Record(),
             Forms(Form(50, 2) + "," + form),
             R"("title": "Zkouška", "language": 1, "flags": ["shortTest", "classExam"])")));
    EXPECT_EQ(c.header.Title, "Zkouška");
    EXPECT_EQ(c.header.LanguageByte, 1);
    EXPECT_EQ(c.header.Flags, formats::pfShortTest | formats::pfClassExam);
    ASSERT_EQ(c.records.size(), 3u);
    EXPECT_EQ(c.records[0].Answers[3], "a3");
    EXPECT_EQ(c.records[0].PictureFile, "p.png");
    // An empty record carries area 0.
    EXPECT_EQ(c.records[1].Area, 0);
    ASSERT_EQ(c.forms.size(), 2u);
    EXPECT_EQ(c.forms[0].QuestionNumbers[49], 2);
    EXPECT_EQ(c.forms[0].QuestionNumbers[50], 0) << "positions past the test's stay zero";
    EXPECT_EQ(c.forms[1].QuestionNumbers[0], 2);
    EXPECT_EQ(c.forms[1].QuestionNumbers[1], 0);
    EXPECT_EQ(c.forms[1].AnswerKeys[1], 1);
}

// Each case a bank with one fault; the message must name the field where it stands.
TEST(QuestionBank, ErrorsNameTheField) {
    // An empty form list keeps each case down to the one fault it is about.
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
        {Bank(Record(), Forms(R"({"questions": [0, 1], "keys": [0, 0]})")),
         "forms[0].questions[1]: must be a whole number from 0 to 0"},
        {Bank(Record(), Forms(R"({"questions": [0], "keys": [4]})")), "forms[0].keys[0]"},
        {Bank(Record(), R"("forms": [], "generateForms": {})"),
         "give either forms or generateForms"},
        {R"({"title": "T", "language": 0, "forms": [], "records": [], "recordsFrom": "x.csv"})",
         "recordsFrom: give either records or recordsFrom"},
        {R"({"title": "T", "language": 0, "forms": [], "recordsFrom": "x.csv"})",
         "recordsFrom: records from another file cannot be read here"},
        {Bank(R"({"empty": "yes"})", forms), "records[0].empty: must be true or false"},
    };
    // Each message only has to occur somewhere in the reported text, since one bank may raise
    // several problems. BankErrorOf is called a second time only to print the text on a failure.
    for (const auto& [json, message] : cases) {
        EXPECT_NE(BankErrorOf(json).find(message), std::string::npos)
            << "got: " << BankErrorOf(json) << "\nwanted: " << message;
    }
}

// A misspelt key was ignored: "Flags" made a classroom exam an ordinary test, "pictrue" lost
// the picture. Every unknown key is refused where it stands.
TEST(QuestionBank, UnknownKeysAreRefusedWhereTheyStand) {
    // Each message also lists the keys that the object at that place takes.
    const std::pair<std::string, std::string> cases[] = {
        {Bank(Record(), Forms(Form(170)), R"("title": "T", "language": 0, "Flags": ["classExam"])"),
         "Flags: unknown key; a bank takes title, language, flags"},
        {Bank(Record() + "," + Record(R"(, "pictrue": "p.png")"), Forms(Form(170))),
         "records[1].pictrue: unknown key; a record takes area, question"},
        {Bank(R"({"empty": true, "area": 3})", Forms("")),
         "records[0].area: unknown key; an empty record takes empty"},
        {Bank(Record(), Forms(Form(170) + "," + Form(170).insert(1, R"("Keys": [], )"))),
         "forms[1].Keys: unknown key; a form takes questions, keys"},
        {Bank(Record(), R"("generateForms": {"count": 1, "seeed": 3})"),
         "generateForms.seeed: unknown key; generateForms takes count, positions, seed, "
         "areaShares"},
    };
    for (const auto& [json, message] : cases) {
        EXPECT_NE(BankErrorOf(json).find(message), std::string::npos)
            << "got: " << BankErrorOf(json) << "\nwanted: " << message;
    }
}

// A form must have exactly the positions its test runs: with fewer, the rest all ask record 0
// with the correct answer in slot 1.
TEST(QuestionBank, FormsHaveExactlyThePositionsOfTheTest) {
    // Positions by flags, as the table checks: shortTest with classExam takes 50, shortTest alone
    // takes 150, and classExam alone, phaseAreas or no flags take 170.
    struct Case {
        std::string flags;
        int positions;
        std::string message; // empty: accepted
    };
    const Case cases[] = {
        {R"(["shortTest", "classExam"])", 50, ""},
        {R"(["shortTest", "classExam"])", 5,
         "forms[0].questions: has 5 positions; a classroom exam (shortTest, classExam) has 50 "
         "positions"},
        {R"(["shortTest", "classExam"])", 1, "has 1 position; a classroom exam"},
        {R"(["shortTest"])", 150, ""},
        {R"(["shortTest"])", 170, "has 170 positions; a short test (shortTest) has 150 positions"},
        {R"(["classExam"])", 170, ""},
        {R"([])", 169, "has 169 positions; a full test has 170 positions"},
        {R"(["phaseAreas"])", 201, "has 201 positions; a full test has 170"},
        {R"(["shortTest"])", 202, "has 202 positions; a short test"},
    };
    for (const Case& c : cases) {
        const std::string json = Bank(Record(), Forms(Form(c.positions)),
                                      R"("title": "T", "language": 0, "flags": )" + c.flags);
        const std::string error = BankErrorOf(json);
        if (c.message.empty()) {
            EXPECT_EQ(error, "") << c.flags << " " << c.positions;
        } else {
            EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        }
    }
    // A generateForms entry must match the test's positions too, or leave positions out.
    EXPECT_NE(BankErrorOf(Bank(Record(), R"("generateForms": {"count": 1, "positions": 10})"))
                  .find("generateForms.positions: a full test has 170 positions; give that number "
                        "or leave positions out"),
              std::string::npos);
}

TEST(QuestionBank, PositionsOnEmptyRecordsAreRefused) {
    std::string form = Form(50, 0);
    // This makes position 1 ask record 1, the empty one, so the fault is reported at
    // forms[1].questions[1].
    form.replace(form.find("[0,0,0"), 6, "[0,1,0");
    const std::string error = BankErrorOf(
        Bank(Record() + R"(, {"empty": true})", Forms(Form(50) + "," + form), ClassExam));
    EXPECT_NE(error.find("forms[1].questions[1]: record 1 is empty"), std::string::npos) << error;
}

// One run shows every fault of a bank, each with its place.
TEST(QuestionBank, EveryErrorIsReportedAtOnce) {
    // Faults in one bank: two unknown keys, a record with only area 0, a form of 5 positions, and
    // a form whose 50 positions all ask the empty record 1.
    const std::string json =
        Bank(Record(R"(, "pictrue": "")") + R"(, {"empty": true}, {"area": 0})",
             Forms(Form(5) + "," + Form(50, 1)), ClassExam + R"(, "Flags": [])");
    try {
        ParseQuestionBank(QByteArray::fromStdString(json));
        FAIL() << "accepted";
    } catch (const BankError& e) {
        const std::vector<std::string> wanted = {
            "Flags: unknown key",
            "records[0].pictrue: unknown key",
            "records[2].area: must be a whole number from 1 to 10",
            "records[2].question: is missing",
            "forms[0].questions: has 5 positions",
            "forms[1].questions[0]: record 1 is empty",
            "forms[1].questions[9]: record 1 is empty\n… and 40 more of this kind",
        };
        for (const std::string& line : wanted) {
            EXPECT_NE(std::string(e.what()).find(line), std::string::npos) << line << "\n"
                                                                           << e.what();
        }
        // Two unknown keys, five for records[2], one form too short, 50 empty positions told
        // ten times and counted.
        EXPECT_EQ(e.problems().size(), 2u + 5u + 1u + 10u + 1u) << e.what();
    }
}

// Inputs that once crashed the bank reader under the fuzzer: each must be rejected cleanly.
TEST(QuestionBank, FuzzerFindingsAreRejectedWithAMessage) {
    // Every file in the folder is read whole, as binary bytes, and each must yield a non-empty
    // error text.
    const std::filesystem::path folder = REGRESSIONS_DIR "/bank";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        EXPECT_FALSE(BankErrorOf(bytes).empty()) << entry.path();
    }
}

// A question without its text or an answer, a package without a title and a NUL byte that hides
// the rest of a text all once built without a word.
TEST(QuestionBank, EmptyTextsAndNulBytesAreRefusedWithTheirPlace) {
    // Builds a record with four empty reasons and the given question, answers and explanation,
    // which defaults to "E".
    const auto record = [](const std::string& question, const std::string& answers,
                           const std::string& explanation = "E") {
        return R"({"area": 2, "question": ")" + question + R"(", "answers": [)" + answers +
               R"(], "reasons": ["", "", "", ""], "explanation": ")" + explanation + "\"}";
    };
    const std::string forms = R"("forms": [])";
    const std::pair<std::string, std::string> cases[] = {
        {Bank(record("", R"("a", "b", "c", "d")"), forms),
         "records[0].question: the question is empty"},
        {Bank(record(" ", R"("a", "b", "c", "d")"), forms),
         "records[0].question: the question is empty"},
        {Bank(record("Q", R"("a", "", "c", "d")"), forms),
         "records[0].answers[1]: the answer is empty; a question needs all four answers"},
        {Bank(record("Q", R"("", "", "", "")"), forms),
         "records[0].answers[0]: the answer is empty; a question needs all four answers\n"
         "records[0].answers[1]: the answer is empty; a question needs all four answers\n"
         "records[0].answers[2]: the answer is empty; a question needs all four answers\n"
         "records[0].answers[3]: the answer is empty; a question needs all four answers"},
        {Bank(record("Q", R"("a", "b", "c", "d")", "E\\u0000x"), forms),
         "records[0].explanation: holds a NUL byte (\\0), which has no place in a text"},
        {Bank(Record(), forms, R"("title": "", "language": 0)"), "title: a package needs a title"},
        {Bank(Record(), forms, R"("title": "  ", "language": 0)"),
         "title: a package needs a title"},
    };
    // These checks compare the whole text, so each bank must raise only its own faults. The four
    // empty answers come out as four lines.
    for (const auto& [json, message] : cases) {
        EXPECT_EQ(BankErrorOf(json), message);
    }
    EXPECT_EQ(BankErrorOf(Bank(record("Q", R"("a", "b", "c", "d")", ""), forms)), "")
        << "reasons and the explanation may be empty";
}

// The same record at two positions of a form is asked twice in one test.
TEST(QuestionBank, ARecordTwiceInAListedFormIsAWarningNamingBothPositions) {
    std::string form = Form(50, 0);
    // Record 0 stands at positions 0 and 2 to 49, so positions 2 to 49 repeat it. That gives 48
    // warnings: 10 are written out and the last line counts the other 38.
    form.replace(form.find("[0,0,0"), 6, "[0,1,0");
    BankProblems problems;
    ParseQuestionBank(
        QByteArray::fromStdString(Bank(Record() + "," + Record(), Forms(form), ClassExam)),
        problems);
    // A repeated record raises warnings only, never errors.
    EXPECT_EQ(Joined(problems.errors()), "");
    const std::string warnings = Joined(problems.warnings());
    EXPECT_TRUE(warnings.starts_with("forms[0].questions[2]: record 0 stands also at position 0 "
                                     "(forms[0].questions[0]); the test asks it twice\n"))
        << warnings;
    EXPECT_TRUE(warnings.ends_with("… and 38 more of this kind\n")) << warnings;
    std::string records = Record();
    std::string numbers = "0";
    for (int r = 1; r < 50; ++r) {
        records += "," + Record();
        numbers += "," + std::to_string(r);
    }
    // Takes the text from the first ']' of Form(50), which is the list end followed by the 50
    // keys. Appending it to the numbers 0 to 49 closes a valid form in which no record repeats.
    const std::string keys = Form(50).substr(Form(50).find(']'));
    const std::string distinctForm = R"({"questions": [)" + numbers + keys;
    BankProblems distinct;
    ParseQuestionBank(QByteArray::fromStdString(Bank(records, Forms(distinctForm), ClassExam)),
                      distinct);
    EXPECT_EQ(Joined(distinct.errors()), "");
    EXPECT_EQ(Joined(distinct.warnings()), "");
}

} // namespace
