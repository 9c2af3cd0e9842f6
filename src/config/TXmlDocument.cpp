#include "TXmlDocument.h"

#include "ChineseCodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kSignificantDigits = 9;
// Exponent form below 0.01 and beyond 11 integer digits (decimal exponent of the leading digit).
constexpr int kMinFixedExponent = -2;
constexpr int kMaxFixedExponent = 10;
// Indentation stops growing at this depth: a deeply nested file would otherwise grow quadratically
// with its depth when written (200000 levels would need 20 GB of tabs).
constexpr int kMaxIndent = 32;

// White space of XML: the blanks allowed around a number.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsBlankText(std::string_view AText) {
  return std::all_of(AText.begin(), AText.end(), IsBlank);
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// SameText for a name of the DOM (zero-terminated) without measuring it first: most names differ in
// their first letters, and lookups run once per property and element.
bool SameName(const char* AName, std::string_view AWanted) {
  for (const char c : AWanted) {
    if (*AName == '\0' || AsciiLower(*AName) != AsciiLower(c)) return false;
    ++AName;
  }
  return *AName == '\0';
}

std::string Quoted(const std::string& AText) {
  return "“" + AText + "”";
}

// ---- reading ------------------------------------------------------------------------------------

// An encoding name as a declaration may give it: a letter, then letters, digits, ".", "_" and "-".
bool IsEncodingName(std::string_view AName) {
  const auto IsLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return !AName.empty() && IsLetter(AName.front()) &&
         std::all_of(AName.begin(), AName.end(), [&IsLetter](char c) {
           return IsLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
         });
}

// The encoding the declaration at the very start of AData names (read as ASCII); no value without a
// declaration there or without an encoding in it.
std::optional<std::string_view> DeclaredEncoding(std::string_view AData) {
  constexpr std::string_view kStart = "<?xml";
  if (AData.size() <= kStart.size() || AData.substr(0, kStart.size()) != kStart ||
      !IsBlank(AData[kStart.size()])) {
    return std::nullopt;
  }
  const std::size_t End = AData.find("?>", kStart.size());
  if (End == std::string_view::npos) return std::nullopt;
  std::string_view Rest = AData.substr(kStart.size(), End - kStart.size());
  const auto SkipBlanks = [&Rest] {
    while (!Rest.empty() && IsBlank(Rest.front())) Rest.remove_prefix(1);
  };
  // Pseudo-attributes: name = "value" or name = 'value'. A malformed declaration names no encoding
  // here; the parser reports it.
  for (SkipBlanks(); !Rest.empty(); SkipBlanks()) {
    const std::size_t NameEnd = std::min(Rest.find('='), Rest.find_first_of(" \t\r\n"));
    const std::string_view Name = Rest.substr(0, NameEnd);
    Rest.remove_prefix(std::min(NameEnd, Rest.size()));
    SkipBlanks();
    if (Rest.empty() || Rest.front() != '=') return std::nullopt;
    Rest.remove_prefix(1);
    SkipBlanks();
    if (Rest.empty() || (Rest.front() != '"' && Rest.front() != '\'')) return std::nullopt;
    const std::size_t Close = Rest.find(Rest.front(), 1);
    if (Close == std::string_view::npos) return std::nullopt;
    const std::string_view Value = Rest.substr(1, Close - 1);
    if (TXmlDocument::SameText(Name, "encoding")) return Value;
    Rest.remove_prefix(Close + 1);
  }
  return std::nullopt;
}

// Bytes per code unit of the encoding named AName: 2 for UTF-16, 4 for UTF-32, else 1.
qsizetype CodeUnitSize(const char* AName) {
  switch (QStringConverter::encodingForName(AName).value_or(QStringConverter::Utf8)) {
    case QStringConverter::Utf16:
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE:
      return 2;
    case QStringConverter::Utf32:
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
      return 4;
    default:
      return 1;
  }
}

