// The XML document adapter: number form, names without letter case, layout of the written file, kept
// content, load faults and atomic saves.
#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>

#include <random>

#include <gtest/gtest.h>

#include "TXmlDocument.h"
#include "TestFiles.h"

namespace {

// Declaration the saver writes ahead of any document that keeps or gets one. Expected texts below
// append their body to it, so its CR LF ending must match the writer exactly.
constexpr std::string_view kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";

// One input double and the exact text FloatToText must return for it.
struct TFloatTextCase {
  double Value;
  const char* Text;
};

// The cases pin the rules down. A leading zero is dropped (0.25 gives ".25"), and negative zero
// prints as "0". The fixed form holds while the value, rounded to nine significant digits, is at
// least 0.01 and has at most eleven integer digits. Below or above that an exponent with a capital
// E is used. 3.14159265358979 keeps nine digits as 3.14159265, and 2/3 rounds its ninth digit up
// to .666666667.
TEST(XmlNumberForm, WritesAtMostNineSignificantDigitsInTheDocumentForm) {
  const TFloatTextCase Cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {10, "10"},
      {10000, "10000"},
      {0.25, ".25"},
      {-0.25, "-.25"},
      {2.5, "2.5"},
      {-1234.5, "-1234.5"},
      {0.01, ".01"},
      {0.0125, ".0125"},
      {0.009999999999, ".01"},  // rounding to nine digits reaches 0.01: no exponent
      {0.00999999999, "9.99999999E-3"},
      {0.009, "9E-3"},
      {0.00125, "1.25E-3"},
      {-0.00125, "-1.25E-3"},
      {1e-300, "1E-300"},
      {1.0 / 3, ".333333333"},
      {2.0 / 3, ".666666667"},
      {3.14159265358979, "3.14159265"},
      {12345678901, "12345678900"},     // eleven integer digits: still fixed
      {99999999949, "99999999900"},     //
      {99999999951, "1E11"},            // rounds up to twelve integer digits
      {123456789012, "1.23456789E11"},  // twelve integer digits: exponent
      {1.5e11, "1.5E11"},
      {131072, "131072"},
  };
  for (const auto& Case : Cases) {
    // Streaming the value makes a failing case name its input in the test output.
    EXPECT_EQ(TXmlDocument::FloatToText(Case.Value), Case.Text) << Case.Value;
  }
}

TEST(XmlNumberForm, ReadsWholeFiniteDecimalNumbersWithASignAndBlanksAround) {
  struct TCase {
    const char* Text;
    std::optional<double> Value;
  };
  // Accepted forms are one optional sign and XML blanks (space, tab, CR, LF) around the number. A
  // missing integer or fraction part is also accepted, as is an exponent letter in either case.
  // Refused forms are empty or blank-only text, a lone or doubled sign, and a blank after the sign
  // or inside the number. Also refused are a comma, trailing letters, NaN and infinity spellings,
  // overflow such as 1e999, hexadecimal, and an exponent without digits.
  const TCase Cases[] = {
      {".25", 0.25},
      {"-.25", -0.25},
      {"1.25E-3", 0.00125},
      {"1.5E11", 1.5e11},
      {"1e2", 100},
      {"10000", 10000},
      {"7.", 7},
      {" 1", 1},
      {"1 ", 1},
      {"+0.01", 0.01},
      {" 1.2", 1.2},
      {"55 ", 55},
      {"+.5", 0.5},
      {"\t+7.5E1\r\n", 75},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {"-+1", std::nullopt},
      {"++1", std::nullopt},
      {"+ 1", std::nullopt},
      {"- 1", std::nullopt},
      {"1 2", std::nullopt},
      {"\xC2\xA0"
       "1",
       std::nullopt},  // a no-break space is not a blank of XML
      {"1,5", std::nullopt},
      {"12abc", std::nullopt},
      {"abc", std::nullopt},
      {"nan", std::nullopt},
      {"+nan", std::nullopt},
      {"NAN", std::nullopt},
      {"inf", std::nullopt},
      {"+inf", std::nullopt},
      {"-INF", std::nullopt},
      {"1e999", std::nullopt},
      {"0x10", std::nullopt},
      {"0x1A", std::nullopt},
      {"1e", std::nullopt},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(TXmlDocument::TextToFloat(Case.Text), Case.Value) << '"' << Case.Text << '"';
  }
}

