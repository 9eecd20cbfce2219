// The Czech direction, the search and the suggestions of the dictionary.
#include "collation.h"
#include "dictionary.h"
#include "folding.h"
#include "search.h"
#include "suggestions.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <random>

using namespace preklad;

namespace {

// Dictionaries in UTF-8, so that the cases read as they are meant.
Dictionary DictionaryOf(const std::string& text, Direction direction = Direction::English) {
    // The text is always read as UTF-8 with the en_US locale. The direction is set after
    // construction, so a test can choose the Czech order without building the dictionary another
    // way.
    Dictionary dictionary(text, "UTF-8", "en_US");
    dictionary.SetDirection(direction);
    return dictionary;
}

// Maps each position, in the order given, to its entry's term in the dictionary's current
// direction. Results of Search and Suggest, which are positions, become readable strings with
// their order kept.
std::vector<std::string> Terms(const Dictionary& d, const std::vector<int>& positions) {
    std::vector<std::string> terms;
    for (const int position : positions) {
        terms.push_back(TermOf(d.DocumentEntry(position), d.direction()));
    }
    return terms;
}

std::vector<std::string> AllTerms(const Dictionary& d) {
    // Positions 0 to DocumentLinesCount()-1 in order. The result is the list as the dictionary
    // shows it now, after its sort and its document filter.
    std::vector<int> positions(static_cast<std::size_t>(d.DocumentLinesCount()));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] = static_cast<int>(i);
    }
    return Terms(d, positions);
}

// Czech terms whose order shows the Czech alphabet: "ch" after "h", and č, ř, š, ž letters of
// their own after c, r, s, z; "Cena" in capitals.
const std::string CzechLines = "Tea;hot drink;čaj;1\n"
                               "Road;way;cesta;1\n"
                               "Cottage;small house;chata;1\n"
                               "Hall;big room;hala;1\n"
                               "Ibis;bird;ibis;1\n"
                               "River;water;řeka;1\n"
                               "Crab;animal;rak;1\n"
                               "Arrow;pointer;šipka;1\n"
                               "Owl;night bird;sova;1\n"
                               "Frog;green animal;žába;1\n"
                               "Winter;season;zima;1\n"
                               "Price;amount;Cena;1\n"
                               "Work package;WBS item;pracovní balík;2\n";

// Twelve terms come from thirteen lines. The line of document 2 is absent because, before any
// filter call, the list holds what FilterByDocument(1) gives (checked in
// FiltersByDocumentAndSwitchesBackUnchanged). "Cena" precedes "cesta" because case is ignored and
// n sorts before s; "hala" precedes "chata" because ch sorts after h.
TEST(CzechDirection, SortsCzechTermsByTheCzechAlphabetIgnoringCase) {
    const Dictionary d = DictionaryOf(CzechLines, Direction::Czech);
    EXPECT_EQ(AllTerms(d),
              (std::vector<std::string>{"Cena", "cesta", "čaj", "hala", "chata", "ibis", "rak",
                                        "řeka", "sova", "šipka", "zima", "žába"}));
}

// ä and ô are accented letters in Czech but letters of their own in Slovak, after a and o; the
// Czech order stays whatever the user's locale is.
TEST(CzechDirection, OrdersAccentedLettersAsCzechNotAsSlovak) {
    const Dictionary d = DictionaryOf("Field;area;pole;1\n"
                                      "Soil;ground;pôda;1\n"
                                      "Hanseatic League;trade;Hansa;1\n"
                                      "Handel;composer;Händel;1\n",
                                      Direction::Czech);
    // Had ä been a letter after a, "Händel" would follow "Hansa". As a plain a, "Hand" against
    // "Hans" puts d before s. Likewise "pôda" precedes "pole" because d sorts before l.
    EXPECT_EQ(AllTerms(d), (std::vector<std::string>{"Händel", "Hansa", "pôda", "pole"}));
}

// A typed text, with the Czech and English terms of the line NearestLine is expected to return for
// it.
struct CzechLookup {
    const char* typed;
    const char* czech;
    const char* english;
};

