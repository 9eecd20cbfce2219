/*
 * Tests how question banks move between Moodle XML, GIFT and packages. HtmlToText and TextToHtml
 * are tested on their own first. ReadMoodleXml and ReadGift then read the two samples and small
 * hand-built banks. Each refusal is checked by finding the expected text inside the joined errors
 * of a BankProblems. The last test chains BuildPackage, ExtractBank and BuildPackage again over
 * files in a temporary folder, so a package must come back unchanged after a trip through XML.
 */
#include "build.h"
#include "extract.h"
#include "fixtures.h"
#include "gift.h"
#include "htmltext.h"
#include "moodlexml.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace mkpackage;

// Plain texts come back from their HTML as they were; what an editor writes reads as its text.
TEST(HtmlText, PlainTextComesBackAndEditorHtmlReads) {
    // The texts hold markup characters, runs of spaces and tabs, bare CR and CR LF, a CDATA end,
    // an entity lookalike, a control character, a character outside the basic plane and a no-break
    // space. Each must survive TextToHtml and then HtmlToText with nothing changed.
    for (const QString& text :
         {QString("a < b && c > d"), QString(" two  spaces \t tab "), QString("\r\nCR LF\r"),
          QString("\n\nlines\n"), QString("<br> ]]> &amp; \x1f"), QString("ř 😀 \u00a0")}) {
        EXPECT_EQ(HtmlToText(TextToHtml(text)).text, text) << text.toStdString();
    }
    // `lost` holds the names of formatting elements that HtmlToText dropped, joined with commas;
    // an empty string means nothing was dropped.
    struct Case {
        QString html, text, lost;
    };
    // Paragraphs and `<br>` become line breaks, while a line break inside text followed by
    // indentation becomes one space. Hex 159 and decimal 345 are the same code point, so both give
    // ř. An unknown entity such as `&bogus;` stays as written. Comments vanish without being
    // reported, but `strong` and `span` are reported as lost.
    const Case cases[] = {
        {"<p dir=\"ltr\">První</p>\n<p>Druhý</p>", "První\nDruhý", ""},
        {"<p>Jedna<br>dvě</p>", "Jedna\ndvě", ""},
        {"<p><strong>Pozor:</strong>&nbsp;text</p>", "Pozor:\u00a0text", "strong"},
        {"A &amp; B &#x159; &#345; &bdquo;x&ldquo; &bogus;", "A & B ř ř „x“ &bogus;", ""},
        {"řádek\n   pokračuje", "řádek pokračuje", ""},
        {"<!-- poznámka -->text<span class=\"x\">!</span>", "text!", "span"},
    };
    for (const Case& c : cases) {
        const PlainText plain = HtmlToText(c.html);
        EXPECT_EQ(plain.text, c.text) << c.html.toStdString();
        EXPECT_EQ(plain.lost.join(","), c.lost) << c.html.toStdString();
    }
    // The image adds no text; its `@@PLUGINFILE@@` source comes back as a percent-decoded file
    // name in `pictures`.
    const PlainText picture = HtmlToText("Q<p><img src=\"@@PLUGINFILE@@/m%C5%AFj%20obr.png\"></p>");
    EXPECT_EQ(picture.text, "Q");
    EXPECT_EQ(picture.pictures, QStringList{"můj obr.png"});
}