// Round trip over random values: mantissa in (-10, 10) times a power of ten from -30 to 30. This
// spans magnitudes from about 1E-30 to 1E31, so both fixed and exponent forms are exercised.
TEST(XmlNumberForm, TextReadsBackWithinNineSignificantDigits) {
  // A fixed seed gives the same 2000 values on every run, so a failure reproduces.
  std::mt19937_64 Rng(7);
  std::uniform_real_distribution<double> Mantissa(-10, 10);
  std::uniform_int_distribution<int> Exponent(-30, 30);
  for (int i = 0; i < 2000; ++i) {
    const double Value = Mantissa(Rng) * std::pow(10.0, Exponent(Rng));
    const std::string Text = TXmlDocument::FloatToText(Value);
    const std::optional<double> Back = TXmlDocument::TextToFloat(Text);
    ASSERT_TRUE(Back.has_value()) << Text;
    // Nine significant digits leave a relative error of at most half a unit in the ninth digit,
    // 5E-9 of the value. The extra 0.1E-9 covers the binary rounding of the parsed result.
    EXPECT_NEAR(*Back, Value, std::fabs(Value) * 5.1e-9) << Text;
    // Formatting the read-back value must give the same text again, so repeated load and save
    // cycles cannot drift.
    EXPECT_EQ(TXmlDocument::FloatToText(*Back), Text);
  }
}

// A fresh document is the declaration and an empty root, written self-closing. Clear returns to
// that state, not to a document without a root.
TEST(XmlDocument, NewDocumentIsDeclarationAndEmptyRoot) {
  TXmlDocument Doc("VardokConfiguration");
  EXPECT_EQ(Doc.SaveToString(), std::string(kDecl) + "<VardokConfiguration/>\r\n");
  // No Axis1 exists yet, so NodeFindOrCreate appends one; the attribute makes the later Clear
  // visible.
  pugi::xml_node Added = TXmlDocument::NodeFindOrCreate(Doc.Root(), "Axis1");
  TXmlDocument::SetAttribute(Added, "A", "1");
  Doc.Clear();
  EXPECT_EQ(Doc.SaveToString(), std::string(kDecl) + "<VardokConfiguration/>\r\n");
}

// Each element gets its own line, indented one tab per depth, with CR LF ends. Elements without
// children close themselves. Attributes stay in the order they were set, and non-ASCII text is
// written as is, not as character references.
TEST(XmlDocument, WritesOneElementPerLineWithTabsAndCrLf) {
  TXmlDocument Doc("Root");
  pugi::xml_node A = TXmlDocument::NodeFindOrCreate(Doc.Root(), "A");
  TXmlDocument::SetAttribute(A, "x", "1");
  TXmlDocument::SetAttribute(A, "y", "二");
  pugi::xml_node B = TXmlDocument::NodeFindOrCreate(Doc.Root(), "B");
  TXmlDocument::NodeFindOrCreate(TXmlDocument::NodeFindOrCreate(B, "C"), "D");
  EXPECT_EQ(Doc.SaveToString(), std::string(kDecl) +
                                    "<Root>\r\n"
                                    "\t<A x=\"1\" y=\"二\"/>\r\n"
                                    "\t<B>\r\n"
                                    "\t\t<C>\r\n"
                                    "\t\t\t<D/>\r\n"
                                    "\t\t</C>\r\n"
                                    "\t</B>\r\n"
                                    "</Root>\r\n");
}