// Names a failing case in gtest output by its typed text alone.
void PrintTo(const CzechLookup& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}

class CzechLookups : public ::testing::TestWithParam<CzechLookup> {};

TEST_P(CzechLookups, FindTheNearestCzechTermAndItsEnglishOne) {
    const Dictionary d = DictionaryOf(CzechLines, Direction::Czech);
    const TLine line = d.NearestLine(GetParam().typed);
    EXPECT_EQ(line.Czech, GetParam().czech);
    EXPECT_EQ(line.English, GetParam().english);
}

// NearestLine gives the first entry not before the text. "" gives the first entry, "Cena". "cz"
// falls after every plain c word, so it gives "čaj". "hz" and "hb" fall after "hala", so they give
// "chata". "zz" falls before "žába", so it gives "žába". "žz" sorts past every entry and still
// gives the last one, "žába".
INSTANTIATE_TEST_SUITE_P(
    Alphabet, CzechLookups,
    ::testing::Values(CzechLookup{"", "Cena", "Price"}, CzechLookup{"cz", "čaj", "Tea"},
                      CzechLookup{"CENA", "Cena", "Price"}, CzechLookup{"hz", "chata", "Cottage"},
                      CzechLookup{"ch", "chata", "Cottage"}, CzechLookup{"hb", "chata", "Cottage"},
                      CzechLookup{"ci", "čaj", "Tea"}, CzechLookup{"rz", "řeka", "River"},
                      CzechLookup{"ŘEKA", "řeka", "River"}, CzechLookup{"sz", "šipka", "Arrow"},
                      CzechLookup{"zz", "žába", "Frog"}, CzechLookup{"žz", "žába", "Frog"}));

// The document filter survives a change of direction. Filtering by 2 in Czech and switching to
// English still shows only "Work package". Filtering by 1 then restores the first English list
// exactly, starting with "Arrow".
TEST(CzechDirection, FiltersByDocumentAndSwitchesBackUnchanged) {
    Dictionary d = DictionaryOf(CzechLines);
    const std::vector<std::string> english = AllTerms(d);
    d.SetDirection(Direction::Czech);
    d.FilterByDocument(2);
    EXPECT_EQ(AllTerms(d), std::vector<std::string>{"pracovní balík"});
    d.SetDirection(Direction::English);
    EXPECT_EQ(AllTerms(d), std::vector<std::string>{"Work package"});
    d.FilterByDocument(1);
    EXPECT_EQ(AllTerms(d), english);
    EXPECT_EQ(english.front(), "Arrow");
}

// Lines that differ only in their Czech term's letter case are one entry; lines that share a
// Czech term with another English one are two, both reachable.
TEST(CzechDirection, DropsOnlyLinesThatCompareEqualAsAWhole) {
    // The first two lines differ only in letter case in every field, so one entry remains. Which
    // one is kept is left open, so only the first letter "R" is checked.
    const Dictionary d = DictionaryOf(
        "Risk;event;riziko;1\nRISK;EVENT;RIZIKO;1\nThreat;event;riziko;1\n", Direction::Czech);
    ASSERT_EQ(d.DocumentLinesCount(), 2);
    EXPECT_EQ(d.DocumentEntry(0).English.substr(0, 1), "R");
    EXPECT_EQ(d.DocumentEntry(1).English, "Threat");
    // The typed text goes past the shared Czech term with ";t". That selects the line whose
    // English term is "Threat" over the other "riziko" line.
    EXPECT_EQ(d.NearestLine("riziko;t").English, "Threat");
}

struct FoldCase {
    const char16_t* text;
    const char16_t* folded;
};

TEST(Fold, RemovesCaseAndAccents) {
    // Folding may change length: "ß" becomes "ss" and the ligature "ﬁ" becomes "fi". Semicolons,
    // digits and spaces pass through unchanged, and empty input stays empty.
    const FoldCase cases[] = {{u"Plán řízení RIZIK", u"plan rizeni rizik"},
                              {u"ŽLUŤOUČKÝ kůň", u"zlutoucky kun"},
                              {u"Straße", u"strasse"},
                              {u"ﬁnance", u"finance"},
                              {u"Crème brûlée", u"creme brulee"},
                              {u"", u""},
                              {u"a;b 1", u"a;b 1"}};
    for (const FoldCase& c : cases) {
        EXPECT_EQ(Fold(c.text), std::u16string(c.folded)) << Collation::ToUtf8(c.text);
    }
}

