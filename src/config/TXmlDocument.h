#pragma once
// The XML document of the configuration file: an adapter over pugixml with the layout and the
// number form the configuration file uses.
//
// Layout written: UTF-8 without byte-order mark, one element per line, one tab of indentation per
// level below the root element, CR LF after every line, and "/>" directly after the last attribute
// of an element without children. Comments, processing instructions, unknown elements and
// attributes and the declaration of a loaded file are kept; only the layout is renewed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "AtomicFile.h"
#include "ServoError.h"

// A file could not be read or its content is not XML; the description is meant for the user.
class EXmlLoadError final : public EServoError {
 public:
  explicit EXmlLoadError(const std::string& description) : EServoError(description) {}
};

// An attribute whose text could not be read as the value its reader expects. The reader went on
// with another value (the default it was given, or the value the property already held): UsedText
// is that value as the file would hold it, which is what a save then writes over Text. Names and
// text are spelled as in the file.
struct TUnreadValue {
  std::string Element;    // name of the element holding the attribute
  std::string Attribute;  // name of the attribute
  std::string Text;       // the attribute's text
  std::string UsedText;   // the value used instead

  bool operator==(const TUnreadValue&) const = default;
};

// The attributes of one document that could not be read, in the order they were met.
using TUnreadValues = std::vector<TUnreadValue>;

// Appends AValue to AList unless AList already names the same attribute of the same element: an
// attribute read again (a record shown twice, say) is listed once.
void AddUnreadValue(TUnreadValues& AList, TUnreadValue AValue);

class TXmlDocument final {
 public:
  // A new document: the declaration (version "1.0", encoding "utf-8") and an empty root element.
  explicit TXmlDocument(std::string_view ARootName);
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;

  // Back to the state of a new document.
  void Clear();
  // The same with another root element name for this and later clears.
  void Clear(std::string_view ARootName);

  // Replaces the whole content with the file's. Throws EXmlLoadError when the file cannot be read or
  // its content is rejected; the document is then unchanged. A file without a root element (an
  // empty file, for one) is not rejected here: it loads into a document without root element.
  //
  // Encoding: a byte-order mark (UTF-8, UTF-16, UTF-32) or a file beginning with "<" in UTF-16 or
  // UTF-32 decides it; otherwise the declaration's encoding (any encoding Qt's QStringDecoder knows:
  // GB2312, GBK, GB18030, Big5, ISO-8859-1 ...; GB2312 and GBK also where Qt knows no legacy Chinese
  // encoding, through the program's own code page 936 table), and UTF-8 without one. The text is decoded
  // before it is parsed and the declaration then names utf-8, the encoding every save writes. An encoding
  // QStringDecoder does not know, or bytes not valid in the encoding (a sequence cut off at the end
  // of the file included), are rejected.
  //
  // An attribute given twice on one element (same name, same letter case) is kept once, with the
  // first text, so that a save writes well-formed XML.
  void LoadFromFile(const std::string& AFilename);
  // The same from bytes in memory; AOrigin names the source in a fault description.
  void LoadFromBytes(std::string_view AData, const std::string& AOrigin);

  // Writes the document to the file atomically: the text goes to a file beside the target, which is
  // then renamed over it, so a failed save leaves the previous file whole. Throws ESaveError.
  void SaveToFile(const std::string& AFilename) const;
  // The exact bytes SaveToFile writes.
  std::string SaveToString() const;

  // The first element at document level, or an empty node when there is none.
  pugi::xml_node Root() const;
  // Direct access for callers that walk the whole document.
  const pugi::xml_document& Document() const { return FDoc; }

  // First child element of AParent whose name equals AName ignoring letter case; empty node if none.
  static pugi::xml_node FindNode(pugi::xml_node AParent, std::string_view AName);
  // The same, but appends a new empty element named AName when there is none (AParent must not be
  // empty).
  static pugi::xml_node NodeFindOrCreate(pugi::xml_node AParent, std::string_view AName);

  // First attribute of ANode whose name equals AName ignoring letter case; empty attribute if none.
  static pugi::xml_attribute FindAttribute(pugi::xml_node ANode, std::string_view AName);
  // Text of that attribute; empty when missing.
  static std::string AttributeByName(pugi::xml_node ANode, std::string_view AName);
  // Sets the first attribute named AName (letter case ignored) in place, keeping its spelling, or
  // appends a new attribute after the last one.
  static void SetAttribute(pugi::xml_node ANode, std::string_view AName, std::string_view AValue);

  // Reads a number (TextToFloat) from the attribute (letter case ignored); a missing or unreadable
  // attribute gives def. An unreadable attribute (an empty text included) is added to *AUnread when
  // AUnread is given, with def in the document's number form as the value used; a missing attribute
  // is not.
  static double ReadFloat(pugi::xml_node node, std::string_view name, double def,
                          TUnreadValues* AUnread = nullptr);
  // Writes value in the document's number form (FloatToText), set in place or appended. A value that
  // is not finite is refused as RequireFinite says, and the attribute stays as it was.
  static void WriteFloat(pugi::xml_node node, std::string_view name, double value);
  // No reader of the document takes NaN or an infinity, so no writer puts one into it: for such an
  // AValue throws ESaveError naming the element ANode and the attribute AName (as the element spells
  // it where it has it) with the value; returns for any finite value.
  static void RequireFinite(pugi::xml_node ANode, std::string_view AName, double AValue);

  // The document's number form: at most 9 significant digits, full stop, no trailing zeros, no
  // digit before the point below 1 (".25"), exponent with a capital E below 0.01 or beyond 11
  // integer digits ("1.25E-3", "1.5E11"); zero is "0". Independent of the user's locale.
  static std::string FloatToText(double AValue);
  // The document's whole-number form: decimal digits with a "-" when negative.
  static std::string IntToText(long long AValue);
  // A decimal number with a full stop and an optional exponent, signed with "-" or "+" or unsigned,
  // with nothing before or after it but blanks (XML white space: space, tab, CR, LF); no value for
  // any other text, for NaN, infinities and numbers beyond the range of a double.
  static std::optional<double> TextToFloat(std::string_view AText);
  // What std::from_chars reads of a number's text: AText without the blanks around it and
  // without a "+" sign. No value when nothing is left or a "+" stands before another sign.
  static std::optional<std::string_view> NumberCore(std::string_view AText);

  // ASCII letter case ignored (names in the configuration file are ASCII).
  static bool SameText(std::string_view A, std::string_view B);

 private:
  std::string FRootName;
  pugi::xml_document FDoc;
};