// Both elements match "Axis1" without letter case; the lookups return the first in document order.
TEST(XmlDocument, FindsElementsAndAttributesIgnoringLetterCase) {
  TXmlDocument Doc("Root");
  Doc.LoadFromBytes("<Root><axis1 transmech=\"0\" Other=\"x\"/><AXIS1 TransMech=\"9\"/></Root>", "memory");
  pugi::xml_node Axis = TXmlDocument::FindNode(Doc.Root(), "Axis1");
  ASSERT_TRUE(Axis);
  EXPECT_STREQ(Axis.name(), "axis1");  // the first match
  EXPECT_EQ(TXmlDocument::AttributeByName(Axis, "TRANSMECH"), "0");
  // An absent attribute reads as the empty string, the same as an attribute set to "".
  EXPECT_EQ(TXmlDocument::AttributeByName(Axis, "Missing"), "");
  EXPECT_FALSE(TXmlDocument::FindNode(Doc.Root(), "Axis2"));
  // The existing axis1 is found, so no third element is added.
  EXPECT_EQ(TXmlDocument::NodeFindOrCreate(Doc.Root(), "AXIS1"), Axis);

  // Set in place keeps the spelling and the position; a new attribute goes last.
  TXmlDocument::SetAttribute(Axis, "TransMech", "1");
  // No attribute matches "Range" in any letter case, so it is appended after Other.
  TXmlDocument::SetAttribute(Axis, "Range", "3");
  EXPECT_NE(Doc.SaveToString().find("<axis1 transmech=\"1\" Other=\"x\" Range=\"3\"/>"), std::string::npos);
}

// WriteFloat throws ESaveError for NaN and both infinities, and leaves the element as it was.
TEST(XmlDocument, WriteFloatRefusesAValueThatIsNotFinite) {
  TXmlDocument Doc("Root");
  const pugi::xml_node Node = TXmlDocument::NodeFindOrCreate(Doc.Root(), "Axis1");
  TXmlDocument::SetAttribute(Node, "mm", "10");
  struct TCase {
    const char* Name;
    double Value;
    const char* Named;  // the attribute as the description names it
  };
  // The message starts with the element name and the attribute name. When the attribute already
  // exists it is named as the element spells it, so "MM" is reported as "mm".
  const TCase Cases[] = {
      {"MM", std::numeric_limits<double>::quiet_NaN(), "mm"},  // spelled as the element has it
      {"Pulse", std::numeric_limits<double>::infinity(), "Pulse"},
      {"Pulse", -std::numeric_limits<double>::infinity(), "Pulse"},
  };
  for (const TCase& Case : Cases) {
    try {
      TXmlDocument::WriteFloat(Node, Case.Name, Case.Value);
      ADD_FAILURE() << Case.Name << " " << Case.Value << " was written";
    } catch (const ESaveError& E) {
      const std::string What = E.what();
      EXPECT_EQ(What.rfind(std::string("Axis1 的属性 ") + Case.Named + " 的值 ", 0), 0u) << What;
    }
  }
  // The refused write kept the old text "10" and added no Pulse attribute.
  EXPECT_EQ(TXmlDocument::AttributeByName(Node, "MM"), "10");
  EXPECT_FALSE(TXmlDocument::FindAttribute(Node, "Pulse"));
  // The largest finite double passes; only values that are not finite are refused.
  EXPECT_NO_THROW(TXmlDocument::RequireFinite(Node, "Pulse", std::numeric_limits<double>::max()));
}

TEST(XmlDocument, ReadFloatAndWriteFloatUseTheDocumentForm) {
  TXmlDocument Doc("Root");
  pugi::xml_node Node = TXmlDocument::NodeFindOrCreate(Doc.Root(), "Axis1");
  TXmlDocument::WriteFloat(Node, "MM", 0.25);
  TXmlDocument::WriteFloat(Node, "Pulse", 10000);
  // 0.00125 is below 0.01, so it is written with an exponent as 1.25E-3, in the first MM
  // attribute.
  TXmlDocument::WriteFloat(Node, "mm", 0.00125);  // in place, spelling kept
  EXPECT_NE(Doc.SaveToString().find("<Axis1 MM=\"1.25E-3\" Pulse=\"10000\"/>"), std::string::npos);
  EXPECT_EQ(TXmlDocument::ReadFloat(Node, "PULSE", 1), 10000);
  // A missing attribute gives the default passed in.
  EXPECT_EQ(TXmlDocument::ReadFloat(Node, "Missing", 10), 10);
  TXmlDocument::SetAttribute(Node, "Bad", "1,5");
  // Text that TextToFloat refuses also gives the default, here without a list to report it.
  EXPECT_EQ(TXmlDocument::ReadFloat(Node, "Bad", 10), 10);
}