// Documents 9 and 8 both contain bit 8. "Uncertainty" has document 0, so no mask reaches it; the
// "nejistota" case relies on that.
const std::string SearchLines =
    "Earned value;The value of the work performed.;dosažená hodnota;9\n"
    "Earned value management;Integrates scope, schedule and resources.;řízení dosažené "
    "hodnoty;8\n"
    "Cost variance;The difference between earned value and actual cost.;nákladová odchylka;9\n"
    "Risk;An uncertain event.;riziko;1\n"
    "Risk management plan;Describes how risk management is structured.;plán řízení rizik;1\n"
    "Uncertainty;What is not known.;nejistota;0\n";

// Words to search, the document mask set before searching, and the expected terms in order.
struct SearchCase {
    const char* words;
    std::uint8_t mask;
    std::vector<std::string> terms;
};

void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << '"' << c.words << "\" in " << int(c.mask);
}

class SearchTable : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTable, FindsTermMatchesFirstThenTheOthersInTheListsOrder) {
    Dictionary d = DictionaryOf(SearchLines);
    d.FilterByDocument(GetParam().mask);
    EXPECT_EQ(Terms(d, Search(d, GetParam().words)), GetParam().terms);
}

// Words are matched after folding, and runs of spaces only separate words. Every word must match
// within one line, so "value risk" finds nothing. Words may come from the term, the definition or
// the Czech field: "ŘÍZENÍ" and "rizeni" both reach "řízení", and "uncertain" reaches "Risk"
// through its definition. "Cost variance" matches only through its definition and comes last.
INSTANTIATE_TEST_SUITE_P(
    Words, SearchTable,
    ::testing::Values(
        SearchCase{"earned value", 8, {"Earned value management", "Earned value", "Cost variance"}},
        SearchCase{
            "EARNED   Value", 8, {"Earned value management", "Earned value", "Cost variance"}},
        SearchCase{"earned", 1, {"Earned value", "Cost variance"}},
        SearchCase{"ŘÍZENÍ", EveryDocument, {"Earned value management", "Risk management plan"}},
        SearchCase{"rizeni", EveryDocument, {"Earned value management", "Risk management plan"}},
        SearchCase{"risk", 1, {"Risk management plan", "Risk"}},
        SearchCase{"uncertain", EveryDocument, {"Risk"}},
        SearchCase{"risk structured", 1, {"Risk management plan"}},
        SearchCase{"value risk", EveryDocument, {}}, SearchCase{"", EveryDocument, {}},
        SearchCase{"  ", EveryDocument, {}}, SearchCase{"nejistota", EveryDocument, {}}));

// A long plain-ASCII field is searched a piece at a time: a word is found wherever it lies,
// also across the end of a piece.
TEST(Search, FindsAWordAnywhereInALongAsciiField) {
    // The positions straddle or touch a boundary at 8192 bytes. At 8189, the six letters of
    // "NeEdle" occupy 8189 to 8194.
    for (const std::size_t at : {std::size_t{0}, std::size_t{8189}, std::size_t{8192},
                                 std::size_t{40000}, std::size_t{99994}}) {
        std::string definition(100000, 'x');
        definition.replace(at, 6, "NeEdle");
        const Dictionary d = DictionaryOf("Long;" + definition + ";dlouhy;1\nShort;x;kratky;1\n");
        EXPECT_EQ(Terms(d, Search(d, "needle")), std::vector<std::string>{"Long"}) << at;
        // At 99994 the needle ends exactly at byte 100000, so no "x" follows it and "needlex"
        // finds nothing.
        EXPECT_EQ(Terms(d, Search(d, "needlex")),
                  at < 99994 ? std::vector<std::string>{"Long"} : std::vector<std::string>{})
            << at;
    }
}