// The text of AData in UTF-8, decoded as TXmlDocument::LoadFromFile describes. Throws EXmlLoadError for
// an unknown encoding and for bytes not valid in the encoding.
QByteArray DecodeToUtf8(std::string_view AData, const std::string& AOrigin) {
  const QByteArrayView Bytes(AData.data(), static_cast<qsizetype>(AData.size()));
  std::string Name;
  if (const auto Marked = QStringConverter::encodingForData(Bytes, u'<')) {
    Name = QStringConverter::nameForEncoding(*Marked);
  } else {
    const std::string_view Declared = DeclaredEncoding(AData).value_or("UTF-8");
    if (!IsEncodingName(Declared)) throw EXmlLoadError("文件" + Quoted(AOrigin) + "声明的编码无法识别");
    Name = Declared;
  }
  // Built in place, never moved: Qt 6.4 ties an ICU converter's error count to the address of the
  // decoder object, so a moved decoder reports no error. Stateless: a sequence cut off at the end is
  // an error, not a remainder kept for more bytes.
  QStringDecoder Decoder(Name.c_str(), QStringDecoder::Flag::Stateless);
  if (!Decoder.isValid()) {
    // A Qt without ICU (Qt for Windows) knows no legacy Chinese encoding: code page 936 and its
    // subset GB2312 are decoded by the program's own table there.
    if (IsCodePage936Name(Name)) {
      const std::optional<QString> Text = DecodeCodePage936(Bytes);
      if (!Text) throw EXmlLoadError("文件" + Quoted(AOrigin) + "含有不符合编码" + Quoted(Name) + "的字节");
      return Text->toUtf8();
    }
    throw EXmlLoadError("文件" + Quoted(AOrigin) + "声明的编码" + Quoted(Name) + "无法识别");
  }
  const QString Text = Decoder.decode(Bytes);
  // Qt's UTF-16 and UTF-32 decoders pass lone surrogates, code points beyond U+10FFFF and a cut-off
  // code unit without an error: the length and the decoded text are checked as well.
  if (Decoder.hasError() || Bytes.size() % CodeUnitSize(Name.c_str()) != 0 || !Text.isValidUtf16()) {
    throw EXmlLoadError("文件" + Quoted(AOrigin) + "含有不符合编码" + Quoted(Name) + "的字节");
  }
  return Text.toUtf8();
}

// XML allows an attribute once per element, but the parser keeps every copy. The lookups find the
// first, so the later copies are dropped and a save writes each attribute once. ASeen is scratch space.
void DropRepeatedAttributes(pugi::xml_node ANode, std::unordered_set<std::string_view>& ASeen) {
  pugi::xml_attribute Attr = ANode.first_attribute();
  if (!Attr || !Attr.next_attribute()) return;
  ASeen.clear();
  while (Attr) {
    const pugi::xml_attribute Next = Attr.next_attribute();
    if (!ASeen.insert(Attr.name()).second) ANode.remove_attribute(Attr);
    Attr = Next;
  }
}

// The same for every node of the document (elements and the declaration), walked without recursion.
void DropRepeatedAttributes(pugi::xml_document& ADoc) {
  std::unordered_set<std::string_view> Seen;
  pugi::xml_node Node = ADoc.first_child();
  while (Node) {
    DropRepeatedAttributes(Node, Seen);
    if (Node.first_child()) {
      Node = Node.first_child();
      continue;
    }
    while (Node && !Node.next_sibling()) Node = Node.parent();
    if (Node) Node = Node.next_sibling();
  }
}

const char* ParseFaultReason(pugi::xml_parse_status AStatus) {
  switch (AStatus) {
    case pugi::status_out_of_memory:
      return "内存不足";
    case pugi::status_unrecognized_tag:
      return "无法识别的标记";
    case pugi::status_bad_pi:
      return "声明或处理指令有误";
    case pugi::status_bad_comment:
      return "注释有误";
    case pugi::status_bad_cdata:
      return "CDATA 段有误";
    case pugi::status_bad_doctype:
      return "文档类型声明有误";
    case pugi::status_bad_pcdata:
      return "文本内容有误";
    case pugi::status_bad_start_element:
      return "开始标记有误";
    case pugi::status_bad_attribute:
      return "属性有误";
    case pugi::status_bad_end_element:
      return "结束标记有误";
    case pugi::status_end_element_mismatch:
      return "开始标记与结束标记不匹配";
    default:
      return "内容无法解析";
  }
}

