/*
 * Tests that a package extracted into a bank (JSON, JSON with its records in a CSV table, or
 * Moodle XML) builds back to the same bytes. Anything a bank cannot keep, or needs changed before
 * it builds, must come out as a warning, and input that cannot be read must be an error that
 * writes no output. The Extract fixture owns one temporary folder. roundTrip writes in.dat there,
 * extracts it, rebuilds into out.dat and returns those bytes, so each call overwrites the files of
 * the call before. Round trips are fed by sample banks and by random packages full of awkward
 * text.
 */
#include "bankfile.h"
#include "build.h"
#include "extract.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <random>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using namespace mkpackage;

class Extract : public ::testing::Test {
  protected:
    // Turns a name inside the temporary folder into the QString path that extract and build
    // requests take.
    QString file(const std::string& name) const { return QString::fromStdString(dir.file(name)); }

    // Table means a JSON bank whose records go to records.csv beside it, so the bank and the table
    // are read back together.
    enum Through { Json, Table, MoodleXml };

    // Writes `contents` as a package, extracts it (into a JSON bank, a JSON bank and a table, or
    // Moodle XML), builds the bank again and returns the rebuilt package's bytes.
    std::string roundTrip(const formats::PackageContents& contents, Through through,
                          std::uint8_t key = DefaultScrambleKey) {
        WriteBytes(dir.file("in.dat"), formats::EncodePackage(contents, key));
        BankProblems problems;
        // Moodle XML gets bank.xml; an empty QString for the table path keeps the records inside
        // the bank file.
        const QString bank = file(through == MoodleXml ? "bank.xml" : "bank.json");
        ExtractBank({file("in.dat"), bank, through == Table ? file("records.csv") : QString(), key},
                    problems);
        // Warnings about spreadsheet formulas may come; none about the round trip.
        EXPECT_EQ(Joined(problems.errors()), "");
        // Only a warning mentioning "build" fails the round trip, such as "the bank needs a change
        // before it builds".
        EXPECT_EQ(Joined(problems.warnings()).find("build"), std::string::npos)
            << Joined(problems.warnings());
        // Build gets the same key as extraction, so the result can be compared with
        // EncodePackage(contents, key).
        BuildRequest build{bank, file("out.dat"), key, {}, {}};
        BankProblems rebuild;
        BuildPackage(build, rebuild);
        EXPECT_EQ(Joined(rebuild.errors()), "");
        return ReadBytes(dir.file("out.dat"));
    }

    // Every path of a test lives in this folder, so tests do not see each other's files.
    TempDir dir;
};

TEST_F(Extract, SampleBanksComeBackByteForByte) {
    for (const char* bank : {"otazky-cs.json", "zkouska-cs.json", "questions-en.json"}) {
        BankProblems problems;
        formats::PackageContents contents =
            LoadQuestionBank(QString(SAMPLES_SOURCE_DIR "/") + bank, problems);
        ASSERT_FALSE(problems.hasErrors()) << Joined(problems.errors());
        // Each bank is tried under the default key and under 0x33, and the expected bytes are
        // encoded with the same key each time.
        for (std::uint8_t key : {DefaultScrambleKey, std::uint8_t{0x33}}) {
            const std::string original = formats::EncodePackage(contents, key);
            EXPECT_EQ(roundTrip(contents, Json, key), original) << bank;
            EXPECT_EQ(roundTrip(contents, Table, key), original) << bank << " through a table";
            EXPECT_EQ(roundTrip(contents, MoodleXml, key), original) << bank << " through XML";
        }
    }
}

// Texts that CSV and JSON must carry unchanged: separators, quotes, line breaks, spaces at the
// ends, backslashes, control characters (but NUL, which a bank refuses), letters from outside
// ASCII, starts that a spreadsheet takes for a formula.
std::string NastyText(std::mt19937& random) {
    // Each draw picks one piece, so a text holds 0 to 12 pieces; the "" piece adds nothing and can
    // make a text shorter than its draw count.
    static const std::string pieces[] = {"a",  " ",    ";",  ",",  "\"",   "\"\"", "\r\n",
                                         "\n", "\r",   "\\", "\t", "\x1f", "ř",    "€",
                                         "😀",  "=1+1", "'",  "0",  ""};
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < length; ++i) {
        text +=
            pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    }
    return text;
}

// A question and its answers may not be blank.
std::string NastyFilledText(std::mt19937& random) {
    // The trailing "q" keeps the text non-empty whatever NastyText returned; for example, an empty
    // draw becomes "q".
    return NastyText(random) + "q";
}