// In an encoding of one byte per character, a field is folded from a table of its bytes: each
// byte of the encoding, as a term between two letters, is found by the term decoded and folded
// whole, and so is every other term that contains that folding; the same in a long field, where
// a word that grows in its folding (ß, ss) straddles two pieces.
TEST(Search, EachByteOfASingleByteEncodingFoldsAsItsFieldDecoded) {
    for (const char* encoding : {"windows-1250", "ISO-8859-2", "windows-1252"}) {
        std::string text;
        std::vector<std::u16string> folded;
        const Collation collation(encoding, "en_US");
        // Bytes 1 to 255, skipping ';', '\r' and '\n', which would split the field or the line
        // rather than stand in a term.
        for (int byte = 1; byte < 256; ++byte) {
            if (byte == ';' || byte == '\r' || byte == '\n') {
                continue;
            }
            const std::string term = std::string("q") + static_cast<char>(byte) + "q";
            std::u16string wide;
            // The expected form of each term is the collation's own decoding, folded whole.
            collation.decode(term, wide);
            folded.push_back(Fold(wide));
            text += term + ";d;c;1\n";
        }
        const Dictionary d(text, encoding, "en_US");
        for (const std::u16string& word : folded) {
            // A folding that contains white space would be several words to Search, so it is not
            // used as a single word.
            if (std::any_of(word.begin(), word.end(),
                            [](char16_t u) { return u_isUWhiteSpace(u); })) {
                continue;
            }
            // Brute force: every English term whose decoded and folded text contains the word, in
            // list order.
            std::vector<std::string> expected;
            for (int position = 0; position < d.DocumentLinesCount(); ++position) {
                const std::string term = d.DocumentEntry(position).English;
                if (Fold(Collation::FromUtf8(term)).find(word) != std::u16string::npos) {
                    expected.push_back(term);
                }
            }
            const std::string utf8 = Collation::ToUtf8(word);
            EXPECT_EQ(Terms(d, Search(d, utf8)), expected) << encoding << " " << utf8;
        }
        // "ß" sits at the last byte of the first 8192-byte piece, and its folding "ss" spills into
        // the next piece. Every "s" in the field is therefore doubled: "asa" is found nowhere,
        // while "assa" is found in the one line.
        std::string definition(100000, '\xe1'); // á
        definition[8191] = '\xdf';              // ß, folded "ss", the last byte of a piece
        const Dictionary big("Long;" + definition + ";dlouhy;1\n", encoding, "en_US");
        EXPECT_EQ(Terms(big, Search(big, "asa")).size(), 0u) << encoding;
        EXPECT_EQ(Terms(big, Search(big, "assa")).size(), 1u) << encoding;
    }
}

TEST(Search, TheCzechDirectionKeepsItsOwnOrder) {
    Dictionary d = DictionaryOf(SearchLines, Direction::Czech);
    // EveryDocument is needed because "řízení dosažené hodnoty" is only in document 8. The two
    // hits come in Czech order, d before ř.
    d.FilterByDocument(EveryDocument);
    EXPECT_EQ(Terms(d, Search(d, "hodnot")),
              (std::vector<std::string>{"dosažená hodnota", "řízení dosažené hodnoty"}));
}

struct DistanceCase {
    const char32_t* text;
    const char32_t* term;
    std::size_t distance;
};