std::string ParseFaultDescription(const pugi::xml_parse_result& AResult, std::string_view AData,
                                  const std::string& AOrigin) {
  const std::size_t Offset =
      std::min(AData.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, AResult.offset)));
  const std::string_view Before = AData.substr(0, Offset);
  const auto Line = std::count(Before.begin(), Before.end(), '\n') + 1;
  const std::size_t LastBreak = Before.rfind('\n');
  const auto Column =
      static_cast<long long>(LastBreak == std::string_view::npos ? Offset + 1 : Offset - LastBreak);
  return "文件" + Quoted(AOrigin) + "不是有效的 XML 文档：" + ParseFaultReason(AResult.status) + "（第 " +
         TXmlDocument::IntToText(Line) + " 行，第 " + TXmlDocument::IntToText(Column) + " 列）";
}

// The document is always written as UTF-8: a loaded declaration naming another encoding would then
// mislabel the file, so its encoding is set to "utf-8".
void DeclareUtf8(pugi::xml_document& ADoc) {
  for (pugi::xml_node Node = ADoc.first_child(); Node; Node = Node.next_sibling()) {
    if (Node.type() != pugi::node_declaration) continue;
    pugi::xml_attribute Encoding = TXmlDocument::FindAttribute(Node, "encoding");
    if (Encoding && !TXmlDocument::SameText(Encoding.value(), "utf-8")) Encoding.set_value("utf-8");
    return;
  }
}

// ---- writing ------------------------------------------------------------------------------------

class TXmlWriter {
 public:
  explicit TXmlWriter(std::string& AOut) : FOut(AOut) {}

  void WriteDocument(const pugi::xml_document& ADoc);

 private:
  void Indent(int ADepth) {
    FOut.append(static_cast<std::size_t>(std::clamp(ADepth - 1, 0, kMaxIndent)), '\t');
  }
  void WriteEscaped(std::string_view AText, bool AInAttribute);
  void WriteWithLineEnds(std::string_view AText);
  void WriteBlankText(std::string_view AText);
  void WriteAttributes(pugi::xml_node ANode);
  void WriteLeaf(pugi::xml_node ANode);
  void WriteStartTag(pugi::xml_node ANode, int ADepth);
  void WriteEndTag(pugi::xml_node ANode, int ADepth);
  bool InInlineContent(int ADepth) const { return FInlineDepth >= 0 && ADepth > FInlineDepth; }

  std::string& FOut;
  // Depth of the element whose content is written as it stands (it holds text, so added
  // indentation would change its value); -1 outside such an element.
  int FInlineDepth = -1;
};

void TXmlWriter::WriteEscaped(std::string_view AText, bool AInAttribute) {
  for (const char c : AText) {
    switch (c) {
      case '&':
        FOut += "&amp;";
        break;
      case '<':
        FOut += "&lt;";
        break;
      case '>':
        FOut += "&gt;";
        break;
      case '"':
        FOut += AInAttribute ? "&quot;" : "\"";
        break;
      case '\t':
        FOut += AInAttribute ? "&#9;" : "\t";
        break;
      case '\n':
        FOut += AInAttribute ? std::string_view("&#10;") : kLineEnd;
        break;
      case '\r':
        FOut += "&#13;";
        break;
      default:
        FOut += c;
    }
  }
}

// Text written as it stands apart from its line ends (comments, CDATA, processing instructions,
// document types): LF becomes CR LF; a CR LF already there (the parser keeps it in processing
// instructions) stays one line end, so a save of a saved file changes nothing.
void TXmlWriter::WriteWithLineEnds(std::string_view AText) {
  for (std::size_t i = 0; i < AText.size(); ++i) {
    const char c = AText[i];
    if (c == '\n' && (i == 0 || AText[i - 1] != '\r')) {
      FOut += kLineEnd;
    } else {
      FOut += c;
    }
  }
}

// Text of blanks only is dropped by the reader when it stands as it is: written as character
// references it reads back as the same text, so a save of a saved file changes nothing.
void TXmlWriter::WriteBlankText(std::string_view AText) {
  for (const char c : AText) {
    FOut += "&#";
    FOut += std::to_string(static_cast<int>(c));
    FOut += ';';
  }
}

void TXmlWriter::WriteAttributes(pugi::xml_node ANode) {
  for (pugi::xml_attribute Attr = ANode.first_attribute(); Attr; Attr = Attr.next_attribute()) {
    FOut += ' ';
    FOut += Attr.name();
    FOut += "=\"";
    WriteEscaped(Attr.value(), true);
    FOut += '"';
  }
}