// With a list given, ReadFloat adds one entry for each present attribute it cannot read. The entry
// holds the element name, the attribute as spelled in the file, its text, and the default in the
// document's number form. Readable texts with a sign, blanks or an exponent add nothing.
TEST(XmlDocument, ReadFloatListsTheAttributesItCannotRead) {
  struct TCase {
    const char* Text;
    double Value;
    bool Listed;
  };
  constexpr double kDefault = 0.25;  // listed in the document's number form: ".25"
  const TCase Cases[] = {
      {"+0.01", 0.01, false},  {" 12 ", 12, false},       {"1.5E3", 1500, false},   {"1,5", kDefault, true},
      {"nan", kDefault, true}, {"1e999", kDefault, true}, {"0x1A", kDefault, true}, {"", kDefault, true},
      {"+-2", kDefault, true}, {"10 mm", kDefault, true},
  };
  // A fresh document per case keeps one case's attribute and list entries out of the next.
  for (const auto& Case : Cases) {
    TXmlDocument Doc("R");
    const pugi::xml_node Node = TXmlDocument::NodeFindOrCreate(Doc.Root(), "Axis1");
    TXmlDocument::SetAttribute(Node, "mm", Case.Text);
    TUnreadValues Unread;
    EXPECT_EQ(TXmlDocument::ReadFloat(Node, "MM", kDefault, &Unread), Case.Value) << '"' << Case.Text << '"';
    EXPECT_EQ(TXmlDocument::ReadFloat(Node, "MM", kDefault, &Unread), Case.Value);  // read again: listed once
    EXPECT_EQ(TXmlDocument::ReadFloat(Node, "Pulse", 10000, &Unread), 10000);       // missing: not listed
    // The entry names "mm" as the element spells it, not "MM" as asked, and the default 0.25
    // appears as ".25".
    const TUnreadValues Expected =
        Case.Listed ? TUnreadValues{{"Axis1", "mm", Case.Text, ".25"}} : TUnreadValues{};
    EXPECT_EQ(Unread, Expected) << '"' << Case.Text << '"';
  }
}

// The values hold markup characters, both quote kinds, tab, LF, CR, leading and trailing spaces,
// non-ASCII text, entity-like text and the empty string. Each must come back unchanged, including
// the tab and line ends that XML attribute normalisation would otherwise turn into spaces.
TEST(XmlDocument, AttributeValuesSurviveSaveAndLoadUnchanged) {
  const std::string Values[] = {"a & b < c > d", "say \"hi\" and 'bye'", "tab\there",
                                "two\nlines",    "cr\rlf\r\n",           "  leading and trailing  ",
                                "中文 текст",    "&amp; literal",        ""};
  TXmlDocument Doc("Root");
  pugi::xml_node Node = TXmlDocument::NodeFindOrCreate(Doc.Root(), "Values");
  for (std::size_t i = 0; i < std::size(Values); ++i) {
    TXmlDocument::SetAttribute(Node, "v" + std::to_string(i), Values[i]);
  }
  // The loaded document is built with another root name; after the load its root is the loaded
  // one, so FindNode finds "Values" under it.
  TXmlDocument Loaded("Other");
  Loaded.LoadFromBytes(Doc.SaveToString(), "memory");
  const pugi::xml_node Back = TXmlDocument::FindNode(Loaded.Root(), "Values");
  for (std::size_t i = 0; i < std::size(Values); ++i) {
    EXPECT_EQ(TXmlDocument::AttributeByName(Back, "v" + std::to_string(i)), Values[i]);
  }
}

// The expected text shows what the sample keeps: the declaration with standalone, a comment before
// the root, and a root name other than the constructor's. It also keeps a processing instruction,
// elements and attributes the program never reads, escaped text and element text, all in the tab
// and CR LF layout.
TEST(XmlDocument, KeepsDeclarationCommentsAndUnknownContentAndRenewsOnlyTheLayout) {
  TXmlDocument Doc("VardokConfiguration");
  Doc.LoadFromFile(DataFile("Annotated.xml"));
  EXPECT_EQ(Doc.SaveToString(),
            "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n"
            "<!-- 现场调试：X 轴已换 1.3 kW 电机 -->\r\n"
            "<MachineSetup Site=\"Line 3\">\r\n"
            "\t<?editor revision=\"7\"?>\r\n"
            "\t<axis1 transmech=\"0\" LOADMASS=\"75.25\" Operator=\"王工\" Note=\"a &amp; b &lt; c\"/>\r\n"
            "\t<Axis2 MM=\"5\" Pulse=\"2000\" RotMassKnown=\"0\"/>\r\n"
            "\t<Axis3 MM=\"10\" Pulse=\"10000\"/>\r\n"
            "\t<!-- spare axis, not used -->\r\n"
            "\t<Spindle Speed=\"24000\">\r\n"
            "\t\t<Bearing Type=\"angular contact\">SKF 7014</Bearing>\r\n"
            "\t</Spindle>\r\n"
            "</MachineSetup>\r\n");
}