// Only a beginning of the term must match, so "abc" against "abcdef" costs 0. A swap of neighbours
// counts as one edit ("ab" against "ba"). Against an empty term, every letter of the text is an
// edit, giving 3.
TEST(DistanceToBeginning, CountsEditsToTheClosestBeginningOfTheTerm) {
    const DistanceCase cases[] = {{U"projetc", U"project charter", 1},
                                  {U"shedule", U"schedule", 1},
                                  {U"rsik", U"risk register", 1},
                                  {U"abc", U"abc", 0},
                                  {U"abc", U"abcdef", 0},
                                  {U"abc", U"xbc", 1},
                                  {U"ab", U"ba", 1},
                                  {U"abc", U"", 3},
                                  {U"kvalita", U"quality", 3},
                                  {U"riziko", U"rizik", 1}};
    for (const DistanceCase& c : cases) {
        EXPECT_EQ(DistanceToBeginning(c.text, c.term, 10), c.distance) << Collation::ToUtf8(
            std::u16string(c.text, c.text + std::char_traits<char32_t>::length(c.text)));
    }
    // Beyond the limit the distance is only known to be greater.
    EXPECT_GT(DistanceToBeginning(U"abcdef", U"zzzzzz", 1), 1u);
}

// "Scope" appears twice, in documents 3 and 1. "Rišk" is only in document 2, and it folds to
// "risk".
const std::string SuggestionLines = "Project;endeavour;projekt;1\n"
                                    "Project charter;authorizes;zakládací listina;1\n"
                                    "Schedule;plan of dates;harmonogram;1\n"
                                    "Schedule baseline;approved schedule;směrný harmonogram;1\n"
                                    "Risk;uncertain event;riziko;1\n"
                                    "Risk register;list of risks;registr rizik;1\n"
                                    "Quality;fitness;kvalita;1\n"
                                    "Scope;work;rozsah;3\n"
                                    "Scope;the product;rozsah produktu;1\n"
                                    "Rišk;a Czech spelling;riško;2\n";

struct SuggestCase {
    const char* text;
    Direction direction;
    std::uint8_t mask;
    std::vector<std::string> terms;
};

void PrintTo(const SuggestCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class SuggestTable : public ::testing::TestWithParam<SuggestCase> {};

TEST_P(SuggestTable, OffersTheClosestTermsOnlyWhenNoneBeginsWithTheText) {
    Dictionary d = DictionaryOf(SuggestionLines, GetParam().direction);
    d.FilterByDocument(GetParam().mask);
    EXPECT_EQ(Terms(d, Suggest(d, GetParam().text)), GetParam().terms);
}

// The mask 2 case leaves only "Scope" and "Rišk", and "rsik" reaches "Rišk" by one swap. "proj",
// "risk reg", "rišk" and Czech "kvalita" each begin some term, so nothing is offered. For "x" the
// limit min(0, 0) is 0, so only an exact beginning would count.
INSTANTIATE_TEST_SUITE_P(
    Texts, SuggestTable,
    ::testing::Values(
        SuggestCase{"projetc", Direction::English, 1, {"Project", "Project charter"}},
        SuggestCase{"PROJETC", Direction::English, 1, {"Project", "Project charter"}},
        SuggestCase{"shedule", Direction::English, 1, {"Schedule", "Schedule baseline"}},
        SuggestCase{"rsik", Direction::English, 1, {"Risk", "Risk register"}},
        // The same term twice is offered once; "sche" is two slips from "scpo".
        SuggestCase{"scpoe", Direction::English, 1, {"Scope", "Schedule", "Schedule baseline"}},
        SuggestCase{"proj", Direction::English, 1, {}},
        SuggestCase{"risk reg", Direction::English, 1, {}},
        // Accents are folded away: a term begins with it.
        SuggestCase{"rišk", Direction::English, 1, {}}, SuggestCase{"", Direction::English, 1, {}},
        SuggestCase{"x", Direction::English, 1, {}},
        SuggestCase{"xyzzy", Direction::English, 1, {}},
        SuggestCase{"rsik", Direction::English, 2, {"Rišk"}},
        SuggestCase{"rizko", Direction::Czech, 1, {"riziko"}},
        SuggestCase{"harmongram", Direction::Czech, 1, {"harmonogram"}},
        SuggestCase{"kvalita", Direction::Czech, 1, {}}));

TEST(Suggest, AtMostFiveShorterFirstThenInTheListsOrder) {
    std::string lines;
    for (const char* term : {"cart", "bart", "dart", "mart", "part", "wart", "tart", "art"}) {
        lines += std::string(term) + ";;;1\n";
    }
    // All eight terms are one edit from "kart", since the limit is min(3, 5/3) = 1. Ties are
    // broken by length, putting "art" first, then by term. The cap of five drops "part", "tart"
    // and "wart".
    const Dictionary d = DictionaryOf(lines);
    EXPECT_EQ(Terms(d, Suggest(d, "kart")),
              (std::vector<std::string>{"art", "bart", "cart", "dart", "mart"}));
}

} // namespace