TEST_F(Extract, GeneratedPackagesComeBackByteForByte) {
    // A fixed seed draws the same packages on every run, so a failing round can be repeated.
    std::mt19937 random(2026);
    // Rounds cycle through these sets; for example, round 7 uses flagSets[1] because 7 % 6 is 1.
    const std::uint8_t flagSets[] = {0,
                                     formats::pfShortTest,
                                     formats::pfShortTest | formats::pfClassExam,
                                     formats::pfClassExam,
                                     formats::pfDomainAreas | formats::pfPhaseAreas,
                                     formats::pfShortTest | formats::pfPhaseAreas};
    for (int round = 0; round < 12; ++round) {
        formats::PackageContents contents;
        const auto key = static_cast<std::uint8_t>(random());
        // The title is redrawn until it is at most 60 bytes; a length byte of 61 is refused as
        // "not a test package" further down.
        do {
            contents.header.Title = NastyFilledText(random);
        } while (contents.header.Title.size() > 60);
        contents.header.LanguageByte = static_cast<std::uint8_t>(random());
        contents.header.Flags = flagSets[static_cast<std::size_t>(round) % std::size(flagSets)];
        std::vector<std::int32_t> questions;
        const int records = std::uniform_int_distribution<int>(1, 40)(random);
        for (int r = 0; r < records; ++r) {
            // About one record in five is left empty, and empty records never go into questions,
            // because a form pointing at one needs a change before the bank builds.
            if (random() % 5 == 0) {
                contents.records.push_back(EmptyRecord());
                continue;
            }
            formats::DataRecord record;
            // Areas are drawn from 1 to 10, the range a bank accepts.
            record.Area = static_cast<std::uint8_t>(1 + random() % 10);
            record.Question = NastyFilledText(random);
            for (std::size_t i = 0; i < 4; ++i) {
                record.Answers[i] = NastyFilledText(random);
                record.Reasons[i] = NastyText(random);
            }
            record.Explanation = NastyText(random);
            record.PictureFile = NastyText(random);
            questions.push_back(r);
            contents.records.push_back(record);
        }
        // If every draw came out empty, one filled record is appended so that forms still have
        // something to ask.
        if (questions.empty()) {
            contents.records.push_back(MakeRecord(4, "last"));
            questions.push_back(static_cast<std::int32_t>(contents.records.size() - 1));
        }
        // Rounds give 0 to 3 forms in turn.
        const int forms = round % 4;
        for (int f = 0; f < forms; ++f) {
            formats::TestForm form;
            // The flags set the form length: 170 positions without the short test, 50 with the
            // short test and class exam, 150 with the short test alone; for example, flagSets[2]
            // gives 50.
            const int positions = (contents.header.Flags & formats::pfShortTest) == 0   ? 170
                                  : (contents.header.Flags & formats::pfClassExam) != 0 ? 50
                                                                                        : 150;
            for (int p = 0; p < positions; ++p) {
                // Repeats are allowed here; only non-empty records are drawn.
                form.QuestionNumbers[static_cast<std::size_t>(p)] =
                    questions[random() % questions.size()];
                form.AnswerKeys[static_cast<std::size_t>(p)] =
                    static_cast<std::uint8_t>(random() % 4);
            }
            contents.forms.push_back(form);
        }
        const std::string original = formats::EncodePackage(contents, key);
        // The enum prints as its number in the failure message, e.g. 2 for MoodleXml.
        for (const Through through : {Json, Table, MoodleXml}) {
            EXPECT_EQ(roundTrip(contents, through, key), original)
                << "round " << round << " through " << through;
        }
    }
}

// Three records with an empty one in the middle, and two equal 50-position forms that alternate
// records 0 and 2 with keys cycling 0 to 3; 50 positions fit the short-test-plus-class-exam flags.
formats::PackageContents SmallPackage() {
    formats::PackageContents contents;
    contents.header.Title = "Malý";
    contents.header.Flags = formats::pfShortTest | formats::pfClassExam;
    contents.records = {MakeRecord(1, "a"), EmptyRecord(), MakeRecord(2, "b")};
    formats::TestForm form;
    for (std::size_t p = 0; p < 50; ++p) {
        form.QuestionNumbers[p] = p % 2 == 0 ? 0 : 2;
        form.AnswerKeys[p] = static_cast<std::uint8_t>(p % 4);
    }
    contents.forms = {form, form};
    return contents;
}

