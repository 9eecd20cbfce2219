/*
 * Tests which language the test window's captions, messages and report use, as set by a package's
 * language byte and by the language selected before start. Each test starts a window through the
 * WindowTest harness on a package from SimplePackage, then reads controls by object name with
 * text() and checks their wording. Czech comes from the sources and English from a catalogue found
 * through the application name. Where no catalogue is found, every text stays Czech, whatever the
 * package asks for.
 */
#include "harness.h"
#include "interfacelanguage.h"
#include "localizedforms.h"
#include "texts.h"

#include <QCoreApplication>
#include <QTest>

namespace {

class Language : public WindowTest {};

// Parameterised with the package's language byte; the instantiation below runs it with 1 and 255,
// and both must give English.
class EnglishPackages : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(EnglishPackages, SpeakEnglishInCaptionsMessagesAndTheReport) {
    // The parameter is narrowed to the single byte the package holds, so 255 reaches the package
    // as 255.
    startOn(SimplePackage(formats::pfShortTest, static_cast<std::uint8_t>(GetParam()), 4, 150));
    EXPECT_EQ(text("Button1"), "Continue with test");
    EXPECT_EQ(text("Button4"), "Continue with learning");
    EXPECT_EQ(text("Button2"), "End program");
    EXPECT_EQ(text("Panel1Caption"), "Knowledge check");
    EXPECT_TRUE(text("Memo1").startsWith(" Welcome.\n"));
    EXPECT_EQ(text("LabelSp"), "Yours:");
    EXPECT_EQ(text("LabelSpr"), "Correct:");
    EXPECT_EQ(text("Dalsi"), "Next");
    EXPECT_TRUE(window->isVisible());

    clickButton("Button1");
    EXPECT_EQ(text("Otazka"), "Question 1:");
    answerAndNext(0);
    EXPECT_EQ(text("Otazka"), "Question 2:");
    // Together with the answer above, this makes 150 answers, each in slot 0.
    for (int p = 1; p < 150; ++p) {
        answerAndNext(0);
    }
    EXPECT_EQ(text("Dotaz1"), "Final result");
    EXPECT_EQ(text("Memo2"), "25% correct answers");
    EXPECT_EQ(text("Memo3"), "Time used      2.5 minutes");
    EXPECT_EQ(text("Hura"), "You have not met the criteria of the test");
    EXPECT_EQ(text("Vysvetleni"),
              "The file TEST.DAT holds the detailed results of your knowledge test.Correct. Press "
              "Next.");
    const std::string report = ReadBytes(dir.file("TEST.DAT"));
    // rfind with position 0 only matches at the start, so this checks that the report begins with
    // the prefix; the report's lines end in CR LF.
    EXPECT_EQ(report.rfind("Test taken on: ", 0), 0u);
    EXPECT_NE(report.find("\r\nShare of correct answers - by area\r\nChapter 1-3: "),
              std::string::npos);

    clickButton("Dalsi"); // position 0 was answered right
    EXPECT_EQ(text("Hura"), "Correct. Press Next.");
}

TEST_F(Language, AnEnglishLearningRunGivesEnglishFeedbackAndMessages) {
    formats::PackageContents contents = SimplePackage(0, 1, 4, 170);
    // The second record names a picture file that is not in the test directory, so showing that
    // record raises the information checked at the end.
    contents.records[1].PictureFile = "chybi.png";
    startOn(contents);
    clickButton("Button4");
    answerAndNext(0); // key 0: right
    EXPECT_EQ(text("Hura"), "Your answer is correct");
    EXPECT_EQ(text("Cas"), "  1.0 s");
    clickButton("Dalsi");
    EXPECT_EQ(
        prompter.informations(),
        QStringList{"The picture file chybi.png was not found. The picture cannot be shown."});
}

// Two nonzero language bytes at opposite ends of the byte range; byte 0 is Czech, as the other
// tests show.
INSTANTIATE_TEST_SUITE_P(LanguageBytes, EnglishPackages, ::testing::Values(1, 255));

TEST_F(Language, ACzechPackageGetsTheCzechTextsAlthoughEnglishWasSelectedFirst) {
    // English is already in effect before any package is opened, so opening a Czech package must
    // switch the texts back.
    EXPECT_EQ(localized(Text::text29), "Continue with test");
    startOn(SimplePackage(0, 0));
    EXPECT_EQ(text("Button1"), "Pokračuj testem");
    EXPECT_EQ(text("Otazka"), "Otázka 1:");
    EXPECT_EQ(localized(Text::text1), "Soubor s obrázkem ");
}

// The system's file dialog speaks the system's language whatever the window speaks, and so do the
// caption and filter it is given: each language from its own catalogue, Czech from the sources.
TEST_F(Language, TextsForTheSystemsDialogsInAnyLanguage) {
    const QString program = QCoreApplication::applicationName();
    // The loop shows that TranslatedIn gives the same text whichever language the window has
    // selected.
    for (const char* spoken : {"en", "cs"}) {
        SelectLanguage(spoken);
        // Asking for Czech returns the source text itself.
        EXPECT_EQ(TranslatedIn(program, "cs", "test1", "Vyberte testový balík", "choosePackage"),
                  "Vyberte testový balík");
        EXPECT_EQ(TranslatedIn(program, "en", "test1", "Vyberte testový balík", "choosePackage"),
                  "Choose a test package");
        EXPECT_EQ(TranslatedIn(program, "en", "test1",
                               "Testové balíky (*.dat *.pkg);;Všechny soubory (*)",
                               "packageFilter"),
                  "Test packages (*.dat *.pkg);;All files (*)");
    }
    SelectLanguage("en");
    // With English selected, the text for the system's dialog matches the window's own text.
    EXPECT_EQ(localizedForSystemDialog(Text::choosePackage), localized(Text::choosePackage));
}

TEST_F(Language, WithoutAPackageTheStartLanguageStaysForTheWholeWindow) {
    // An empty path starts the window without a package, so nothing overrides the language in
    // effect at start.
    start(std::string());
    EXPECT_EQ(text("Button1"), "Continue with test");
    EXPECT_EQ(text("Otazka"), "Question 1:");
    EXPECT_EQ(text("StatusLine"), "No test package was chosen, so no test can start.");
    EXPECT_TRUE(text("Memo1").startsWith(" Welcome.\n"));
}

TEST_F(Language, WithoutAnyCatalogueEverythingIsCzech) {
    // No catalogue exists under this name, so SelectLanguage("en") finds nothing and the Czech
    // sources remain, even for a package whose language byte asks for English.
    QCoreApplication::setApplicationName("no-catalogue-here");
    SelectLanguage("en");
    startOn(SimplePackage(0, 1));
    EXPECT_EQ(text("Button1"), "Pokračuj testem");
    EXPECT_EQ(localized(Text::text35),
              "Pro získání zápočtu pošlete prosím soubor s výsledkem RESULT.DAT učiteli");
}

TEST_F(Language, ARefreshBeforeStartUpLeavesTheWindowHidden) {
    StartOptions options;
    // A one-minute start delay keeps the window from showing during the test, so the language is
    // applied to a window that has never been shown.
    options.startDelayMs = 60000;
    window = std::make_unique<TForm1>(options, clock);
    EXPECT_FALSE(window->isVisible());
    // Refreshing the texts must not show the window, yet it must still update the captions.
    ApplyLanguage(window.get(), "en");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(text("Button1"), "Continue with test");
}

} // namespace