TEST(XmlDocument, TextContentIsWrittenAsItStands) {
  // Indenting inside an element that holds text would change the text: its content stays inline.
  TXmlDocument Doc("R");
  // Note mixes text with a child element, so its whole content stays on one line. E holds no text
  // and still gets its own indented line, as does the CDATA holder Code.
  Doc.LoadFromBytes("<R><Note>first <b>bold</b> line\nsecond line</Note><E/><Code><![CDATA[a<b]]></Code></R>",
                    "memory");
  const std::string Saved = Doc.SaveToString();
  // The LF inside the Note text is written as CR LF, like every other line end.
  EXPECT_EQ(Saved,
            "<R>\r\n"
            "\t<Note>first <b>bold</b> line\r\nsecond line</Note>\r\n"
            "\t<E/>\r\n"
            "\t<Code><![CDATA[a<b]]></Code>\r\n"
            "</R>\r\n");
  TXmlDocument Again("R");
  Again.LoadFromBytes(Saved, "memory");
  // Loading the saved text and saving again gives the same bytes, so the inline content is not
  // re-indented on a second pass.
  EXPECT_EQ(Again.SaveToString(), Saved);
  // Only the first text child, "first ", is returned; the content still parses as separate text
  // and element nodes with their blanks kept.
  EXPECT_EQ(std::string(Again.Root().child("Note").text().get()), "first ");
  EXPECT_EQ(std::string(Again.Root().child("Note").last_child().value()), " line\nsecond line");
}

TEST(XmlDocument, SavingASavedDocumentChangesNothing) {
  // Line ends inside comments and processing instructions must not multiply from save to save.
  const char* Sources[] = {
      "<?pi first\r\nsecond?><R/>",
      "<?pi first\rsecond\nthird?><R/>",
      "<!-- one\r\ntwo\nthree\rfour --><R/>",
      "<!DOCTYPE R [\r\n<!ELEMENT R ANY>\r\n]><R/>",
      "<R><![CDATA[a\r\nb]]><S a=\"x\r\ny\"/>t\r\nu</R>",
      // Text of blanks only, given as character references.
      "<R>&#x20;</R>",
      "<R><a>&#9;&#10;&#13;</a>&#x20;<b/></R>",
  };
  // Each source is loaded, saved, reloaded and saved again; the second save must equal the first.
  // The sources put CR LF, lone CR and LF inside a processing instruction, a comment, a DOCTYPE,
  // CDATA, an attribute and text. Text of blanks only must stay text on the reload.
  for (const char* Source : Sources) {
    TXmlDocument Doc("R");
    Doc.LoadFromBytes(Source, "memory");
    const std::string First = Doc.SaveToString();
    Doc.LoadFromBytes(First, "memory");
    EXPECT_EQ(Doc.SaveToString(), First) << Source;
  }
}

// A failed load throws EXmlLoadError naming the source and the line of the fault, and leaves the
// previous content in place.
TEST(XmlDocument, LoadFaultIsDescribedAndLeavesTheDocumentAsItWas) {
  TXmlDocument Doc("VardokConfiguration");
  Doc.LoadFromFile(DataFile("OnlyAxis2.xml"));
  const std::string Before = Doc.SaveToString();
  try {
    Doc.LoadFromBytes("<Root>\n  <Axis1 A=\"1\">\n  </Axis2>\n</Root>\n", "broken.xml");
    FAIL() << "mismatched tags were accepted";
  } catch (const EXmlLoadError& E) {
    const std::string What = E.what();
    EXPECT_NE(What.find("broken.xml"), std::string::npos) << What;
    EXPECT_NE(What.find("第 3 行"), std::string::npos) << What;
  }
  EXPECT_EQ(Doc.SaveToString(), Before);
  // A file that does not exist is the same kind of fault and also leaves the document unchanged.
  EXPECT_THROW(Doc.LoadFromFile(DataFile("does-not-exist.xml")), EXmlLoadError);
  EXPECT_EQ(Doc.SaveToString(), Before);
}

