/*
 * Implements the checks declared in LoadCheck.h. ValueText turns one persistent property into
 * text, either exactly or in the form a save writes it. PropertyValueText, DescribeDifference and
 * DescribeRecordsDifference build on it to fetch a named value, or to find the first differing
 * property over records 1, 2, 3 and 5. CheckLoadOutcome loads a file into a configuration bound to
 * a placeholder path and collects its notices, then hands over to CheckFailedLoad or to
 * CheckRoundTrip. The round trip saves to first.xml, reloads, compares values as written, saves
 * again to second.xml and compares the bytes. Each check returns an empty string when sound,
 * otherwise the first fault found.
 */
#include "LoadCheck.h"

#include <QFile>
#include <QString>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace {

// Must equal the ending of every load-failure notice; CheckFailedLoad wants it at the very end of
// the single message, with at least one character before it.
constexpr std::string_view kFailureSuffix = ", 读取参数失败，使用默认参数初始化";

// The member is reached through the pointer-to-member held in the variant, so Kind must name the
// alternative actually stored; otherwise std::get throws std::bad_variant_access.
std::string ValueText(const TXmlSubConfig& AConfig, const TPersistentProperty& AProp, TCompareMode AMode) {
  switch (AProp.Kind) {
    case TPropertyKind::pkInteger:
      return std::to_string(AConfig.*std::get<std::int32_t TXmlSubConfig::*>(AProp.Member));
    case TPropertyKind::pkLongBool: {
      const std::int32_t Value = AConfig.*std::get<std::int32_t TXmlSubConfig::*>(AProp.Member);
      // The two modes differ here: with -1 and 1, cmExact gives "-1" and "1", which differ, while
      // cmAsWritten gives "true" for both because any nonzero value counts as true.
      return AMode == TCompareMode::cmExact ? std::to_string(Value) : (Value != 0 ? "true" : "false");
    }
    case TPropertyKind::pkByteBool:
      return AConfig.*std::get<bool TXmlSubConfig::*>(AProp.Member) ? "true" : "false";
    case TPropertyKind::pkDouble: {
      const double Value = AConfig.*std::get<double TXmlSubConfig::*>(AProp.Member);
      // As written, a value such as TAxisMechConfig::kDefaultRatedSpeed compares by its
      // six-decimal text, so 157.079633 read back from a file equals the unrounded constant.
      if (AMode == TCompareMode::cmAsWritten) return DoubleToConfigText(Value);
      // Exact: the shortest text that reads back as the same double.
      char Buf[64];
      // The shortest round-trip form of any double fits well within 64 characters, so the error
      // code of the result is not checked.
      const auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value);
      return std::string(Buf, Res.ptr);
    }
    case TPropertyKind::pkString:
      return AConfig.*std::get<std::string TXmlSubConfig::*>(AProp.Member);
    case TPropertyKind::pkInt64:
      return std::to_string(AConfig.*std::get<std::int64_t TXmlSubConfig::*>(AProp.Member));
  }
  // Reached only for a Kind outside the listed cases; both sides then give empty text, so such a
  // property never shows as a difference.
  return {};
}

// Returns empty text when the file cannot be opened, so two unopenable files compare equal; the
// round trip only uses this on files it has just saved.
std::string ReadFileBytes(const std::string& AFile) {
  QFile File(QString::fromStdString(AFile));
  if (!File.open(QIODevice::ReadOnly)) return {};
  return File.readAll().toStdString();
}

// Accepts only exactly one notice. It must carry some description before the failure suffix. The
// document must serialise like a fresh configuration's, and all four records must hold their
// defaults exactly.
std::string CheckFailedLoad(const TQRX5060MechConfig& AConfig, const std::vector<std::string>& AMessages) {
  if (AMessages.size() != 1) return "failed load gave " + std::to_string(AMessages.size()) + " messages";
  const std::string& Msg = AMessages.front();
  if (Msg.size() <= kFailureSuffix.size() ||
      Msg.compare(Msg.size() - kFailureSuffix.size(), std::string::npos, kFailureSuffix) != 0) {
    return "message without description or suffix: " + Msg;
  }
  // A configuration with an empty file name serves as the reference for both the cleared document
  // and the default values.
  const TQRX5060MechConfig Fresh("");
  if (AConfig.XmlDoc().SaveToString() != Fresh.XmlDoc().SaveToString()) return "document not cleared";
  const std::string Diff = DescribeRecordsDifference(AConfig, Fresh, TCompareMode::cmExact);
  return Diff.empty() ? std::string() : "not at defaults after failed load: " + Diff;
}

