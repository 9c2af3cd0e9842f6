// The program's own code page 936 decoder (used where Qt has no legacy Chinese converter), checked
// on its own and, where Qt has ICU, against ICU's converters code by code.
#include <QStringDecoder>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "ChineseCodePage.h"

namespace {

std::string Hex(unsigned ACode) {
  char Buf[8];
  std::snprintf(Buf, sizeof Buf, "%04X", ACode);
  return Buf;
}

// Every double-byte code of the code page's range, as two bytes.
template <typename F>
void ForEachDoubleByteCode(F AVisit) {
  for (unsigned Lead = 0x81; Lead <= 0xFE; ++Lead) {
    for (unsigned Trail = 0x40; Trail <= 0xFE; ++Trail) {
      const char Bytes[2] = {static_cast<char>(Lead), static_cast<char>(Trail)};
      AVisit(Lead << 8 | Trail, QByteArrayView(Bytes, 2));
    }
  }
}

}  // namespace

TEST(ChineseCodePage, DecodesSingleAndDoubleByteCodes) {
  struct TCase {
    const char* Bytes;
    const char16_t* Text;
  };
  const TCase Cases[] = {
      {"<R a=\"x\"/>\r\n", u"<R a=\"x\"/>\r\n"},
      {"\xCD\xF5\xB9\xA4", u"王工"},
      {"\xCF\xD6\xB3\xA1\xB5\xF7\xCA\xD4\xA3\xBA\xC1\xFA\xC3\xC5", u"现场调试：龙门"},
      {"Y \xD6\xE1", u"Y 轴"},
      {"\x80", u"\u20AC"},      // the euro sign of the Windows code page
      {"\xA1\xA4", u"\u00B7"},  // middle dot, as Windows maps it
      {"\xA1\xAA", u"\u2014"},  // em dash, as Windows maps it
      {"\xA1\xA1", u"\u3000"},
      {"\x81\x40", u"\u4E02"},  // GBK beyond GB2312
      {"\xFE\x4F", u"\uFA29"},
      {"", u""},
  };
  for (const auto& Case : Cases) {
    const std::optional<QString> Text = DecodeCodePage936(QByteArrayView(Case.Bytes));
    ASSERT_TRUE(Text.has_value()) << Case.Bytes;
    EXPECT_EQ(*Text, QString::fromUtf16(Case.Text)) << Case.Bytes;
  }
}

TEST(ChineseCodePage, RefusesWhatTheCodePageDoesNotMap) {
  const char* const Cases[] = {
      "\xD6",  // lead byte cut off at the end
      "ab\xD6\xD0\xD6",
      "\xD6\x7F",  // trail byte out of range
      "\xD6\xFF",       "\xD6\x30",
      "\xFF",      // no lead byte
      "\xA2\xA0",  // unassigned
      "\xAA\xA1",  // user-defined area
      "\xFE\xFE",
  };
  for (const char* Bytes : Cases) EXPECT_FALSE(DecodeCodePage936(QByteArrayView(Bytes)).has_value()) << Bytes;
}

TEST(ChineseCodePage, KnowsTheNamesOfCodePage936AndGb2312Only) {
  for (const char* Name :
       {"GB2312", "gb2312", "GBK", "gbk", "CP936", "ms936", "Windows-936", "EUC-CN", "csGB2312"})
    EXPECT_TRUE(IsCodePage936Name(Name)) << Name;
  for (const char* Name : {"GB18030", "Big5", "UTF-8", "GB2312x", "GB", "", "ISO-8859-1"})
    EXPECT_FALSE(IsCodePage936Name(Name)) << Name;
}

// Where Qt has ICU, its GBK converter (Windows code page 936) agrees with the table on every code the
// table maps; the codes only ICU maps are the user-defined areas (private use characters).
TEST(ChineseCodePage, AgreesWithIcuGbkOnEveryMappedCode) {
  if (!QStringDecoder("GBK").isValid()) GTEST_SKIP() << "this Qt has no GBK converter (built without ICU)";
  int Mapped = 0;
  ForEachDoubleByteCode([&Mapped](unsigned Code, QByteArrayView Bytes) {
    QStringDecoder Icu("GBK", QStringDecoder::Flag::Stateless);
    const QString IcuText = Icu.decode(Bytes);
    const bool IcuMaps =
        !Icu.hasError() && IcuText.size() == 1 && IcuText != QChar(QChar::ReplacementCharacter);
    const std::optional<QString> Own = DecodeCodePage936(Bytes);
    if (Own) {
      ++Mapped;
      EXPECT_TRUE(IcuMaps && IcuText == *Own) << Hex(Code);
    } else if (IcuMaps) {
      EXPECT_TRUE(IcuText.at(0).unicode() >= 0xE000 && IcuText.at(0).unicode() <= 0xF8FF)
          << Hex(Code) << " maps to U+" << Hex(IcuText.at(0).unicode()) << " in ICU only";
    }
  });
  EXPECT_EQ(Mapped, 21791);
}

// ICU's GB2312 converter (the one Qt uses for that name on Linux, IBM's code page 1383) and code
// page 936 differ in three punctuation marks of GB2312; and ICU's takes IBM's additions in row 0xFE
// (0xFEE0..0xFEFE: small Roman numerals, kana marks ...), where code page 936 has its user-defined
// area. Every other GB2312 code decodes the same.
TEST(ChineseCodePage, DiffersFromIcuGb2312InThreeMarksAndIbmsAdditions) {
  if (!QStringDecoder("GB2312").isValid())
    GTEST_SKIP() << "this Qt has no GB2312 converter (built without ICU)";
  std::map<unsigned, std::pair<char16_t, char16_t>> Differences;  // code -> (ICU, own or 0)
  int IbmAdditions = 0;
  int Same = 0;
  ForEachDoubleByteCode([&](unsigned Code, QByteArrayView Bytes) {
    QStringDecoder Icu("GB2312", QStringDecoder::Flag::Stateless);
    const QString IcuText = Icu.decode(Bytes);
    if (Icu.hasError() || IcuText.size() != 1 || IcuText == QChar(QChar::ReplacementCharacter)) return;
    if (IcuText.at(0).unicode() >= 0xE000 && IcuText.at(0).unicode() <= 0xF8FF) return;
    const std::optional<QString> Own = DecodeCodePage936(Bytes);
    if (Own && *Own == IcuText) {
      ++Same;
    } else if (!Own && Code >= 0xFEE0 && Code <= 0xFEFE) {
      ++IbmAdditions;
    } else {
      Differences[Code] = {IcuText.at(0).unicode(), Own ? Own->at(0).unicode() : u'\0'};
    }
  });
  const std::map<unsigned, std::pair<char16_t, char16_t>> Expected = {
      {0xA1A4, {u'\u30FB', u'\u00B7'}},  // katakana middle dot / middle dot
      {0xA1AA, {u'\u2015', u'\u2014'}},  // horizontal bar / em dash
      {0xA3A7, {u'\u00B4', u'\uFF07'}},  // acute accent / fullwidth apostrophe
  };
  EXPECT_EQ(Differences, Expected);
  EXPECT_EQ(IbmAdditions, 29);
  EXPECT_GT(Same, 7400);
}