TEST(XmlDocument, DocumentWithoutRootElementLoadsEmpty) {
  TXmlDocument Doc("R");
  for (const char* Source : {"", "   \n", "<?xml version=\"1.0\"?>\n<!-- only a comment -->\n"}) {
    // Clear gives the document a root first, so the null Root() afterwards shows that the load
    // itself replaced it.
    Doc.Clear();
    EXPECT_NO_THROW(Doc.LoadFromBytes(Source, "memory"));
    EXPECT_FALSE(Doc.Root()) << '"' << Source << '"';
  }
}

TEST(XmlDocument, WritesUtf8WithoutByteOrderMarkWhateverWasRead) {
  TXmlDocument Doc("R");
  // The byte order mark is read and not written back; a source without a declaration is saved
  // without one.
  Doc.LoadFromBytes("\xEF\xBB\xBF<R a=\"\xE4\xB8\xAD\"/>", "bom");
  EXPECT_EQ(Doc.SaveToString(), "<R a=\"中\"/>\r\n");
  // A declaration naming another encoding would mislabel the UTF-8 text: it is set to utf-8.
  Doc.LoadFromBytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R a=\"caf\xE9\"/>", "latin1");
  // The text declared as ISO-8859-1 is decoded and written as UTF-8, and the declaration now names
  // utf-8.
  EXPECT_EQ(Doc.SaveToString(), std::string(kDecl) + "<R a=\"café\"/>\r\n");
}

