// Text encodings of DXF files: code pages, UTF-8 and the \U+XXXX escapes.
#include <gtest/gtest.h>

#include <codec.h>

TEST(DxfCodecTest, EscapesDecodeInEitherCase) {
  dxf::TextCodec utf8(true, "");
  dxf::TextCodec cp949(false, "ANSI_949");
  for (const dxf::TextCodec* codec : {&utf8, &cp949}) {
    EXPECT_EQ(u"철근", codec->decode("\\U+CCA0\\U+ADFC"));
    EXPECT_EQ(u"철근", codec->decode("\\u+cca0\\u+adfc"));
    EXPECT_EQ(u"\\U+12", codec->decode("\\U+12"));      // too short: kept as it stands
    EXPECT_EQ(u"\\U+12G4", codec->decode("\\U+12G4"));  // not hexadecimal
    EXPECT_EQ(u"a\\Pb", codec->decode("a\\Pb"));        // other backslash codes untouched
  }
}

TEST(DxfCodecTest, CodePagesAndUtf8) {
  dxf::TextCodec cp949(false, "ANSI_949");
  EXPECT_EQ(u"철근 D13", cp949.decode("\xC3\xB6\xB1\xD9 D13"));
  EXPECT_EQ("\xC3\xB6\xB1\xD9 D13", cp949.encode(u"철근 D13"));
  dxf::TextCodec latin(false, "ANSI_1252");
  EXPECT_EQ("\\U+CCA0\\U+ADFC", latin.encode(u"철근"));
  EXPECT_EQ("\xE9", latin.encode(u"é"));
  dxf::TextCodec utf8(true, "");
  EXPECT_EQ("\xEC\xB2\xA0\xEA\xB7\xBC", utf8.encode(u"철근"));
  EXPECT_EQ(u"철근", utf8.decode("\xEC\xB2\xA0\xEA\xB7\xBC"));
  // Bytes that are no part of a well-formed character are kept, one lone surrogate each, and
  // written back as they were.
  struct Invalid {
    const char* what;
    std::string bytes;
    std::u16string text;
  } invalid[] = {
      {"a byte no UTF-8 text has",
       "\xFF"
       "A",
       u"\xDCFF"
       u"A"},
      {"cut short", "\xEC\xB2", u"\xDCEC\xDCB2"},
      {"overlong", "\xC0\xAF", u"\xDCC0\xDCAF"},
      {"a surrogate in UTF-8", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
      {"after a character outside the BMP", "\xF0\x9F\x98\x80\x80", u"\U0001F600\xDC80"},
  };
  for (const auto& c : invalid) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(dxf::isValidUtf8(c.bytes));
    EXPECT_EQ(c.text, utf8.decode(c.bytes));
    EXPECT_EQ(c.bytes, utf8.encode(utf8.decode(c.bytes)));
  }
  EXPECT_TRUE(dxf::isValidUtf8("\xEC\xB2\xA0 \xF0\x9F\x98\x80"));
  // Long ASCII stretches are skipped eight bytes at a time: a bad byte anywhere among them counts.
  const std::string ascii = "0123456789abcdef0123";
  for (size_t at = 0; at <= ascii.size(); ++at) {
    SCOPED_TRACE(at);
    std::string bad = ascii;
    bad.insert(at, "\xC0\xAF");
    EXPECT_FALSE(dxf::isValidUtf8(bad));
    std::string good = ascii;
    good.insert(at, "\xEC\xB2\xA0");
    EXPECT_TRUE(dxf::isValidUtf8(good));
    EXPECT_FALSE(dxf::isValidUtf8(good.substr(0, at + 2)));  // cut short
  }
  dxf::TextCodec unknown(false, "ANSI_99999");  // read as ANSI_1252
  EXPECT_EQ(u"é", unknown.decode("\xE9"));
}

TEST(DxfCodecTest, ControlCharactersNeverBreakALine) {
  dxf::TextCodec utf8(true, "");
  EXPECT_EQ("a^Jb^M", utf8.encode(u"a\nb\r"));
}

TEST(DxfCodecTest, CodePageNames) {
  EXPECT_EQ("CP949", dxf::iconvName("ANSI_949"));
  EXPECT_EQ("CP1252", dxf::iconvName("ansi_1252"));
  EXPECT_EQ("CP932", dxf::iconvName("DOS932"));
}