TEST_F(Extract, BankHoldsSettingsFormsAndEveryRecord) {
    WriteBytes(dir.file("in.dat"), formats::EncodePackage(SmallPackage(), DefaultScrambleKey));
    BankProblems problems;
    const std::string summary = ExtractBank(
        {file("in.dat"), file("bank.json"), file("table.csv"), DefaultScrambleKey}, problems);
    // The summary counts the empty record among the 3 records.
    EXPECT_NE(summary.find("\"Malý\", 2 forms, 3 records (1 empty) written to"), std::string::npos)
        << summary;
    const std::string bank = ReadBytes(dir.file("bank.json"));
    // Flags are written by name, and the table is named relative to the bank.
    EXPECT_NE(bank.find(R"("flags": ["shortTest", "classExam"])"), std::string::npos) << bank;
    EXPECT_NE(bank.find(R"("recordsFrom": "table.csv")"), std::string::npos) << bank;
    // With a table given, the bank holds no records key.
    EXPECT_EQ(bank.find("\"records\""), std::string::npos);
    const std::string table = ReadBytes(dir.file("table.csv"));
    // The table starts with the UTF-8 byte order mark.
    EXPECT_EQ(table.substr(0, 3), "\xEF\xBB\xBF");
    // The empty record is area 0 followed by 11 empty cells, making 12 columns; the next row
    // starts with area 2 and its quoted question.
    EXPECT_NE(table.find("\r\n0;;;;;;;;;;;\r\n2;\"b question\";"), std::string::npos) << table;
}

// Bytes no program reads, flag bits without a name and record numbers beyond 65535 cannot be
// kept by a bank: the bank still builds, and a warning says where the package will differ.
TEST_F(Extract, WhatABankCannotKeepIsAWarning) {
    formats::PackageContents contents = SmallPackage();
    // Bit 0x08 has no name, so the bank drops it.
    contents.header.Flags |= 8;
    contents.records[0].Reserved = 9;
    // 65536 + 2 is 65538; as the message below says, the runner and the bank take it as record 2.
    contents.forms[1].QuestionNumbers[3] = 65536 + 2;
    std::string bytes = formats::EncodePackage(contents, DefaultScrambleKey);
    // Byte 70 lies in the header, so the warning names byte 70 as the first difference.
    bytes[70] = 'x';
    WriteBytes(dir.file("in.dat"), bytes);
    BankProblems problems;
    ExtractBank({file("in.dat"), file("bank.json"), {}, DefaultScrambleKey}, problems);
    EXPECT_EQ(Joined(problems.errors()), "");
    const std::string warnings = Joined(problems.warnings());
    EXPECT_NE(warnings.find("flags: bits 0x08 have no name and are left out"), std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("differs from " + dir.file("in.dat") + " from byte 70 (in the header)"),
              std::string::npos)
        << warnings;

    // With byte 70 restored and the flags byte rewritten without bit 0x08, the first difference
    // moves into form 1.
    bytes[70] = 0;
    bytes[82] = static_cast<char>(formats::pfShortTest | formats::pfClassExam);
    WriteBytes(dir.file("in.dat"), bytes);
    BankProblems again;
    ExtractBank({file("in.dat"), file("bank.json"), {}, DefaultScrambleKey}, again);
    EXPECT_NE(Joined(again.warnings()).find("(in form 1)"), std::string::npos)
        << Joined(again.warnings());
    // Record 2 is filled, so the number that stands for it calls for no change.
    EXPECT_EQ(Joined(again.warnings()).find("needs a change"), std::string::npos)
        << "record 65538 is record 2 to the runner, and so to the bank";
}

// Three faults a build refuses but extraction only reports: area 12 is beyond 10, key 7 is beyond
// 3, and question 4 of form 0 points at the empty record 1. The expected text fixes their wording
// and order.
TEST_F(Extract, WhatTheBankNeedsBeforeItBuildsIsAWarning) {
    formats::PackageContents contents = SmallPackage();
    contents.forms[0].QuestionNumbers[4] = 1;
    contents.forms[1].AnswerKeys[0] = 7;
    contents.records[2].Area = 12;
    WriteBytes(dir.file("in.dat"), formats::EncodePackage(contents, DefaultScrambleKey));
    BankProblems problems;
    ExtractBank({file("in.dat"), file("bank.json"), {}, DefaultScrambleKey}, problems);
    EXPECT_EQ(Joined(problems.errors()), "");
    EXPECT_EQ(
        Joined(problems.warnings()),
        "the bank needs a change before it builds: records[2].area: must be a whole number "
        "from 1 to 10\n"
        "the bank needs a change before it builds: forms[1].keys[0]: must be a whole number "
        "from 0 to 3\n"
        "the bank needs a change before it builds: forms[0].questions[4]: record 1 is empty\n");
}