// A term that begins with the text, letter case and accents folded away, wherever the collation
// puts it: Czech sorts "č" and "ch" apart from "c", and so does a Czech user's English order.
// While the nearest term begins with the text nothing is offered; else the terms that do, so
// that typing without accents leads to them.
TEST(Suggest, TheTermsThatBeginWithTheTextWhenTheNearestDoesNot) {
    const std::string lines = "Time;;ČAS;1\nPart;;Část;1\nCase;;cesta;1\nBenchmarking;;srovnání;1\n"
                              "Bend;;ohyb;1\nBenefit;;přínos;1\nChart;;graf;1\n"
                              "Modification control;;řízení změn;1\nRisk;;riziko;1\n";
    const Dictionary czech = DictionaryOf(lines, Direction::Czech);
    // "č" sorts after every plain c, so "cas" lands on "cesta", which does not begin with it.
    // Suggest then offers the terms whose folding begins with "cas".
    EXPECT_EQ(czech.NearestLine("cas").Czech, "cesta");
    EXPECT_EQ(Terms(czech, Suggest(czech, "cas")), (std::vector<std::string>{"ČAS", "Část"}));
    EXPECT_EQ(Terms(czech, Suggest(czech, "cást")), std::vector<std::string>{"Část"});
    // "ř" sorts after r, so the nearest is "riziko". "řízení změn" folds to "rizeni zmen" and is
    // offered.
    EXPECT_EQ(czech.NearestLine("rizeni zmen").Czech, "riziko");
    EXPECT_EQ(Terms(czech, Suggest(czech, "rizeni zmen")), std::vector<std::string>{"řízení změn"});
    EXPECT_EQ(Terms(czech, Suggest(czech, "riz")), std::vector<std::string>{});
    EXPECT_EQ(Terms(czech, Suggest(czech, "čas")), std::vector<std::string>{});
    // No term begins with "csata", so the closest ones are given. "Část", four letters long,
    // precedes the five-letter "cesta".
    EXPECT_EQ(Terms(czech, Suggest(czech, "csata")), (std::vector<std::string>{"Část", "cesta"}));
    // An English list under the cs_CZ locale still sorts "ch" after "h", as the nearest line for
    // "Benc" shows.
    const Dictionary english(lines, "UTF-8", "cs_CZ");
    // "c" sorts before "ch" and "d": the nearest is "Bend".
    EXPECT_EQ(english.NearestLine("Benc").English, "Bend");
    EXPECT_EQ(Terms(english, Suggest(english, "Benc")), std::vector<std::string>{"Benchmarking"});
    EXPECT_EQ(Terms(english, Suggest(english, "Ben")), std::vector<std::string>{});
    EXPECT_EQ(Terms(english, Suggest(english, "chrat")), std::vector<std::string>{"Chart"});
}