// The samples read as a teacher expects: every question with its area, answers, reasons and
// explanation; the picture comes out of the XML; lost formatting is named.
TEST(QuestionBanks, SamplesRead) {
    // The XML sample and the GIFT sample hold the same four questions and must read alike; only
    // the XML sample carries a picture.
    for (const char* name : {"moodle-otazky.xml", "otazky.gift"}) {
        const QString path = QString(SAMPLES_SOURCE_DIR "/") + name;
        BankProblems problems(path, true);
        const QByteArray bytes = QByteArray::fromStdString(ReadBytes(path.toStdString()));
        const bool xml = IsMoodleXml(path);
        const ForeignBank bank =
            xml ? ReadMoodleXml(bytes, {}, problems) : ReadGift(bytes, {}, problems);
        EXPECT_EQ(Joined(problems.errors()), "") << name;
        ASSERT_EQ(bank.records.list.size(), 4u) << name;
        const auto& records = bank.records.list;
        EXPECT_EQ(records[0].Area, 1);
        EXPECT_EQ(records[3].Area, 2);
        EXPECT_EQ(records[0].Question, "Co nejlépe vystihuje projekt?");
        EXPECT_EQ(records[0].Answers[0], "Dočasné úsilí vynaložené na vytvoření jedinečného "
                                         "produktu, služby nebo výsledku.");
        EXPECT_EQ(records[0].Reasons[1], "Opakující se činnosti jsou provoz, nikoli projekt.");
        EXPECT_EQ(records[0].Explanation,
                  "Dočasnost a jedinečnost jsou dva určující znaky každého projektu.");
        // The correct answer comes first whatever its place in the file.
        EXPECT_EQ(records[2].Answers[0], "Zakládací listina projektu.");
        EXPECT_EQ(records[2].Answers[1], "Plán řízení projektu.");
        if (xml) {
            EXPECT_EQ(records[1].PictureFile, "ctverec.png");
            ASSERT_EQ(bank.pictures.size(), 1u);
            // The stored picture bytes must begin with the PNG signature, which shows the embedded
            // file was decoded.
            EXPECT_TRUE(bank.pictures[0].bytes.startsWith("\x89PNG"));
            // Lost `strong` formatting is reported as a warning, not an error, so the error check
            // above still passes.
            EXPECT_NE(Joined(problems.warnings()).find("(strong)"), std::string::npos)
                << Joined(problems.warnings());
        }
    }
}

// Builds one Moodle XML question named "Q" with an HTML question text, with the given answer
// elements placed inside.
std::string question(const std::string& type, const std::string& answers) {
    return "<question type=\"" + type +
           "\"><name><text>Q</text></name><questiontext format=\"html\"><text>Otázka</text>"
           "</questiontext>" +
           answers + "</question>";
}

// One answer element with a whole-number fraction; the text defaults to "A", so four answers made
// only from fractions all have the same text.
std::string answer(int fraction, const std::string& text = "A") {
    return "<answer fraction=\"" + std::to_string(fraction) + "\"><text>" + text +
           "</text></answer>";
}

// What does not fit a package is refused with the question's name and line, every one at once;
// hostile XML is refused without being expanded.
TEST(QuestionBanks, MoodleXmlThatDoesNotFitIsRefusedByQuestion) {
    const std::string category = "<question type=\"category\"><category><text>$course$/top/"
                                 "Oblast 3</text></category></question>\n";
    const std::string four = answer(100) + answer(0, "B") + answer(0, "C") + answer(0, "D");
    const std::pair<std::string, std::string> cases[] = {
        {"<quiz>" + category + question("multichoice", answer(100) + answer(0)) + "</quiz>",
         "question \"Q\" (line 2): has 2 answers; a question of a package has exactly four"},
        {"<quiz>" + category +
             question("multichoice", answer(100) + answer(100) + answer(0) + answer(0)) + "</quiz>",
         "(line 2): correct answers (fraction 100): 2, partly scoring: 0"},
        {"<quiz>" + category +
             question("multichoice", answer(100) + answer(50) + answer(0) + answer(0)) + "</quiz>",
         "correct answers (fraction 100): 1, partly scoring: 1"},
        {"<quiz>" + category + question("truefalse", four) + "</quiz>",
         "(line 2): a question of type truefalse"},
        {"<quiz>" + question("multichoice", four) + "</quiz>",
         "category \"\" (line 0) gives no area"},
        {"<quiz>" + category +
             question("multichoice",
                      answer(100, " ") + answer(0, "B") + answer(0, "C") + answer(0, "D")) +
             "</quiz>",
         "question \"Q\" (line 2), answer1: the answer is empty"},
        {"<!DOCTYPE quiz [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
         "<quiz>&b;</quiz>",
         "with a document type"},
        {"<quiz><question type=\"category\">" +
             [] {
                 // 100000 nested elements must be refused for their depth, not walked.
                 std::string deep;
                 for (int i = 0; i < 100000; ++i) {
                     deep += "<a>";
                 }
                 return deep;
             }(),
         "nested deeper than a question needs"},
        {"<kviz/>", "not Moodle XML: the root element must be quiz"},
    };
    // Only a substring is searched for, so a case names just the part of the message it is about.
    for (const auto& [xml, message] : cases) {
        BankProblems problems("bank.xml", true);
        ReadMoodleXml(QByteArray::fromStdString(xml), {}, problems);
        EXPECT_NE(Joined(problems.errors()).find(message), std::string::npos)
            << "got: " << Joined(problems.errors()) << "wanted: " << message;
    }
    // Several questions wrong: each is named.
    BankProblems problems("bank.xml", true);
    ReadMoodleXml(QByteArray::fromStdString("<quiz>" + category + question("essay", "") + "\n" +
                                            question("multichoice", answer(100)) + "</quiz>"),
                  {}, problems);
    EXPECT_EQ(problems.errors().size(), 2u) << Joined(problems.errors());
}

