/*
 * Tests the practice run, a learning pass over the questions of chosen areas, started from the
 * progress window or from command-line options. PracticePackage builds forty records spread over
 * four areas. practiseAll answers each question shown, finds the correct slot from the answer
 * text, and tallies right and asked answers per area, while it records which record was shown and
 * in which slot its key stood. The tests then check which records were asked, how the keys spread
 * over the four slots and the summary message at the end. They also check that a practice run
 * writes no evaluation and no report, and that it is refused where it is not allowed.
 */
#include "harness.h"
#include "progresswindow.h"

#include <QListWidget>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <map>

namespace {

// Records 0..39: areas 1 to 4 in turn, every fifth record empty; tags r0..r39.
formats::PackageContents PracticePackage(std::uint8_t flags = 0, std::uint8_t language = 0) {
    // SimplePackage supplies the header fields; its records are discarded and rebuilt below.
    formats::PackageContents contents = SimplePackage(flags, language, 4, 170);
    contents.records.clear();
    for (int r = 0; r < 40; ++r) {
        contents.records.push_back(
            r % 5 == 4 ? EmptyRecord()
                       : MakeRecord(static_cast<std::uint8_t>(r % 5 + 1), "r" + std::to_string(r)));
    }
    return contents;
}

// Mirrors the construction in PracticePackage: record 12 belongs to area 3.
int AreaOfRecord(int record) {
    return record % 5 + 1;
}

class PracticeRun : public WindowTest {
  protected:
    // The record on screen, from its tag.
    int shownRecord() const {
        const QString question = text("Dotaz1");
        // The question text begins with the tag, as in "r12 …", so the digits between the leading
        // r and the first space give the record number.
        return question.mid(1, question.indexOf(' ') - 1).toInt();
    }

    // Answers every position, right at positions where `right(p)` holds; per area right/asked.
    template <typename Right> std::map<int, std::pair<int, int>> practiseAll(Right right) {
        std::map<int, std::pair<int, int>> tally;
        // Held by reference, so Mode and CurrentIndex are read fresh at each step of the loop.
        const TestSession& session = window->session();
        for (int p = 0; p < session.QuestionCount; ++p) {
            EXPECT_EQ(session.Mode, rmLearnQuestion);
            EXPECT_EQ(session.CurrentIndex, p);
            records.push_back(shownRecord());
            const int area = AreaOfRecord(records.back());
            // The correct answer stands in the slot of the key: find it by its text.
            int correctSlot = -1;
            // The answer slots are Memo2 to Memo5; the key's text ends in "answer 0", which marks
            // where the record's correct answer was placed.
            for (int slot = 0; slot < 4; ++slot) {
                const QByteArray name = "Memo" + QByteArray::number(slot + 2);
                if (memo(name.constData())->toPlainText().endsWith("answer 0")) {
                    correctSlot = slot;
                }
            }
            keys.push_back(correctSlot);
            // A wrong answer takes the next slot, wrapping from 3 back to 0, so it never hits the
            // key.
            answerAndNext(right(p) ? correctSlot : (correctSlot + 1) % 4);
            EXPECT_EQ(session.Mode, rmLearnAnswer); // feedback after each answer
            EXPECT_EQ(visible("Hura"), right(p));
            tally[area].first += right(p) ? 1 : 0;
            tally[area].second += 1;
            // Next moves on; the following pass expects CurrentIndex to equal p + 1.
            clickButton("Dalsi");
        }
        return tally;
    }