void TXmlWriter::WriteLeaf(pugi::xml_node ANode) {
  switch (ANode.type()) {
    case pugi::node_pcdata:
      if (IsBlankText(ANode.value())) {
        WriteBlankText(ANode.value());
      } else {
        WriteEscaped(ANode.value(), false);
      }
      break;
    case pugi::node_cdata: {
      // "]]>" cannot stand inside one CDATA section: split it over two.
      const std::string_view Text = ANode.value();
      FOut += "<![CDATA[";
      std::size_t Start = 0;
      for (std::size_t Pos = Text.find("]]>"); Pos != std::string_view::npos; Pos = Text.find("]]>", Start)) {
        WriteWithLineEnds(Text.substr(Start, Pos + 2 - Start));
        FOut += "]]><![CDATA[";
        Start = Pos + 2;
      }
      WriteWithLineEnds(Text.substr(Start));
      FOut += "]]>";
      break;
    }
    case pugi::node_comment:
      FOut += "<!--";
      WriteWithLineEnds(ANode.value());
      FOut += "-->";
      break;
    case pugi::node_pi:
      FOut += "<?";
      FOut += ANode.name();
      if (*ANode.value() != '\0') {
        FOut += ' ';
        WriteWithLineEnds(ANode.value());
      }
      FOut += "?>";
      break;
    case pugi::node_declaration:
      FOut += "<?";
      FOut += ANode.name();
      WriteAttributes(ANode);
      FOut += "?>";
      break;
    case pugi::node_doctype:
      FOut += "<!DOCTYPE ";
      WriteWithLineEnds(ANode.value());
      FOut += '>';
      break;
    default:
      break;
  }
}

bool HasTextChild(pugi::xml_node ANode) {
  for (pugi::xml_node Child = ANode.first_child(); Child; Child = Child.next_sibling()) {
    if (Child.type() == pugi::node_pcdata || Child.type() == pugi::node_cdata) return true;
  }
  return false;
}

void TXmlWriter::WriteStartTag(pugi::xml_node ANode, int ADepth) {
  const bool Inline = InInlineContent(ADepth);
  if (!Inline) Indent(ADepth);
  FOut += '<';
  FOut += ANode.name();
  WriteAttributes(ANode);
  if (!ANode.first_child()) {
    FOut += "/>";
    if (!Inline) FOut += kLineEnd;
    return;
  }
  FOut += '>';
  if (Inline) return;
  if (HasTextChild(ANode)) {
    FInlineDepth = ADepth;
  } else {
    FOut += kLineEnd;
  }
}

void TXmlWriter::WriteEndTag(pugi::xml_node ANode, int ADepth) {
  const bool Inline = InInlineContent(ADepth);
  if (!Inline && ADepth != FInlineDepth) Indent(ADepth);
  FOut += "</";
  FOut += ANode.name();
  FOut += '>';
  if (ADepth == FInlineDepth) FInlineDepth = -1;
  if (!Inline) FOut += kLineEnd;
}

// Walks the tree without recursion, so a deeply nested file cannot exhaust the stack.
void TXmlWriter::WriteDocument(const pugi::xml_document& ADoc) {
  pugi::xml_node Node = ADoc.first_child();
  int Depth = 1;  // the root element and other document-level nodes: depth 1, no indentation
  while (Node) {
    if (Node.type() == pugi::node_element) {
      WriteStartTag(Node, Depth);
      if (Node.first_child()) {
        Node = Node.first_child();
        ++Depth;
        continue;
      }
    } else {
      const bool Inline = InInlineContent(Depth);
      if (!Inline) Indent(Depth);
      WriteLeaf(Node);
      if (!Inline) FOut += kLineEnd;
    }
    // Next node: the next sibling, or the next sibling of the nearest ancestor that has one,
    // closing every element left on the way up.
    while (Node && !Node.next_sibling()) {
      Node = Node.parent();
      --Depth;
      if (Node.type() != pugi::node_element) return;
      WriteEndTag(Node, Depth);
    }
    Node = Node.next_sibling();
  }
}

}  // namespace

// ---- TXmlDocument -------------------------------------------------------------------------------

void AddUnreadValue(TUnreadValues& AList, TUnreadValue AValue) {
  const bool Listed = std::any_of(AList.begin(), AList.end(), [&AValue](const TUnreadValue& AEntry) {
    return AEntry.Element == AValue.Element && AEntry.Attribute == AValue.Attribute;
  });
  if (!Listed) AList.push_back(std::move(AValue));
}

