/*
 * Tests the byte scrambling used by the file formats. ScrambleByte swaps a byte's nibbles and XORs
 * the key when encoding, and undoes both when decoding. AppendScrambledString writes a two-byte
 * length followed by the text, and ReadScrambledString reads that back through BinaryFile.
 * ParseScrambleKey turns key text into a byte.
 */
#include "binaryfile.h"
#include "fixtures.h"
#include "ioerror.h"
#include "scramble.h"

#include <gtest/gtest.h>

TEST(ScrambleByte, DecodingTheEncodingGivesEveryByteBack) {
    for (int key : {0x00, 0x5A, 0xFF}) {
        for (int value = 0; value < 256; ++value) {
            const auto encoded = formats::ScrambleByte(static_cast<std::uint8_t>(value), true,
                                                       static_cast<std::uint8_t>(key));
            EXPECT_EQ(formats::ScrambleByte(encoded, false, static_cast<std::uint8_t>(key)), value);
        }
    }
}

TEST(ScrambleByte, SwapsNibblesThenXorsOnEncoding) {
    // 0xAB swaps to 0xBA, and 0xBA XOR 0x0F gives 0xB5. Decoding 0xB5 XORs first, giving 0xBA, and
    // then swaps back to 0xAB.
    EXPECT_EQ(formats::ScrambleByte(0xAB, true, 0x00), 0xBA);
    EXPECT_EQ(formats::ScrambleByte(0xAB, true, 0x0F), 0xB5);
    EXPECT_EQ(formats::ScrambleByte(0xB5, false, 0x0F), 0xAB);
}

class ScrambledStringTest : public ::testing::Test {
  protected:
    std::string roundTrip(const std::string& text) {
        std::string bytes;
        formats::AppendScrambledString(bytes, text, DefaultScrambleKey);
        WriteBytes(path, bytes);
        BinaryFile in(path, BinaryFile::Mode::Read);
        std::string back = formats::ReadScrambledString(in, DefaultScrambleKey);
        // The reader must stop right after the two length bytes and the text, taking nothing more.
        EXPECT_EQ(in.position(), 2 + text.size());
        return back;
    }

    // dir is declared before path, so dir already exists when path is built from it.
    TempDir dir;
    std::string path = dir.file("strings.bin");
};

TEST_F(ScrambledStringTest, EmptyTextIsTwoZeroBytes) {
    EXPECT_EQ(roundTrip(""), "");
    // An empty text gives only its two length bytes, both zero.
    EXPECT_EQ(ReadBytes(path), std::string("\0\0", 2));
}

TEST_F(ScrambledStringTest, LengthCountsBytesLowByteFirst) {
    const std::string text(300, 'x');
    EXPECT_EQ(roundTrip(text), text);
    const std::string bytes = ReadBytes(path);
    // 300 is 0x012C, so the low byte 0x2C comes first and then 0x01. The 300 text bytes make 302
    // in all.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x2C);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x01);
    EXPECT_EQ(bytes.size(), 302u);
}

TEST_F(ScrambledStringTest, Utf8BytesComeBackUnchanged) {
    const std::string text = "Příliš žluťoučký kůň";
    EXPECT_EQ(roundTrip(text), text);
    // The length counts UTF-8 bytes, not letters.
    EXPECT_EQ(static_cast<unsigned char>(ReadBytes(path)[0]), text.size());
}

TEST_F(ScrambledStringTest, LengthPastTheEndIsReadPastEndOfFile) {
    // The length says 0x10, that is 16 bytes, but only 3 bytes follow.
    WriteBytes(path, std::string("\x10\x00"
                                 "abc",
                                 5));
    BinaryFile in(path, BinaryFile::Mode::Read);
    try {
        formats::ReadScrambledString(in, DefaultScrambleKey);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), 100);
        EXPECT_STREQ(e.what(), "Read past end of file");
    }
}

TEST(ScrambleKeyText, AcceptsDecimalAndHexBytesOnly) {
    std::uint8_t key = 0;
    EXPECT_TRUE(formats::ParseScrambleKey("0x5a", key));
    EXPECT_EQ(key, 0x5A);
    EXPECT_TRUE(formats::ParseScrambleKey("200", key));
    EXPECT_EQ(key, 200);
    // The rejected texts are: empty, values above 255 in decimal or hex, a sign, trailing
    // non-digits, and a bare 0x.
    for (const char* bad : {"", "256", "0x100", "-1", "12a", "0x"}) {
        EXPECT_FALSE(formats::ParseScrambleKey(bad, key)) << bad;
    }
}