    std::vector<int> keys;
    std::vector<int> records;
};

TEST_F(PracticeRun, FromTheProgressWindowOverTheChosenAreasWithASummaryAtTheEnd) {
    startOn(PracticePackage());
    clickButton("ProgressButton");
    auto* progress = window->findChild<ProgressWindow*>();
    ASSERT_TRUE(progress);
    auto* areas = progress->findChild<QListWidget*>("PracticeAreas");
    ASSERT_EQ(areas->count(), 4);
    // Item 1 lists area 2; eight questions, because one record in each cycle of five is empty.
    EXPECT_EQ(areas->item(1)->text(), "Kapitola 4 (oblast 2) – otázek: 8");
    areas->item(1)->setCheckState(Qt::Checked);
    areas->item(3)->setCheckState(Qt::Checked);
    // Limit 12 of the 16 questions that areas 2 and 4 hold together.
    progress->findChild<QSpinBox*>("PracticeLimit")->setValue(12);
    QTest::mouseClick(progress->findChild<QPushButton*>("PracticeStart"), Qt::LeftButton);

    ASSERT_EQ(window->session().Mode, rmLearnQuestion);
    EXPECT_FALSE(visible("Panel1"));
    EXPECT_EQ(window->session().QuestionCount, 12);
    EXPECT_EQ(text("TimeLine"), "Otázka 1 z 12");
    // Right at every position except 0, 3, 6 and 9.
    const auto tally = practiseAll([](int p) { return p % 3 != 0; });
    // Only areas 2 and 4, each record once, and keys spread evenly: 3 in each slot.
    EXPECT_EQ(std::set<int>(records.begin(), records.end()).size(), 12u);
    EXPECT_EQ(tally.size(), 2u);
    EXPECT_EQ(tally.count(2) + tally.count(4), 2u);
    for (int slot = 0; slot < 4; ++slot) {
        // Twelve questions over four slots give exactly three keys in each slot.
        EXPECT_EQ(std::count(keys.begin(), keys.end(), slot), 3) << slot;
    }
    QStringList summary{"Procvičování skončilo. Správně zodpovězené otázky po oblastech:"};
    for (const auto& [area, counts] : tally) {
        summary << QString("Kapitola %1 (oblast %2): %3 z %4")
                       .arg(area == 2 ? "4" : "6")
                       .arg(area)
                       .arg(counts.first)
                       .arg(counts.second);
    }
    EXPECT_EQ(prompter.informations(), QStringList{summary.join("\n")});
    EXPECT_EQ(prompter.exitCodes, std::vector<int>{0});
    // No evaluation and no report.
    EXPECT_FALSE(std::filesystem::exists(dir.file("TEST.DAT")));
    EXPECT_EQ(window->session().AreaCorrect, formats::AreaTallies{});
    EXPECT_FALSE(window->session().ReportWritten);
}

TEST_F(PracticeRun, FromTheCommandLineRightAfterStartUpAsManyAsTheAreasHold) {
    // Only area 3, so the records asked are 2, 7, …, 37: eight questions.
    extraOptions.practiceAreas = std::set<int>{3};
    startOn(PracticePackage(formats::pfPhaseAreas, 1));
    ASSERT_EQ(window->session().Mode, rmLearnQuestion);
    EXPECT_EQ(window->session().QuestionCount, 8); // under the limit of 30
    EXPECT_EQ(text("TimeLine"), "Question 1 of 8");
    const auto tally = practiseAll([](int) { return true; });
    EXPECT_EQ(tally.size(), 1u);
    EXPECT_EQ(std::set<int>(records.begin(), records.end()),
              (std::set<int>{2, 7, 12, 17, 22, 27, 32, 37}));
    EXPECT_EQ(prompter.informations(),
              QStringList{"Practice finished. Questions answered right, by area:\n"
                          "Phase Planning (area 3): 8 of 8"});
}

TEST_F(PracticeRun, TheLimitCutsTheRunAndKeysStaySpread) {
    extraOptions.practiceAreas = std::set<int>{1, 2, 3, 4};
    // Five questions over four slots: one slot holds two keys, each of the others one.
    extraOptions.practiceLimit = 5;
    startOn(PracticePackage());
    EXPECT_EQ(window->session().QuestionCount, 5);
    practiseAll([](int) { return false; });
    for (int slot = 0; slot < 4; ++slot) {
        const auto count = std::count(keys.begin(), keys.end(), slot);
        EXPECT_TRUE(count == 1 || count == 2) << slot;
    }
    // Every answer is wrong, so each area's line reads "0 z" followed by the number asked.
    EXPECT_TRUE(prompter.informations().value(0).contains(": 0 z "));
}

TEST_F(PracticeRun, IsRefusedForAClassExamAndForAreasWithoutQuestions) {
    extraOptions.practiceAreas = std::set<int>{1};
    // With the class exam flag the practice run is refused with an error, and the start panel
    // remains.
    startOn(PracticePackage(formats::pfClassExam));
    EXPECT_EQ(prompter.errors(), QStringList{"Školní zkouška procvičování nenabízí."});
    EXPECT_TRUE(visible("Panel1"));
    // The window is destroyed before the next start on another package.
    window.reset();

    prompter.messages.clear();
    // Areas 5 and 9 hold no records in this package, so the run cannot start and learning stays
    // available.
    extraOptions.practiceAreas = std::set<int>{5, 9};
    startOn(PracticePackage());
    EXPECT_EQ(prompter.errors(),
              QStringList{"Vybrané oblasti nemají v testovém balíku žádnou otázku."});
    EXPECT_TRUE(visible("Panel1"));
    EXPECT_TRUE(button("Button4")->isEnabled());
}

} // namespace