TXmlDocument::TXmlDocument(std::string_view ARootName) : FRootName(ARootName) {
  Clear();
}

void TXmlDocument::Clear(std::string_view ARootName) {
  FRootName = ARootName;
  Clear();
}

void TXmlDocument::Clear() {
  FDoc.reset();
  pugi::xml_node Decl = FDoc.append_child(pugi::node_declaration);
  Decl.append_attribute("version") = "1.0";
  Decl.append_attribute("encoding") = "utf-8";
  FDoc.append_child(FRootName.c_str());
}

void TXmlDocument::LoadFromFile(const std::string& AFilename) {
  // A device or a pipe could deliver bytes without end: only plain files are read.
  if (const QFileInfo Info(QString::fromStdString(AFilename)); Info.exists() && !Info.isFile()) {
    throw EXmlLoadError(Quoted(AFilename) + "不是普通文件");
  }
  QFile File(QString::fromStdString(AFilename));
  if (!File.open(QIODevice::ReadOnly)) {
    throw EXmlLoadError("无法打开文件" + Quoted(AFilename) + "（" + FileErrorText(File) + "）");
  }
  const QByteArray Data = File.readAll();
  if (File.error() != QFileDevice::NoError) {
    throw EXmlLoadError("读取文件" + Quoted(AFilename) + "出错（" + FileErrorText(File) + "）");
  }
  LoadFromBytes(std::string_view(Data.constData(), static_cast<std::size_t>(Data.size())), AFilename);
}

void TXmlDocument::LoadFromBytes(std::string_view AData, const std::string& AOrigin) {
  const QByteArray Decoded = DecodeToUtf8(AData, AOrigin);
  const std::string_view Text(Decoded.constData(), static_cast<std::size_t>(Decoded.size()));
  pugi::xml_document Loaded;
  const pugi::xml_parse_result Result =
      Loaded.load_buffer(Text.data(), Text.size(), pugi::parse_full, pugi::encoding_utf8);
  if (!Result) {
    // No root element is the reader's concern (it fails there), not a fault of the file's syntax.
    if (Result.status != pugi::status_no_document_element) {
      throw EXmlLoadError(ParseFaultDescription(Result, Text, AOrigin));
    }
    Loaded.reset();
  }
  DropRepeatedAttributes(Loaded);
  DeclareUtf8(Loaded);
  FDoc = std::move(Loaded);
}

std::string TXmlDocument::SaveToString() const {
  std::string Out;
  TXmlWriter Writer(Out);
  Writer.WriteDocument(FDoc);
  return Out;
}

void TXmlDocument::SaveToFile(const std::string& AFilename) const {
  WriteFileAtomically(AFilename, SaveToString());
}

pugi::xml_node TXmlDocument::Root() const {
  return FDoc.document_element();
}