TEST_F(Extract, AFileThatIsNoReadablePackageIsAnErrorAndWritesNothing) {
    const std::string good = formats::EncodePackage(SmallPackage(), DefaultScrambleKey);
    std::string longTitle = good;
    // A title length of 61 with 61 bytes to match is still refused, since titles hold at most 60.
    longTitle[0] = 61;
    // The package is cut at 83 + 1005 bytes, which the reader reports as not a test package rather
    // than as a read past the end.
    std::string formsPastEnd = good.substr(0, 83 + 1005);
    std::string notUtf8 = formats::EncodePackage(
        [] {
            formats::PackageContents c = SmallPackage();
            // These bytes are not valid UTF-8, which a bank cannot hold.
            c.records[2].Explanation = "\xe8\x65rn\xe1";
            return c;
        }(),
        DefaultScrambleKey);
    const std::pair<std::string, std::string> cases[] = {
        {"", "in.dat: Read past end of file"},
        {good.substr(0, 82), "in.dat: Read past end of file"},
        {longTitle + std::string(61, 'x'), "in.dat: not a test package"},
        {formsPastEnd, "in.dat: not a test package"},
        {good.substr(0, good.size() - 1), "in.dat: record 2: Read past end of file"},
        {notUtf8, "in.dat: records[2].explanation: is not UTF-8 text, which a bank needs"},
    };
    // Each case must report its error and leave neither output file behind.
    for (const auto& [bytes, message] : cases) {
        WriteBytes(dir.file("in.dat"), bytes);
        BankProblems problems;
        ExtractBank({file("in.dat"), file("bank.json"), file("t.csv"), DefaultScrambleKey},
                    problems);
        EXPECT_NE(Joined(problems.errors()).find(message), std::string::npos)
            << Joined(problems.errors()) << "wanted: " << message;
        EXPECT_FALSE(std::filesystem::exists(dir.file("bank.json")));
        EXPECT_FALSE(std::filesystem::exists(dir.file("t.csv")));
    }
}

#ifndef _WIN32 // FIFOs and links as POSIX has them
TEST_F(Extract, RefusesAFifoWithoutWaiting) {
    // A reader opening a FIFO can block until a writer comes, so the test expects a prompt refusal
    // instead.
    ASSERT_EQ(mkfifo(dir.file("in.dat").c_str(), 0600), 0);
    BankProblems problems;
    ExtractBank({file("in.dat"), file("bank.json"), {}, DefaultScrambleKey}, problems);
    EXPECT_NE(Joined(problems.errors()).find("in.dat: Not a regular file"), std::string::npos)
        << Joined(problems.errors());
}
#endif

// A cell that starts with = + - @ (or a tab or carriage return) runs as a formula when the table
// is opened: it gets an apostrophe in front, which the table reader takes away, so the table
// still builds the same bytes.
TEST_F(Extract, FormulaCellsAreNeutralisedAndComeBackAsTheyWere) {
    formats::PackageContents contents = SmallPackage();
    // Cells of record 0 start with each formula character, and some already start with
    // apostrophes.
    contents.records[0].Question = "=cmd|' /C calc'!A0";
    contents.records[0].Answers = {"+420 123", "-5 %", "@home", "'=1"};
    contents.records[0].Reasons = {"\t=1", "\r+1", "'plain", "''"};
    for (formats::DataRecord& record : contents.records) {
        // Zeroing the byte lets the rebuilt package equal the original.
        record.Reserved = 0; // a byte no bank holds
    }
    EXPECT_TRUE(roundTrip(contents, Table) == formats::EncodePackage(contents, DefaultScrambleKey));
    const std::string table = ReadBytes(dir.file("records.csv"));
    // The cells shown here come back as: "=cmd…" → "'=cmd…", "'=1" → "''=1", "''" → "'''", while
    // "'plain" stays as it is; the tab and CR cells also get an apostrophe.
    EXPECT_NE(table.find(R"(;"'=cmd|' /C calc'!A0";"'+420 123";"'-5 %";"'@home";"''=1";)"
                         "\"'\t=1\";\"'\r+1\";\"'plain\";\"'''\";"),
              std::string::npos)
        << table;
}

#ifndef _WIN32 // FIFOs and links as POSIX has them
// Outputs named by a link had their target replaced; the links are replaced now.
TEST_F(Extract, OutputsNamedByLinksReplaceTheLinks) {
    WriteBytes(dir.file("in.dat"), formats::EncodePackage(SmallPackage(), DefaultScrambleKey));
    WriteBytes(dir.file("target"), "someone's file");
    // Both outputs are links to one existing file, whose contents must survive.
    std::filesystem::create_symlink(dir.file("target"), dir.file("bank.json"));
    std::filesystem::create_symlink(dir.file("target"), dir.file("table.csv"));
    BankProblems problems;
    ExtractBank({file("in.dat"), file("bank.json"), file("table.csv"), DefaultScrambleKey},
                problems);
    EXPECT_EQ(Joined(problems.errors()), "");
    EXPECT_EQ(ReadBytes(dir.file("target")), "someone's file");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("bank.json")));
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("table.csv")));
    // The table replaced the link and begins with the byte order mark and its header row.
    EXPECT_TRUE(ReadBytes(dir.file("table.csv"))
                    .starts_with("\xEF\xBB\xBF"
                                 "area;"));
}
#endif

} // namespace
