/*
 * Runs one table of byte strings through TerminalSafe, which writes bytes a terminal would act on
 * as \x and two hex digits, and through IsUtf8. Printable UTF-8 stays as it is, including the
 * no-break space and four-byte characters. C0 controls, DEL and both bytes of a C1 control are
 * escaped. Overlong, surrogate, cut-off and out-of-range sequences are escaped byte by byte and
 * refused as UTF-8.
 */
#include "terminaltext.h"

#include <gtest/gtest.h>

namespace {

struct TerminalCase {
    const char* name;
    std::string text;
    std::string shown;
    bool utf8 = true; // control characters are UTF-8 too
};

class TerminalSafeTable : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalSafeTable, EscapesWhatATerminalWouldObey) {
    EXPECT_EQ(TerminalSafe(GetParam().text), GetParam().shown);
}

TEST_P(TerminalSafeTable, TellsUtf8FromOtherBytes) {
    EXPECT_EQ(IsUtf8(GetParam().text), GetParam().utf8);
}

// Each case is named by its `name`, so a failing case names the string it failed on.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalSafeTable,
    ::testing::Values(TerminalCase{"plain", "novak.dat 100 %", "novak.dat 100 %"},
                      TerminalCase{"czech", "Příliš žluťoučký kůň", "Příliš žluťoučký kůň"},
                      TerminalCase{"newline_forges_no_line", "a\nrefused: b", "a\\x0arefused: b"},
                      TerminalCase{"escape_sequence", "\x1b]0;title\x07", "\\x1b]0;title\\x07"},
                      TerminalCase{"tab_and_return", "a\tb\r", "a\\x09b\\x0d"},
                      TerminalCase{"nul_and_delete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
                      TerminalCase{"c1_control_introducer",
                                   "a\xc2\x9b"
                                   "2J",
                                   "a\\xc2\\x9b2J"},
                      TerminalCase{"no_break_space_stays", "a\xc2\xa0z", "a\xc2\xa0z"},
                      TerminalCase{"windows_1250_byte", "Ot\xe1zka", "Ot\\xe1zka", false},
                      TerminalCase{"overlong_slash", "\xc0\xaf", "\\xc0\\xaf", false},
                      TerminalCase{"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", false},
                      TerminalCase{"cut_sequence_at_end", "a\xc5", "a\\xc5", false},
                      TerminalCase{"four_bytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
                      TerminalCase{"beyond_unicode", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80",
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