TEST(QuestionBanks, GiftThatDoesNotFitIsRefusedByQuestion) {
    const std::string category = "$CATEGORY: $course$/top/Oblast 4\n\n";
    // Braces decide the type: two correct answers with no wrong one read as shortanswer, `T` as
    // truefalse, `#` as numerical, `->` as matching, empty braces as essay, and no braces as
    // description. The last case holds a byte that is not valid UTF-8.
    const std::pair<std::string, std::string> cases[] = {
        {category + "::Q::Otázka {=a ~b ~c}\n", "question \"Q\" (line 3): has 3 answers"},
        {category + "::Q::Otázka {=a =b ~c ~d}\n", "correct answers (fraction 100): 2"},
        {category + "::Q::Otázka {T}\n", "a question of type truefalse"},
        {category + "::Q::Otázka {=a =b}\n", "a question of type shortanswer"},
        {category + "::Q::Otázka {#3:1}\n", "a question of type numerical"},
        {category + "::Q::Otázka {=a -> b =c -> d}\n", "a question of type matching"},
        {category + "::Q::Otázka {}\n", "a question of type essay"},
        {category + "::Q::Jen text\n", "a question of type description"},
        {"::Q::Otázka {=a ~b ~c ~d}\n", "category \"\" (line 0) gives no area"},
        {"$CATEGORY: Kapitola bez čísla\n\n::Q::Otázka {=a ~b ~c ~d}\n",
         "category \"Kapitola bez čísla\" (line 1) gives no area"},
        {category + "::Q::Ot\xe1zka {=a ~b ~c ~d}\n", "the GIFT file is not UTF-8"},
    };
    for (const auto& [gift, message] : cases) {
        BankProblems problems("bank.gift", true);
        ReadGift(QByteArray::fromStdString(gift), {}, problems);
        EXPECT_NE(Joined(problems.errors()).find(message), std::string::npos)
            << "got: " << Joined(problems.errors()) << "wanted: " << message;
    }
    // Escapes, the teacher's mapping of a category, a missing word after the braces.
    BankProblems problems("bank.gift", true);
    // Escaped `\=`, `\#` and `\:` become literal characters. The `//` line is skipped. `# proto`
    // is the reason for the answer before it, `~%0%` is a wrong answer with zero credit, and
    // `####` starts the explanation. The mapping puts "Integrace" in area 7.
    const ForeignBank bank =
        ReadGift("$CATEGORY: $course$/top/Integrace\n\n// poznámka\n::Q::Kolik je 1\\=1? {\n"
                 "~ne\\#1 # proto\n=ano ~%0%nevím ~možná####Vysvětlení\\: hotovo}\n",
                 {{"Integrace", 7}}, problems);
    EXPECT_EQ(Joined(problems.errors()), "");
    ASSERT_EQ(bank.records.list.size(), 1u);
    const formats::DataRecord& record = bank.records.list[0];
    EXPECT_EQ(record.Area, 7);
    EXPECT_EQ(record.Question, "Kolik je 1=1?");
    // The correct "ano" moves to the front and the wrong answers keep their file order. Reasons[1]
    // "proto" still belongs to "ne#1", so reasons move with their answers.
    EXPECT_EQ(record.Answers, (std::array<std::string, 4>{"ano", "ne#1", "nevím", "možná"}));
    EXPECT_EQ(record.Reasons[1], "proto");
    EXPECT_EQ(record.Explanation, "Vysvětlení: hotovo");
}

