/*
 * Decodes code page 936 bytes into QString one byte or byte pair at a time. ASCII and 0x80 are
 * handled directly, and every lead and trail pair is looked up in a flat table with one row per
 * lead byte. The first byte sequence it cannot map makes the whole decoding fail, so a caller gets
 * complete text or nothing.
 */
#include "ChineseCodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr unsigned kFirstLead = 0x81;
constexpr unsigned kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kLastTrail = 0xFE;
// 0xFE − 0x40 + 1 = 191 trail bytes per lead-byte row.
constexpr unsigned kTrails = kLastTrail - kFirstTrail + 1;

// One row of kTrails UTF-16 code units per lead byte; 0 where the code page maps nothing.
constexpr std::array<std::uint16_t, (kLastLead - kFirstLead + 1)* kTrails> kDoubleByte = {
#include "Cp936Table.inc"
};

// Compares letter case aside for ASCII letters only; all other bytes must match exactly.
bool SameText(std::string_view A, std::string_view B) {
  const auto Lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [&Lower](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

bool IsCodePage936Name(std::string_view AName) {
  constexpr std::string_view kNames[] = {"GB2312",      "GBK",    "CP936",    "MS936",
                                         "windows-936", "EUC-CN", "csGB2312", "csGBK"};
  return std::any_of(std::begin(kNames), std::end(kNames),
                     [AName](std::string_view N) { return SameText(AName, N); });
}

std::optional<QString> DecodeCodePage936(QByteArrayView AData) {
  QString Text;
  Text.reserve(AData.size());
  for (qsizetype i = 0; i < AData.size(); ++i) {
    const auto Byte = static_cast<unsigned char>(AData[i]);
    if (Byte < 0x80) {
      Text.append(QChar(Byte));
    } else if (Byte == 0x80) {
      Text.append(QChar(0x20AC));
    } else if (Byte > kLastLead || i + 1 == AData.size()) {
      return std::nullopt;
    } else {
      const auto Trail = static_cast<unsigned char>(AData[++i]);
      if (Trail < kFirstTrail || Trail > kLastTrail) return std::nullopt;
      // Lead 0x82 with trail 0x41 reads entry (0x82 − 0x81) × 191 + (0x41 − 0x40) = 192. Each pair
      // maps to a single UTF-16 unit.
      const std::uint16_t Unit = kDoubleByte[(Byte - kFirstLead) * kTrails + (Trail - kFirstTrail)];
      if (Unit == 0) return std::nullopt;
      Text.append(QChar(Unit));
    }
  }
  return Text;
}