bool TXmlDocument::SameText(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                            [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

pugi::xml_node TXmlDocument::FindNode(pugi::xml_node AParent, std::string_view AName) {
  for (pugi::xml_node Child = AParent.first_child(); Child; Child = Child.next_sibling()) {
    if (Child.type() == pugi::node_element && SameName(Child.name(), AName)) return Child;
  }
  return {};
}

pugi::xml_node TXmlDocument::NodeFindOrCreate(pugi::xml_node AParent, std::string_view AName) {
  pugi::xml_node Node = FindNode(AParent, AName);
  if (!Node) Node = AParent.append_child(std::string(AName).c_str());
  return Node;
}

pugi::xml_attribute TXmlDocument::FindAttribute(pugi::xml_node ANode, std::string_view AName) {
  for (pugi::xml_attribute Attr = ANode.first_attribute(); Attr; Attr = Attr.next_attribute()) {
    if (SameName(Attr.name(), AName)) return Attr;
  }
  return {};
}

std::string TXmlDocument::AttributeByName(pugi::xml_node ANode, std::string_view AName) {
  return FindAttribute(ANode, AName).value();
}

void TXmlDocument::SetAttribute(pugi::xml_node ANode, std::string_view AName, std::string_view AValue) {
  pugi::xml_attribute Attr = FindAttribute(ANode, AName);
  if (!Attr) Attr = ANode.append_attribute(std::string(AName).c_str());
  Attr.set_value(std::string(AValue).c_str());
}

double TXmlDocument::ReadFloat(pugi::xml_node node, std::string_view name, double def,
                               TUnreadValues* AUnread) {
  const pugi::xml_attribute Attr = FindAttribute(node, name);
  if (!Attr) return def;
  if (const std::optional<double> Value = TextToFloat(Attr.value())) return *Value;
  if (AUnread != nullptr) {
    AddUnreadValue(*AUnread, {node.name(), Attr.name(), Attr.value(), FloatToText(def)});
  }
  return def;
}

void TXmlDocument::WriteFloat(pugi::xml_node node, std::string_view name, double value) {
  RequireFinite(node, name, value);
  SetAttribute(node, name, FloatToText(value));
}

void TXmlDocument::RequireFinite(pugi::xml_node ANode, std::string_view AName, double AValue) {
  if (std::isfinite(AValue)) return;
  const pugi::xml_attribute Attr = FindAttribute(ANode, AName);
  const std::string Name = Attr ? std::string(Attr.name()) : std::string(AName);
  throw ESaveError(std::string(ANode.name()) + " 的属性 " + Name + " 的值 " + FloatToText(AValue) +
                   " 不是有限的数，无法写入");
}

std::string TXmlDocument::FloatToText(double AValue) {
  if (AValue == 0) return "0";
  if (std::isnan(AValue)) return "NAN";
  if (std::isinf(AValue)) return AValue < 0 ? "-INF" : "INF";

  // Round to 9 significant digits: d.dddddddde±x
  char Buf[64];
  const auto Res = std::to_chars(Buf, Buf + sizeof Buf, std::fabs(AValue), std::chars_format::scientific,
                                 kSignificantDigits - 1);
  const std::string_view Sci(Buf, static_cast<std::size_t>(Res.ptr - Buf));
  const std::size_t EPos = Sci.find('e');
  std::string Digits(1, Sci[0]);
  if (EPos > 2) Digits.append(Sci.substr(2, EPos - 2));
  while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
  std::string_view ExpText = Sci.substr(EPos + 1);
  if (!ExpText.empty() && ExpText.front() == '+') ExpText.remove_prefix(1);
  int Exp = 0;
  std::from_chars(ExpText.data(), ExpText.data() + ExpText.size(), Exp);

  std::string Out = AValue < 0 ? "-" : "";
  if (Exp < kMinFixedExponent || Exp > kMaxFixedExponent) {
    Out += Digits[0];
    if (Digits.size() > 1) Out.append(".").append(Digits, 1);
    Out.append("E").append(IntToText(Exp));
  } else if (Exp >= 0) {
    const auto IntDigits = static_cast<std::size_t>(Exp) + 1;
    if (Digits.size() <= IntDigits) {
      Out.append(Digits).append(IntDigits - Digits.size(), '0');
    } else {
      Out.append(Digits, 0, IntDigits).append(".").append(Digits, IntDigits);
    }
  } else {
    Out.append(".").append(static_cast<std::size_t>(-Exp - 1), '0').append(Digits);
  }
  return Out;
}

std::string TXmlDocument::IntToText(long long AValue) {
  char Buf[32];
  const auto Res = std::to_chars(Buf, Buf + sizeof Buf, AValue);
  return std::string(Buf, Res.ptr);
}

std::optional<std::string_view> TXmlDocument::NumberCore(std::string_view AText) {
  while (!AText.empty() && IsBlank(AText.front())) AText.remove_prefix(1);
  while (!AText.empty() && IsBlank(AText.back())) AText.remove_suffix(1);
  if (!AText.empty() && AText.front() == '+') {
    AText.remove_prefix(1);
    if (!AText.empty() && (AText.front() == '-' || AText.front() == '+')) return std::nullopt;
  }
  if (AText.empty()) return std::nullopt;
  return AText;
}

std::optional<double> TXmlDocument::TextToFloat(std::string_view AText) {
  const std::optional<std::string_view> Core = NumberCore(AText);
  if (!Core) return std::nullopt;
  double Value = 0;
  const char* End = Core->data() + Core->size();
  const auto Res = std::from_chars(Core->data(), End, Value, std::chars_format::general);
  if (Res.ec != std::errc() || Res.ptr != End || !std::isfinite(Value)) return std::nullopt;
  return Value;
}