// The save to first.xml also binds AConfig to that file. The reload goes into a separate fresh
// configuration, so the comparison tests the file and not leftover in-memory state.
std::string CheckRoundTrip(TQRX5060MechConfig& AConfig, const std::string& AWorkDir) {
  const std::string First = AWorkDir + "/first.xml";
  const std::string Second = AWorkDir + "/second.xml";
  AConfig.SaveToFile(First);
  TQRX5060MechConfig Reloaded("");
  std::vector<std::string> Messages;
  Reloaded.SetMessageHandler([&Messages](const std::string& AMsg) { Messages.push_back(AMsg); });
  if (!Reloaded.LoadFromFile(First)) {
    // A failed reload names its first notice if it sent one, otherwise only the prefix.
    return "saved file does not load again: " + (Messages.empty() ? std::string() : Messages.front());
  }
  // Every property is written in a form its reader takes.
  if (const TUnreadValues& Unread = Reloaded.UnreadValues(); !Unread.empty()) {
    return "saved file has an unreadable value: " + Unread.front().Element + "." + Unread.front().Attribute +
           "=\"" + Unread.front().Text + "\"";
  }
  // Compared as written, not exactly. A loaded 32-bit boolean of -1 is saved as 1, and a double
  // with more decimals is rounded to six, so exact equality cannot be expected after one save.
  if (const std::string Diff = DescribeRecordsDifference(Reloaded, AConfig, TCompareMode::cmAsWritten);
      !Diff.empty()) {
    return "values changed by save and reload: " + Diff;
  }
  // A second save from the reloaded values must give the same bytes, so the written form is a
  // fixed point of reading and writing.
  Reloaded.SaveToFile(Second);
  if (ReadFileBytes(First) != ReadFileBytes(Second)) return "second save differs from the first";
  return {};
}

}  // namespace

// Matches the name exactly and is case-sensitive. An unknown name throws std::invalid_argument
// rather than returning text that could compare equal by accident.
std::string PropertyValueText(const TXmlSubConfig& AConfig, std::string_view AName, TCompareMode AMode) {
  for (const TPersistentProperty& Prop : AConfig.PersistentProperties()) {
    if (Prop.Name == AName) return ValueText(AConfig, Prop, AMode);
  }
  throw std::invalid_argument("no persistent property " + std::string(AName));
}

// Walks A's property list and reads the same member pointers from B, so B must be of A's class. It
// stops at the first difference in list order, reported like "Axis1.LoadMass: 40 <> 33".
std::string DescribeDifference(const TXmlSubConfig& A, const TXmlSubConfig& B, TCompareMode AMode) {
  for (const TPersistentProperty& Prop : A.PersistentProperties()) {
    const std::string TextA = ValueText(A, Prop, AMode);
    const std::string TextB = ValueText(B, Prop, AMode);
    if (TextA != TextB) return A.NodeName() + "." + std::string(Prop.Name) + ": " + TextA + " <> " + TextB;
  }
  return {};
}

std::string DescribeRecordsDifference(const TQRX5060MechConfig& AConfig, const TQRX5060MechConfig& ARef,
                                      TCompareMode AMode) {
  // Index 4 has no record (Axis returns null for it) and is skipped. Sub-configurations added
  // under other names, such as Axis6, are not compared.
  for (const int Index : {1, 2, 3, 5}) {
    if (const std::string Diff = DescribeDifference(*AConfig.Axis(Index), *ARef.Axis(Index), AMode);
        !Diff.empty()) {
      return Diff;
    }
  }
  return {};
}

// Binds the configuration to unbound.xml in the work directory first. A successful load that
// failed to rebind would keep that name, and the ConfigFilename check catches it. The handler is
// installed before loading so that no notice is missed.
std::string CheckLoadOutcome(const std::string& AFile, const std::string& AWorkDir) {
  const std::string Unbound = AWorkDir + "/unbound.xml";
  TQRX5060MechConfig Config(Unbound);
  std::vector<std::string> Messages;
  Config.SetMessageHandler([&Messages](const std::string& AMsg) { Messages.push_back(AMsg); });
  if (!Config.LoadFromFile(AFile)) return CheckFailedLoad(Config, Messages);
  if (!Messages.empty()) return "successful load gave a message: " + Messages.front();
  if (Config.ConfigFilename() != AFile) return "successful load did not bind the file";
  return CheckRoundTrip(Config, AWorkDir);
}