TEST(XmlDocument, DecodesTheFileEncodingAndDeclaresUtf8) {
  struct TCase {
    const char* Declared;  // in the declaration
    const char* Encoder;   // what QStringEncoder writes the bytes with
    bool Bom;
  };
  // The declared name matches without letter case, so "gbk" loads with the GBK converter. The
  // UTF-16 cases declare only "UTF-16" and carry a byte order mark, which gives the byte order.
  const TCase Cases[] = {
      {"GB2312", "GB2312", false}, {"gbk", "GBK", false},        {"GB18030", "GB18030", false},
      {"Big5", "Big5", false},     {"UTF-16", "UTF-16LE", true}, {"UTF-16", "UTF-16BE", true},
  };
  // %1 is filled with the declared encoding name through QString::arg before encoding.
  const QString Source = QString::fromUtf8(
      "<?xml version=\"1.0\" encoding=\"%1\"?>\r\n<!-- 伺服 -->\r\n<R a=\"王工\">\r\n\t<E b=\"中文 "
      "x\"/>\r\n</R>\r\n");
  const std::string Expected =
      std::string(kDecl) + "<!-- 伺服 -->\r\n<R a=\"王工\">\r\n\t<E b=\"中文 x\"/>\r\n</R>\r\n";
  for (const auto& Case : Cases) {
    QStringEncoder Encoder(Case.Encoder,
                           Case.Bom ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    if (!Encoder.isValid())
      GTEST_SKIP() << "this Qt has no " << Case.Encoder << " converter (built without ICU)";
    const QByteArray Bytes = Encoder.encode(Source.arg(QLatin1String(Case.Declared)));
    ASSERT_FALSE(Encoder.hasError()) << Case.Encoder;
    ASSERT_EQ(Bytes.indexOf("王工"), -1) << Case.Encoder;  // the bytes really are in another encoding
    TXmlDocument Doc("R");
    Doc.LoadFromBytes(Bytes.toStdString(), "encoded.xml");
    EXPECT_EQ(Doc.SaveToString(), Expected) << Case.Encoder;
    // The decoded text is also what attribute reads return, not only what the saver writes.
    EXPECT_EQ(TXmlDocument::AttributeByName(Doc.Root(), "a"), "王工") << Case.Encoder;
  }
}

TEST(XmlDocument, UnknownEncodingAndInvalidBytesAreLoadFaults) {
  struct TCase {
    std::string Bytes;
    const char* Description;
  };
  const std::string Gb2312Decl = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
  // Each case must fail with exactly this message. The message names the encoding as declared or,
  // without a declaration, as found from a byte order mark or the UTF-8 default. The cases are
  // unknown, empty or spaced names, bytes outside the encoding, a sequence cut off at the end, and
  // an odd byte count in UTF-16.
  const TCase Cases[] = {
      {"<?xml version=\"1.0\" encoding=\"GB9999\"?><R/>", "文件“f.xml”声明的编码“GB9999”无法识别"},
      {"<?xml version=\"1.0\" encoding=''?><R/>", "文件“f.xml”声明的编码无法识别"},
      {"<?xml version=\"1.0\" encoding=\"utf-8 x\"?><R/>", "文件“f.xml”声明的编码无法识别"},
      {Gb2312Decl + "<R a=\"\xD6\xD0\xFF\xFF\"/>", "文件“f.xml”含有不符合编码“GB2312”的字节"},
      {Gb2312Decl + "<R/>\xD6", "文件“f.xml”含有不符合编码“GB2312”的字节"},  // cut off at the end
      {"<?xml version='1.0' encoding='Big5'?><R/>\xA4", "文件“f.xml”含有不符合编码“Big5”的字节"},
      {"<R a=\"caf\xE9\"/>", "文件“f.xml”含有不符合编码“UTF-8”的字节"},  // no declaration: UTF-8
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?><R a=\"\xC0\xAF\"/>",
       "文件“f.xml”含有不符合编码“utf-8”的字节"},
      {"<R a=\"\xED\xA0\x80\"/>", "文件“f.xml”含有不符合编码“UTF-8”的字节"},  // a surrogate in UTF-8
      {"\xEF\xBB\xBF<R/>\xC3", "文件“f.xml”含有不符合编码“UTF-8”的字节"},
      {std::string("\xFF\xFE<\0R\0/\0>\0\x00\xD8", 12), "文件“f.xml”含有不符合编码“UTF-16LE”的字节"},
      {std::string("\xFF\xFE<\0\x00\xDCR\0/\0>\0", 12), "文件“f.xml”含有不符合编码“UTF-16LE”的字节"},
      {std::string("\xFE\xFF\0<\0R\0/\0>\0", 11), "文件“f.xml”含有不符合编码“UTF-16BE”的字节"},  // odd length
      {std::string("\xFF\xFE\0\0<\0\0\0\0\0\x11\0", 12), "文件“f.xml”含有不符合编码“UTF-32LE”的字节"},
  };
  TXmlDocument Doc("R");
  Doc.LoadFromFile(DataFile("OnlyAxis2.xml"));
  // Before is the sample's saved text. After every refused load the document must save
  // identically, so no fault leaves it partly replaced.
  const std::string Before = Doc.SaveToString();
  for (const auto& Case : Cases) {
    try {
      Doc.LoadFromBytes(Case.Bytes, "f.xml");
      ADD_FAILURE() << "accepted: " << Case.Bytes;
    } catch (const EXmlLoadError& E) {
      EXPECT_STREQ(E.what(), Case.Description) << Case.Bytes;
    }
    EXPECT_EQ(Doc.SaveToString(), Before);
  }
}

TEST(XmlDocument, RepeatedAttributeKeepsItsFirstTextAndIsWrittenOnce) {
  TXmlDocument Doc("R");
  // Repeats appear in the declaration, on the root and on nested elements, including a repeat
  // whose first value is empty.
  Doc.LoadFromBytes(
      "<?xml version=\"1.0\" version=\"1.1\" encoding=\"utf-8\"?>"
      "<R a=\"1\" b=\"2\" a=\"3\" A=\"4\" a=\"5\"><E x=\"1\" x=\"2\"><F y=\"\" y=\"z\"/></E></R>",
      "memory");
  // The first of the three "a" attributes wins: "1", not "3" or "5".
  EXPECT_EQ(TXmlDocument::AttributeByName(Doc.Root(), "a"), "1");
  // Names differing in letter case are different attributes in XML: both stay.
  EXPECT_EQ(Doc.SaveToString(), std::string(kDecl) +
                                    "<R a=\"1\" b=\"2\" A=\"4\">\r\n"
                                    "\t<E x=\"1\">\r\n"
                                    "\t\t<F y=\"\"/>\r\n"
                                    "\t</E>\r\n"
                                    "</R>\r\n");
}