// A package goes to Moodle XML and comes back byte for byte, its pictures with it; a bank from
// Moodle without mkpackage's settings takes them from the options and gets generated forms.
TEST(QuestionBanks, PackageThroughMoodleXmlWithPictures) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("out"));
    BankProblems problems;
    const std::string original = dir.file("in.dat");
    BuildRequest build{QString(SAMPLES_SOURCE_DIR "/otazky-cs.json"),
                       QString::fromStdString(original),
                       DefaultScrambleKey,
                       {},
                       QString(SAMPLES_SOURCE_DIR "/pictures"),
                       {}};
    BuildPackage(build, problems);
    ASSERT_FALSE(problems.hasErrors()) << Joined(problems.errors());
    // Copies the sample pictures into the folder that holds in.dat before extracting. The XML
    // written afterwards must carry wbs.gif as a base64 file element.
    for (const auto& entry : std::filesystem::directory_iterator(SAMPLES_SOURCE_DIR "/pictures")) {
        std::filesystem::copy_file(entry.path(), dir.file(entry.path().filename().string()));
    }
    const QString xml = QString::fromStdString(dir.file("bank.xml"));
    // The same BankProblems is used for the build and the extraction, so the check below covers
    // both.
    ExtractBank({QString::fromStdString(original), xml, {}, DefaultScrambleKey}, problems);
    EXPECT_EQ(Joined(problems.errors()) + Joined(problems.warnings()), "");
    const std::string written = ReadBytes(dir.file("bank.xml"));
    EXPECT_NE(written.find("<file name=\"wbs.gif\" path=\"/\" encoding=\"base64\">"),
              std::string::npos);

    const QString rebuilt = QString::fromStdString(dir.file("out/p.dat"));
    // Rebuilding from the XML alone must give the original bytes and write wbs.gif again beside
    // the new package.
    BuildPackage({xml, rebuilt, DefaultScrambleKey, {}, {}, {}}, problems);
    EXPECT_EQ(Joined(problems.errors()) + Joined(problems.warnings()), "");
    EXPECT_EQ(ReadBytes(dir.file("out/p.dat")), ReadBytes(original));
    EXPECT_EQ(ReadBytes(dir.file("out/wbs.gif")),
              ReadBytes(SAMPLES_SOURCE_DIR "/pictures/wbs.gif"));

    BankProblems fromMoodle;
    PackageSettings settings{"Z Moodlu", 0, {"shortTest", "classExam"}, 2, 5};
    BuildPackage({QString(SAMPLES_SOURCE_DIR "/moodle-otazky.xml"),
                  QString::fromStdString(dir.file("moodle.dat")),
                  DefaultScrambleKey,
                  settings,
                  {},
                  {}},
                 fromMoodle);
    // Four questions make no test of 50 positions: the forms are refused as a table's are.
    EXPECT_NE(Joined(fromMoodle.errors()).find("50"), std::string::npos)
        << Joined(fromMoodle.errors());
    // A GIFT bank with empty settings cannot name its package; the error tells the user to give a
    // title.
    BankProblems noSettings;
    BuildPackage({QString(SAMPLES_SOURCE_DIR "/otazky.gift"),
                  QString::fromStdString(dir.file("gift.dat")),
                  DefaultScrambleKey,
                  {},
                  {},
                  {}},
                 noSettings);
    EXPECT_NE(Joined(noSettings.errors()).find("give --title"), std::string::npos)
        << Joined(noSettings.errors());
}

} // namespace