// The closest terms as measuring every term of the list would give them, on a dictionary of
// terms that share beginnings, differ in accents only and repeat.
TEST(Suggest, AgreesWithMeasuringEveryTerm) {
    static const char* const words[] = {"risk", "rizko", "plán", "plan",  "chata", "čaj", "cesta",
                                        "ch",   "scope", "sco",  "Scope", "řeka",  "rak", "a"};
    // A fixed seed, so the 600 lines are the same on every run.
    std::mt19937 random(11);
    std::string lines;
    // The optional space makes some terms a glued pair such as "riskplan". Documents range from 1
    // to 7, so the mask 0x7F covers every line.
    for (int i = 0; i < 600; ++i) {
        lines += std::string(words[random() % 14]) + (random() % 2 ? " " : "") +
                 words[random() % 14] + ";d;" + words[random() % 14] + " " + words[random() % 14] +
                 ";" + std::to_string(1 + random() % 7) + "\n";
    }
    const char* const typed[] = {
        "rsik",    "riks pl", "plna",   "cahta",    "caj ch",
        "scpoe r", "rzko",    "xx",     "sccope a", "řkea",
        "plan ri", "zzzzzz",  "chtaa ", "a rsk",    "risk rizko plan plan ch"};
    for (const Direction direction : {Direction::English, Direction::Czech}) {
        Dictionary d = DictionaryOf(lines, direction);
        for (const std::uint8_t mask : {1, 2, 4, 3, 0x7F}) {
            d.FilterByDocument(mask);
            for (const char* text : typed) {
                // DistanceToBeginning takes code points, so the folded UTF-16 text is split into
                // them.
                const std::u16string folded = Fold(Collation::FromUtf8(text));
                std::u32string points;
                for (std::size_t i = 0; i < folded.size();) {
                    UChar32 c;
                    U16_NEXT(folded.data(), i, folded.size(), c);
                    points += static_cast<char32_t>(c);
                }
                // Limit min(n-1, (n+1)/3). "rsik" gets min(3, 1) = 1, "xx" gets min(1, 1) = 1, and
                // the 23-letter last text gets min(22, 8) = 8.
                const std::size_t limit = std::min(points.size() - 1, (points.size() + 1) / 3);
                struct Found {
                    std::size_t distance, length;
                    std::string term;
                    int position;
                };
                std::vector<Found> all;
                std::vector<std::pair<std::string, int>> beginning;
                // Set when any shown term begins with the folded text.
                bool begins = false;
                for (int position = 0; position < d.DocumentLinesCount(); ++position) {
                    const std::string term = d.FoldedTerm(position);
                    const std::u16string wide = Collation::FromUtf8(term);
                    std::u32string termPoints;
                    for (std::size_t i = 0; i < wide.size();) {
                        UChar32 c;
                        U16_NEXT(wide.data(), i, wide.size(), c);
                        termPoints += static_cast<char32_t>(c);
                    }
                    if (termPoints.starts_with(points)) {
                        begins = true;
                        beginning.emplace_back(term, position);
                    }
                    const std::size_t distance = DistanceToBeginning(points, termPoints, limit);
                    if (distance <= limit) {
                        all.push_back({distance, termPoints.size(), term, position});
                    }
                }
                // Sorting by folded term before position puts repeats of one folding next to each
                // other, with the earliest position first. Only that one is kept below.
                std::sort(all.begin(), all.end(), [](const Found& a, const Found& b) {
                    return std::tie(a.distance, a.length, a.term, a.position) <
                           std::tie(b.distance, b.length, b.term, b.position);
                });
                std::vector<int> expected;
                // The closest terms count only when no term begins with the text. Repeated
                // foldings are skipped, and at most MostSuggestions are taken.
                for (std::size_t i = 0;
                     i < all.size() && expected.size() < MostSuggestions && !begins; ++i) {
                    if (i == 0 || all[i].term != all[i - 1].term) {
                        expected.push_back(all[i].position);
                    }
                }
                // Terms that begin with it, while the nearest term does not: those terms.
                std::sort(beginning.begin(), beginning.end());
                // The beginning terms are offered only when the nearest line's folding does not
                // itself begin with the folded text.
                const bool nearestBegins =
                    begins &&
                    d.FoldedTerm(d.NearestIndex(text)).starts_with(Collation::ToUtf8(folded));
                // At most one of the two loops adds anything. If begins is false, the beginning
                // list is empty; if it is true, the first loop did not run.
                for (std::size_t i = 0;
                     i < beginning.size() && !nearestBegins && expected.size() < MostSuggestions;
                     ++i) {
                    if (i == 0 || beginning[i].first != beginning[i - 1].first) {
                        expected.push_back(beginning[i].second);
                    }
                }
                EXPECT_EQ(Suggest(d, text), expected)
                    << text << " mask " << int{mask} << " direction "
                    << static_cast<int>(direction);
            }
        }
    }
}