TEST(XmlDocument, DeeplyNestedDocumentIsWrittenInLinearSpaceWithoutRecursion) {
  // 200000 nested elements load and save without recursing once per level.
  constexpr int kDepth = 200000;
  std::string Source;
  for (int i = 0; i < kDepth; ++i) Source += "<e>";
  for (int i = 0; i < kDepth; ++i) Source += "</e>";
  TXmlDocument Doc("R");
  Doc.LoadFromBytes(Source, "memory");
  const std::string Saved = Doc.SaveToString();
  // The innermost element is written as <e/> on one line, and each of the other 199999 elements
  // takes an opening and a closing line. That gives 2 × 199999 + 1 = 399999 lines, with no
  // declaration since the source had none.
  EXPECT_EQ(std::count(Saved.begin(), Saved.end(), '\n'), 2 * kDepth - 1);
  EXPECT_EQ(Saved.substr(Saved.size() - 6), "</e>\r\n");
  // Indentation is capped, so the text grows linearly with the depth.
  EXPECT_LT(Saved.size(), static_cast<std::size_t>(kDepth) * 2 * (6 + 32));
  EXPECT_NE(Saved.find(std::string(32, '\t') + "<e>"), std::string::npos);
  // Indentation stops at exactly 32 tabs: the deep lines use 32 and none uses 33.
  EXPECT_EQ(Saved.find(std::string(33, '\t')), std::string::npos);
}

// Each test gets its own temporary directory, removed with the fixture.
class XmlDocumentSave : public ::testing::Test {
 protected:
  // Path of a file in the temporary directory; the file need not exist.
  std::string Path(const std::string& AName) const {
    return FDir.filePath(QString::fromStdString(AName)).toStdString();
  }
  QTemporaryDir FDir;
};

TEST_F(XmlDocumentSave, WritesTheFileAndReplacesAnExistingOne) {
  TXmlDocument Doc("Root");
  // The existing file holds other bytes, so the comparison shows they were fully replaced, not
  // overwritten in part.
  WriteBytes(Path("c.xml"), "old content");
  Doc.SaveToFile(Path("c.xml"));
  EXPECT_EQ(ReadBytes(Path("c.xml")), Doc.SaveToString());
}

TEST_F(XmlDocumentSave, FailureIsReportedInChinese) {
  TXmlDocument Doc("Root");
  // The folder is never created, so no file can be written at this path.
  const std::string Target = Path("missing-folder/c.xml");
  try {
    Doc.SaveToFile(Target);
    FAIL() << "saving into a missing folder succeeded";
  } catch (const ESaveError& E) {
    const std::string What = E.what();
    // The message must begin with the save-failure wording that quotes the full target path.
    EXPECT_EQ(What.rfind("无法保存文件“" + Target + "”", 0), 0u) << What;
  }
}

TEST_F(XmlDocumentSave, FailedWriteLeavesThePreviousFileWhole) {
  TXmlDocument Doc("Root");
  pugi::xml_node Node = TXmlDocument::NodeFindOrCreate(Doc.Root(), "Axis1");
  // A 4096-byte attribute makes the saved text larger than the 1024-byte limit below.
  TXmlDocument::SetAttribute(Node, "Big", std::string(4096, 'x'));
  const std::string Target = Path("c.xml");
  const std::string Previous = "<Root><Axis1 Kept=\"1\"/></Root>";
  WriteBytes(Target, Previous);

  // A file-size limit makes the write fail part-way, as a full disk would.
  bool Threw = false;
  {
    // The limit lives only in this block, so it is lifted before the checks and ReadBytes run.
    const TFileSizeLimit Limit(1024);
    try {
      Doc.SaveToFile(Target);
    } catch (const ESaveError&) {
      Threw = true;
    }
  }

  EXPECT_TRUE(Threw);
  // The target still holds its previous bytes, so the save does not write into the target before
  // the new text is complete.
  EXPECT_EQ(ReadBytes(Target), Previous);
  // Hidden files are listed too, so a temporary file named with a leading dot would also show
  // here.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"c.xml"});  // no leftovers
}

}  // namespace
