// Configuration objects, the axis record and the machine configuration file.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <locale>

#include <gtest/gtest.h>

#include "LoadCheck.h"
#include "TestFiles.h"
#include "uMechConfig.h"

namespace {

// The ending every load-failure notice must carry; the failure tests compare the tail of each
// message with it.
constexpr std::string_view kSuffix = ", 读取参数失败，使用默认参数初始化";

// Each test gets its own temporary folder, deleted with the fixture, and one FMessages list that
// every configuration made by NewConfig appends to in the order notices arrive.
class MechConfigTest : public ::testing::Test {
 protected:
  // Every path a test uses lies inside the fixture's temporary folder.
  std::string Path(const std::string& AName) const {
    return FDir.filePath(QString::fromStdString(AName)).toStdString();
  }

  // A machine configuration bound to AName in the test folder, its notices collected in FMessages.
  std::unique_ptr<TQRX5060MechConfig> NewConfig(const std::string& AName = "config.xml") {
    // The name is only bound: nothing is read or created until a load or a save.
    auto Config = std::make_unique<TQRX5060MechConfig>(Path(AName));
    // The handler captures the fixture, so notices from several configurations in one test share
    // FMessages; tests that loop either make one configuration per case or clear the list first.
    Config->SetMessageHandler([this](const std::string& AMsg) { FMessages.push_back(AMsg); });
    return Config;
  }

  // A file in the test folder holding ABytes; returns its path.
  std::string File(const std::string& AName, std::string_view ABytes) const {
    // Overwrites any earlier file of the same name, which lets table tests reuse one file name
    // case after case.
    WriteBytes(Path(AName), ABytes);
    return Path(AName);
  }

  // Compared exactly, so a stored -1 for 1 or an unrounded double counts as a difference from the
  // defaults.
  static std::string AllDefaultsDifference(const TQRX5060MechConfig& AConfig) {
    const TQRX5060MechConfig Fresh("");
    return DescribeRecordsDifference(AConfig, Fresh, TCompareMode::cmExact);
  }

  // A copy of a sample file in the test folder (a load binds the file, a save would overwrite it).
  std::string Sample(const std::string& AName) const { return File(AName, ReadBytes(DataFile(AName))); }

  // Removed when the fixture is destroyed, so no file survives from one test into the next.
  QTemporaryDir FDir;
  std::vector<std::string> FMessages;
};

// ---- the file written from defaults ------------------------------------------------------------

TEST_F(MechConfigTest, StartingWithoutAFileAndSavingWritesTheSevenLineDefaultFile) {
  auto Config = NewConfig();
  // The bound file does not exist at this point, so the load neither changes the values nor sends
  // a notice.
  Config->LoadConfig();  // no file yet: silently nothing
  EXPECT_TRUE(FMessages.empty());
  Config->SaveConfig();
  // Default.xml is the expected save of an untouched configuration byte for byte, line endings and
  // indentation included.
  EXPECT_EQ(ReadBytes(Path("config.xml")), ReadBytes(DataFile("Default.xml")));
}

TEST_F(MechConfigTest, PulseAttributesWrittenBeforeTheFirstSaveComeFirstInTheElement) {
  auto Config = NewConfig();
  const pugi::xml_node Node = Config->Axis(1)->XmlNode();
  // Writes straight into the document node without going through a property. Such attributes
  // appear before the properties the first save adds.
  TXmlDocument::WriteFloat(Node, "MM", 10);
  TXmlDocument::WriteFloat(Node, "Pulse", 10000);
  Config->SaveConfig();
  const std::string Text = ReadBytes(Path("config.xml"));
  EXPECT_NE(Text.find("\t<Axis1 MM=\"10\" Pulse=\"10000\" GantryDualDrive=\"0\" TransMech=\"1\" "),
            std::string::npos);
  // Axis2 received no direct attribute, so its element begins with the first property the save
  // writes.
  EXPECT_NE(Text.find("\t<Axis2 GantryDualDrive=\"0\" "), std::string::npos);
}

TEST_F(MechConfigTest, DefaultRecordComesBackExceptRoundedSpeedsAndReducerHeldAsOne) {
  auto Config = NewConfig();
  ASSERT_TRUE(Config->LoadFromFile(Sample("Default.xml")));
  TAxisMechConfig& Axis = *Config->Axis(1);
  // The file holds the speeds rounded to six decimals, so the exact doubles read back differ from
  // the unrounded default constants.
  EXPECT_EQ(Axis.MotorRatedSpeed, 157.079633);
  EXPECT_EQ(Axis.MotorMaxSpeed, 314.159265);
  EXPECT_EQ(Axis.ReducerEn, 1);
  // Putting back the unrounded constants, and -1 for ReducerEn, should make the record equal to a
  // fresh one. Any other difference would be a real change in Default.xml.
  Axis.MotorRatedSpeed = TAxisMechConfig::kDefaultRatedSpeed;
  Axis.MotorMaxSpeed = TAxisMechConfig::kDefaultMaxSpeed;
  Axis.ReducerEn = -1;
  EXPECT_EQ(DescribeDifference(Axis, TAxisMechConfig(nullptr, "Axis1"), TCompareMode::cmExact), "");
}

// ---- reading ------------------------------------------------------------------------------------

TEST_F(MechConfigTest, FileWrittenByTheSystemIsReadCompletelyAndWrittenBackByteForByte) {
  // The source bytes are kept unchanged for the byte-for-byte comparison after the save.
  const std::string Source = ReadBytes(DataFile("FourAxes.xml"));
  auto Config = NewConfig();
  ASSERT_TRUE(Config->LoadFromFile(File("four.xml", Source)));
  const TAxisMechConfig& X = *Config->Axis(1);
  const TAxisMechConfig& Y = *Config->Axis(2);
  const TAxisMechConfig& B = *Config->Axis(5);
  EXPECT_EQ(X.MotorType, 1);
  EXPECT_EQ(X.LoadMass, 120.5);
  EXPECT_EQ(X.FeedbackUmPerPulse, 2.5);
  EXPECT_EQ(Y.GantryDualDrive, 1);
  EXPECT_EQ(Y.TransMech, 0);
  EXPECT_EQ(Y.ScrewClass, 1);
  EXPECT_EQ(B.TransMech, 3);
  EXPECT_TRUE(B.KnowRotInertia);
  EXPECT_EQ(B.RotInertia, 0.35);
  // Pulse is no property of the record; it is read from the node, with 10000 as the fallback if it
  // is absent.
  EXPECT_EQ(TXmlDocument::ReadFloat(Config->Axis(5)->XmlNode(), "Pulse", 10000), 131072);
  Config->SaveConfig();
  // Config was bound to four.xml by the load, so SaveConfig rewrites that copy, never the sample.
  EXPECT_EQ(ReadBytes(Path("four.xml")), Source);
}

TEST_F(MechConfigTest, PartialFileOverridesOnlyWhatItHoldsAndSavingCompletesIt) {
  auto Config = NewConfig();
  ASSERT_TRUE(Config->LoadFromFile(Sample("OnlyAxis2.xml")));
  EXPECT_EQ(Config->Axis(2)->LoadMass, 55);
  // With LoadMass set back to its default, a clean comparison proves that LoadMass was the only
  // value the file held.
  Config->Axis(2)->LoadMass = 40;
  EXPECT_EQ(AllDefaultsDifference(*Config), "");
  // Reading created no element; saving appends the missing ones after the existing Axis2.
  EXPECT_FALSE(TXmlDocument::FindNode(Config->XmlNode(), "Axis1"));
  Config->Axis(2)->LoadMass = 55;
  Config->SaveToFile(Path("saved.xml"));
  std::vector<std::string> Names;
  for (const pugi::xml_node Node : Config->XmlNode().children()) Names.emplace_back(Node.name());
  // The existing Axis2 keeps first place, and the missing records follow in record order 1, 3 and
  // B.
  EXPECT_EQ(Names, (std::vector<std::string>{"Axis2", "Axis1", "Axis3", "AxisB"}));
  const pugi::xml_node Axis2 = Config->Axis(2)->XmlNode();
  EXPECT_STREQ(Axis2.first_attribute().name(), "LoadMass");  // kept its place
  // The count of 38 includes LoadMass, so the attribute that came from the file was not written a
  // second time.
  EXPECT_EQ(std::distance(Axis2.attributes_begin(), Axis2.attributes_end()), 38);
}

TEST_F(MechConfigTest, ValuesMissingFromALaterFileTakeTheirDefaultsNotThePreviousDocuments) {
  auto Config = NewConfig();
  // The first document sets values the second one lacks, or holds unreadably.
  ASSERT_TRUE(Config->LoadFromFile(
      File("first.xml",
           "<VardokConfiguration><Axis1 LoadMass=\"99\"/>"
           "<Axis2 MotorType=\"4\" PitchCircleDiameter=\"0\" Range=\"7\"/></VardokConfiguration>")));
  // Guards the premise: the first load did take a non-default value that the second file lacks.
  ASSERT_EQ(Config->Axis(2)->PitchCircleDiameter, 0);
  ASSERT_TRUE(Config->LoadFromFile(
      File("second.xml", "<VardokConfiguration><Axis2 LoadMass=\"55\" Range=\"x\"/></VardokConfiguration>")));
  EXPECT_EQ(Config->Axis(2)->LoadMass, 55);
  // Restoring LoadMass to its default leaves the comparison sensitive only to values that should
  // have been reset.
  Config->Axis(2)->LoadMass = 40;
  // Everything else, the unreadable Range included, is as a fresh configuration has it.
  EXPECT_EQ(AllDefaultsDifference(*Config), "");
}

TEST_F(MechConfigTest, NamesInOtherLetterCaseAreReadAndUnknownContentAndRootNameAreKept) {
  auto Config = NewConfig();
  ASSERT_TRUE(Config->LoadFromFile(Sample("Annotated.xml")));
  EXPECT_EQ(Config->Axis(1)->TransMech, 0);
  EXPECT_EQ(Config->Axis(1)->LoadMass, 75.25);
  EXPECT_FALSE(Config->Axis(2)->RotMassKnown);
  EXPECT_EQ(TXmlDocument::ReadFloat(Config->Axis(2)->XmlNode(), "mm", 10), 5);

  Config->SaveConfig();
  // A separate document loaded from the saved file, so the checks see what was written and not the
  // configuration's in-memory tree.
  TXmlDocument Saved("unused");
  Saved.LoadFromFile(Path("Annotated.xml"));
  const pugi::xml_node Root = Saved.Root();
  EXPECT_STREQ(Root.name(), "MachineSetup");
  EXPECT_STREQ(Root.attribute("Site").value(), "Line 3");
  // The element keeps its spelling, its attributes theirs, and none is added twice.
  const pugi::xml_node Axis1 = Root.child("axis1");
  ASSERT_TRUE(Axis1);
  EXPECT_FALSE(Root.child("Axis1"));
  EXPECT_STREQ(Axis1.first_attribute().name(), "transmech");
  EXPECT_STREQ(Axis1.attribute("LOADMASS").value(), "75.25");
  EXPECT_FALSE(Axis1.attribute("TransMech"));
  EXPECT_FALSE(Axis1.attribute("LoadMass"));
  // 38 record attributes plus the two unknown ones, Operator and Note; the lowercase spellings
  // replaced, rather than joined, the standard names.
  EXPECT_EQ(std::distance(Axis1.attributes_begin(), Axis1.attributes_end()), 38 + 2);
  EXPECT_STREQ(Axis1.attribute("Operator").value(), "王工");
  EXPECT_STREQ(Axis1.attribute("Note").value(), "a & b < c");
  EXPECT_STREQ(Root.child("Axis3").attribute("Pulse").value(), "10000");
  EXPECT_STREQ(Root.child("Spindle").child("Bearing").text().get(), "SKF 7014");
  EXPECT_STREQ(Root.last_child().name(), "AxisB");  // the missing element, appended last
  const std::string Text = Saved.SaveToString();
  // rfind from position 0 tests for a prefix: the declaration comes first and the leading comment
  // stays right behind it.
  EXPECT_EQ(Text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n<!-- 现场调试", 0),
            0u);
  EXPECT_NE(Text.find("\t<?editor revision=\"7\"?>\r\n"), std::string::npos);
  EXPECT_NE(Text.find("\t<!-- spare axis, not used -->\r\n"), std::string::npos);
}

TEST_F(MechConfigTest, UnreadableValuesTakeTheDefaultAndAreListedReadableOnesAreTaken) {
  struct TCase {
    const char* Attribute;
    const char* Text;
    const char* Expected;  // the property afterwards, exact text
    const char* Used;      // the value listed as used instead; nullptr: the text was read, nothing listed
  };
  // Before the load: LoadMass 33, TransMech 7, GantryDualDrive 9, RotMassKnown false, KnowRotInertia
  // true. The load starts from the defaults (LoadMass 40, TransMech 1, GantryDualDrive 0,
  // RotMassKnown true), which an unreadable value keeps.
  const TCase Cases[] = {
      {"LoadMass", "1,5", "40", "40"},
      {"LoadMass", "12abc", "40", "40"},
      {"LoadMass", "nan", "40", "40"},
      {"LoadMass", "inf", "40", "40"},
      {"LoadMass", "-INF", "40", "40"},
      {"LoadMass", "1e999", "40", "40"},
      {"LoadMass", "0x1A", "40", "40"},
      {"LoadMass", "", "40", "40"},
      {"LoadMass", "+-1", "40", "40"},
      {"loadmass", "x", "40", "40"},  // listed as the file spells it
      {"LoadMass", " 12", "12", nullptr},
      {"LoadMass", "55 ", "55", nullptr},
      {"LoadMass", "+0.01", "0.01", nullptr},
      {"LoadMass", " 1.2\t", "1.2", nullptr},
      {"LoadMass", "1e2", "100", nullptr},
      {"LoadMass", ".5", "0.5", nullptr},
      {"LoadMass", "-0.25", "-0.25", nullptr},
      {"LoadMass", "1.25E-3", "0.00125", nullptr},
      {"loadmass", "2.5", "2.5", nullptr},
      {"TransMech", "1.5", "1", "1"},
      {"TransMech", "abc", "1", "1"},
      {"TransMech", "99999999999", "1", "1"},
      {"TransMech", "2147483648", "1", "1"},
      {"TransMech", "-2147483649", "1", "1"},
      {"TransMech", "0x10", "1", "1"},
      {"TransMech", "1e1", "1", "1"},
      {"TransMech", "-3", "-3", nullptr},
      {"TransMech", "2147483647", "2147483647", nullptr},
      {"TransMech", "+2", "2", nullptr},
      {"TransMech", " 3 ", "3", nullptr},
      {"GantryDualDrive", "x", "0", "0"},
      {"GantryDualDrive", "5", "5", nullptr},
      {"GantryDualDrive", "-1", "-1", nullptr},
      {"GantryDualDrive", "+0", "0", nullptr},
      {"RotMassKnown", "yes", "true", "1"},
      {"RotMassKnown", "", "true", "1"},
      {"RotMassKnown", "1", "true", nullptr},
      {"RotMassKnown", " +1 ", "true", nullptr},
      {"KnowRotInertia", "0", "false", nullptr},
  };
  // A new configuration per case, with every tested value moved off its default first, shows
  // whether the load reset it or kept the value from before.
  for (const auto& Case : Cases) {
    auto Config = NewConfig();
    TAxisMechConfig& Axis = *Config->Axis(1);
    Axis.LoadMass = 33;
    Axis.TransMech = 7;
    Axis.GantryDualDrive = 9;
    Axis.RotMassKnown = false;
    Axis.KnowRotInertia = true;
    // The case file is built through TXmlDocument, so the attribute text reaches the file escaped
    // by the writer rather than by hand.
    TXmlDocument Source("R");
    TXmlDocument::SetAttribute(TXmlDocument::NodeFindOrCreate(Source.Root(), "Axis1"), Case.Attribute,
                               Case.Text);
    const std::string Text = Source.SaveToString();
    EXPECT_TRUE(Config->LoadFromFile(File("case.xml", Text))) << Text;
    // The lowercase spelling is looked up under the property's real name, while the unread list
    // keeps the spelling from the file.
    const std::string_view Property =
        TXmlDocument::SameText(Case.Attribute, "loadmass") ? "LoadMass" : std::string_view(Case.Attribute);
    EXPECT_EQ(PropertyValueText(Axis, Property, TCompareMode::cmExact), Case.Expected) << Text;
    // Used is null for readable texts: the list must then be empty, and a readable text must never
    // appear in it.
    const TUnreadValues Listed = Case.Used == nullptr
                                     ? TUnreadValues{}
                                     : TUnreadValues{{"Axis1", Case.Attribute, Case.Text, Case.Used}};
    EXPECT_EQ(Config->UnreadValues(), Listed) << Text;
  }
  // Tolerant reading: across every case, neither readable nor unreadable text sends any notice.
  EXPECT_TRUE(FMessages.empty());
}

TEST_F(MechConfigTest, UnreadValuesListTheLastLoadAndWhatOtherReadersAdd) {
  auto Config = NewConfig();
  const std::string Unreadable =
      File("unreadable.xml",
           "<VardokConfiguration>\r\n"
           "<Axis1 LoadMass=\"1,5\" TransMech=\"2147483648\" MM=\"ten\" Pulse=\"+2000 \"/>\r\n"
           "<Axis2 Range=\"nan\" LoadMass=\"55 \"/>\r\n"
           "<AxisB RotMass=\"0x1A\" Operator=\"x\"/>\r\n"
           "</VardokConfiguration>\r\n");
  ASSERT_TRUE(Config->LoadFromFile(Unreadable));
  EXPECT_TRUE(FMessages.empty());  // tolerant: the window says nothing
  EXPECT_EQ(Config->Axis(2)->LoadMass, 55);
  // The panel's own attributes go to the same list.
  const pugi::xml_node Axis1 = Config->Axis(1)->XmlNode();
  // Showing the panel twice would read MM twice, yet it must be listed only once.
  for (int Shown = 0; Shown < 2; ++Shown) {  // a record shown twice is listed once
    EXPECT_EQ(TXmlDocument::ReadFloat(Axis1, "MM", 10, &Config->UnreadValues()), 10);
    // "+2000 " is readable, leading sign and trailing space included, so Pulse is read and never
    // listed.
    EXPECT_EQ(TXmlDocument::ReadFloat(Axis1, "Pulse", 10000, &Config->UnreadValues()), 2000);
  }
  // Entries from the load come in the order the properties are read, not in attribute order in the
  // file. The panel's MM entry follows them. AxisB's Operator is not listed because no reader
  // takes it.
  const TUnreadValues Expected = {
      {"Axis1", "TransMech", "2147483648", "1"},
      {"Axis1", "LoadMass", "1,5", "40"},
      {"Axis2", "Range", "nan", "3"},
      {"AxisB", "RotMass", "0x1A", "90"},
      {"Axis1", "MM", "ten", "10"},
  };
  EXPECT_EQ(Config->UnreadValues(), Expected);

  // For a property, the value listed as used is what a save writes over the text ("MM" is no
  // property: the save leaves it to its reader). The save keeps the list.
  Config->SaveConfig();
  TXmlDocument Saved("unused");
  Saved.LoadFromFile(Unreadable);
  for (const TUnreadValue& Entry : Expected) {
    const pugi::xml_node Element = TXmlDocument::FindNode(Saved.Root(), Entry.Element);
    const std::string Written = TXmlDocument::AttributeByName(Element, Entry.Attribute);
    // MM keeps its unreadable text because only its own reader would replace it; every property
    // gets the listed used value.
    EXPECT_EQ(Written, Entry.Attribute == "MM" ? Entry.Text : Entry.UsedText)
        << Entry.Element << '.' << Entry.Attribute;
  }
  EXPECT_EQ(Config->UnreadValues(), Expected);

  // A missing file changes nothing; a file read completely empties the list, so does a failed load.
  EXPECT_FALSE(Config->LoadFromFile(Path("none.xml")));
  EXPECT_EQ(Config->UnreadValues(), Expected);
  ASSERT_TRUE(Config->LoadFromFile(Sample("FourAxes.xml")));
  EXPECT_EQ(Config->UnreadValues(), TUnreadValues{});
  ASSERT_TRUE(Config->LoadFromFile(File("again.xml", "<R><Axis3 LoadMass=\"x\"/></R>")));
  EXPECT_EQ(Config->UnreadValues().size(), 1u);
  // Fails on RotMassKnown="2". The list empties even though LoadMass="x" came first, and only this
  // failure adds a notice.
  EXPECT_FALSE(Config->LoadFromFile(File("bad.xml", "<R><Axis1 LoadMass=\"x\" RotMassKnown=\"2\"/></R>")));
  EXPECT_EQ(Config->UnreadValues(), TUnreadValues{});
  EXPECT_EQ(FMessages.size(), 1u);
}

TEST_F(MechConfigTest, DoublesAreWrittenFixedWithAtMostSixDecimals) {
  // Six decimals, rounded. Trailing zeros are dropped, and a value that rounds to zero prints "0"
  // with no minus sign, as -0.0000004 shows. 1e20 is printed in full, without an exponent.
  const std::pair<double, const char*> Cases[] = {
      {0.0000004, "0"},
      {-0.0000004, "0"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {7900, "7900"},
      {0.05, "0.05"},
      {0.000156, "0.000156"},
      {0.0000015, "0.000002"},
      {0.1 + 0.2, "0.3"},
      {1234.56789049, "1234.56789"},
      {1e20, "100000000000000000000"},
      {TAxisMechConfig::kDefaultRatedSpeed, "157.079633"},
      {TAxisMechConfig::kDefaultMaxSpeed, "314.159265"},
  };
  for (const auto& [Value, Text] : Cases) {
    auto Config = NewConfig();
    // StopR serves only as a double property to carry each value into the save.
    Config->Axis(3)->StopR = Value;
    Config->SaveConfig();
    // The save writes into the configuration's own document, so the node holds the text that went
    // to the file.
    EXPECT_STREQ(Config->Axis(3)->XmlNode().attribute("StopR").value(), Text) << Value;
  }
}

TEST_F(MechConfigTest, ThirtyTwoBitBooleansAreWrittenAsOneAndReadAsHeld) {
  auto Config = NewConfig();
  ASSERT_TRUE(Config->LoadFromFile(File("b.xml", "<R><Axis2 GantryDualDrive=\"5\" ReducerEn=\"0\"/></R>")));
  EXPECT_EQ(Config->Axis(2)->GantryDualDrive, 5);
  EXPECT_EQ(Config->Axis(2)->ReducerEn, 0);
  // -1 is the value the panel stores for true; the save must still write "1".
  Config->Axis(1)->GantryDualDrive = -1;  // as the panel stores it
  Config->SaveConfig();
  EXPECT_STREQ(Config->Axis(1)->XmlNode().attribute("GantryDualDrive").value(), "1");
  EXPECT_STREQ(Config->Axis(2)->XmlNode().attribute("GantryDualDrive").value(), "1");
  EXPECT_STREQ(Config->Axis(2)->XmlNode().attribute("ReducerEn").value(), "0");
  // The load had bound Config to b.xml, so SaveConfig rewrote that file, and the -1 comes back as
  // 1.
  auto Reloaded = NewConfig("other.xml");
  ASSERT_TRUE(Reloaded->LoadFromFile(Path("b.xml")));
  EXPECT_EQ(Reloaded->Axis(1)->GantryDualDrive, 1);
}

// ---- failed loads -------------------------------------------------------------------------------

TEST_F(MechConfigTest, OneByteBooleanOutsideZeroAndOneFailsTheWholeLoad) {
  auto Config = NewConfig();
  // A value changed before the load must also return to its default when the load fails.
  Config->Axis(3)->LoadMass = 12;
  const std::string Bad = File("bad.xml",
                               "<VardokConfiguration><Axis1 LoadMass=\"55\"/>"
                               "<AxisB IsCircularPipe=\"2\"/><Axis2 LoadMass=\"66\"/></VardokConfiguration>");
  EXPECT_FALSE(Config->LoadFromFile(Bad));
  // The notice names the file, the element, the attribute and its text.
  EXPECT_EQ(FMessages, std::vector<std::string>{"文件“" + Bad + "”中 AxisB 的属性 IsCircularPipe=\"2\" " +
                                                "超出范围（应为 0 或 1）" + std::string(kSuffix)});
  // Axis1's LoadMass of 55, read before AxisB failed, is dropped as well: a failed load keeps
  // nothing from the file.
  EXPECT_EQ(AllDefaultsDifference(*Config), "");  // also the value read before the fault
  EXPECT_EQ(Config->ConfigFilename(), Bad);       // the fault came while reading: the file stays bound
  // The document was cleared with the records: the next save writes the default file.
  Config->SaveConfig();
  EXPECT_EQ(ReadBytes(Bad), ReadBytes(DataFile("Default.xml")));
}

TEST_F(MechConfigTest, UnreadableFilesGiveOneNoticeAndTheDefaults) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    // false: the fault lies in the content, so the old binding to config.xml stays; true: no root
    // element, and the file is bound; nullopt: not checked.
    std::optional<bool> BindsFile;  // a fault of the content: the binding stays; no root: the file binds
  };
  const TCase Cases[] = {
      {"mismatched tags", "<VardokConfiguration><Axis1></VardokConfiguration>", false},
      {"unclosed attribute", "<VardokConfiguration><Axis1 LoadMass=\"5/></VardokConfiguration>", false},
      {"empty file", "", true},
      {"declaration and comment only", "<?xml version=\"1.0\"?>\r\n<!-- nothing -->\r\n", true},
      {"random bytes", std::string("\x13\x37\x80\x01garbage<<\0>>\xC3", 18), std::nullopt},
      {"unknown encoding", "<?xml version=\"1.0\" encoding=\"GB9999\"?><VardokConfiguration/>", false},
      {"bytes invalid in the declared encoding",
       "<?xml version=\"1.0\" encoding=\"GB2312\"?><VardokConfiguration><Axis1 Operator=\"\xFF\xFF\"/>"
       "</VardokConfiguration>",
       false},
      {"bytes invalid in UTF-8", "<VardokConfiguration><Axis1 Operator=\"\xCD\xF5\"/></VardokConfiguration>",
       false},
  };
  for (const auto& Case : Cases) {
    // Cleared per case because the fixture collects notices from every configuration made in this
    // loop.
    FMessages.clear();
    auto Config = NewConfig();
    Config->Axis(1)->LoadMass = 77;
    const std::string Bad = File("bad.xml", Case.Bytes);
    EXPECT_FALSE(Config->LoadFromFile(Bad)) << Case.Name;
    ASSERT_EQ(FMessages.size(), 1u) << Case.Name;
    const std::string& Msg = FMessages.front();
    // The message must carry a description before the suffix, not just the suffix.
    EXPECT_GT(Msg.size(), kSuffix.size()) << Case.Name;  // a description comes first
    EXPECT_EQ(Msg.substr(Msg.size() - kSuffix.size()), kSuffix) << Case.Name;
    EXPECT_EQ(AllDefaultsDifference(*Config), "") << Case.Name;
    if (Case.BindsFile.has_value()) {
      EXPECT_EQ(Config->ConfigFilename(), *Case.BindsFile ? Bad : Path("config.xml")) << Case.Name;
    }
  }
}

TEST_F(MechConfigTest, DeviceInsteadOfAFileIsRefusedWithANotice) {
  if (!QFile::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero here";
  auto Config = NewConfig();
  // Must be refused before reading; reading would never end.
  EXPECT_FALSE(Config->LoadFromFile("/dev/zero"));  // endless bytes: must not be read
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages.front(), "“/dev/zero”不是普通文件" + std::string(kSuffix));
}

TEST_F(MechConfigTest, MissingFileChangesNothingAndSaysNothing) {
  auto Config = NewConfig();
  Config->Axis(1)->LoadMass = 77;
  ASSERT_TRUE(QDir(FDir.path()).mkdir("folder.xml"));
  // A missing file, a folder and an empty name all count as missing: each load returns false,
  // sends no notice and changes nothing.
  for (const std::string& Name : {Path("none.xml"), Path("folder.xml"), std::string()}) {
    EXPECT_FALSE(Config->LoadFromFile(Name)) << Name;
  }
  EXPECT_TRUE(FMessages.empty());
  EXPECT_EQ(Config->ConfigFilename(), Path("config.xml"));
  EXPECT_EQ(Config->Axis(1)->LoadMass, 77);
}

// ---- saving -------------------------------------------------------------------------------------

TEST_F(MechConfigTest, SaveToFileBindsTheNewFileForTheNextSaveConfig) {
  auto Config = NewConfig("first.xml");
  // The save binds the new file; first.xml was only bound and is never created.
  Config->SaveToFile(Path("second.xml"));
  EXPECT_EQ(Config->ConfigFilename(), Path("second.xml"));
  Config->Axis(2)->LoadMass = 321;
  Config->SaveConfig();
  EXPECT_NE(ReadBytes(Path("second.xml")).find("LoadMass=\"321\""), std::string::npos);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("first.xml"))));
}

TEST_F(MechConfigTest, FailedSaveReachesTheCallerAndLeavesThePreviousFileWhole) {
  auto Config = NewConfig();
  Config->SaveConfig();
  const std::string Previous = ReadBytes(Path("config.xml"));

  // Into a missing folder: a Chinese description naming the file; the configuration stays bound to the
  // file it had, so the next save does not aim at a file that was never written.
  const std::string Unreachable = Path("missing/config.xml");
  try {
    // Reaching the next line means no exception was thrown, which the test treats as a failure.
    Config->SaveToFile(Unreachable);
    FAIL() << "save into a missing folder succeeded";
  } catch (const ESaveError& E) {
    EXPECT_NE(std::string(E.what()).find("无法保存文件“" + Unreachable + "”"), std::string::npos) << E.what();
  }
  // The failed save must not rebind, or the next SaveConfig would aim at a file that was never
  // written.
  EXPECT_EQ(Config->ConfigFilename(), Path("config.xml"));

  // A write that stops part-way (file-size limit, as on a full disk) keeps the previous file.
  Config->Axis(1)->LoadMass = 1234;
  bool Threw = false;
  {
    // The limit lives only in this block, so the file is read back after it is gone.
    const TFileSizeLimit Limit(1000);
    try {
      Config->SaveToFile(Path("config.xml"));
    } catch (const ESaveError&) {
      Threw = true;
    }
  }
  EXPECT_TRUE(Threw);
  // The interrupted write must leave config.xml holding exactly the bytes of the earlier good
  // save.
  EXPECT_EQ(ReadBytes(Path("config.xml")), Previous);
}

TEST_F(MechConfigTest, ANumberThatIsNotFiniteFailsTheSaveBeforeTheFileIsTouched) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct TCase {
    int Axis;
    double TAxisMechConfig::*Member;
    double Value;
    const char* Element;
    const char* Attribute;
    const char* ValueText;
  };
  // Each case gives the expected element and attribute names and the text with which the message
  // spells the value.
  const TCase Cases[] = {
      {5, &TAxisMechConfig::PipeInnerDiameter, -kInf, "AxisB", "PipeInnerDiameter", "-INF"},
      {5, &TAxisMechConfig::LoadMass, std::numeric_limits<double>::quiet_NaN(), "AxisB", "LoadMass", "NAN"},
      {1, &TAxisMechConfig::Range, kInf, "Axis1", "Range", "INF"},
  };
  for (const TCase& Case : Cases) {
    auto Config = NewConfig();
    Config->SaveConfig();
    const std::string Previous = ReadBytes(Path("config.xml"));
    Config->Axis(Case.Axis)->*Case.Member = Case.Value;
    // Both the bound file and a new target fail the same way, with the target's name in the
    // message.
    for (const std::string& Target : {Path("config.xml"), Path("other.xml")}) {
      try {
        Config->SaveToFile(Target);
        ADD_FAILURE() << Case.Attribute << ": the save succeeded";
      } catch (const ESaveError& E) {
        const std::string What = E.what();
        EXPECT_EQ(What, "无法保存文件“" + Target + "”：" + Case.Element + " 的属性 " + Case.Attribute +
                            " 的值 " + Case.ValueText + " 不是有限的数，无法写入");
      }
    }
    EXPECT_EQ(ReadBytes(Path("config.xml")), Previous) << Case.Attribute;
    // The check runs before any file is opened: the bound file keeps its old bytes, the new target
    // is never created, and the binding stays.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("other.xml")))) << Case.Attribute;
    EXPECT_EQ(Config->ConfigFilename(), Path("config.xml")) << Case.Attribute;
    // A finite value saves again, and the file reads back.
    Config->Axis(Case.Axis)->*Case.Member = 2.5;
    Config->SaveConfig();
    auto Reloaded = NewConfig("reloaded.xml");
    ASSERT_TRUE(Reloaded->LoadFromFile(Path("config.xml"))) << Case.Attribute;
    EXPECT_EQ(Reloaded->Axis(Case.Axis)->*Case.Member, 2.5) << Case.Attribute;
  }
}

TEST_F(MechConfigTest, SaveOnCloseSavesWhenTheConfigurationIsDestroyed) {
  // The temporary is destroyed at the end of this statement; with save on close off, no file
  // appears.
  NewConfig("kept.xml")->SetSaveOnClose(false);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("kept.xml"))));
  {
    auto Config = NewConfig("saved.xml");
    // Save on close is off unless it is turned on.
    EXPECT_FALSE(Config->SaveOnClose());
    Config->SetSaveOnClose(true);
    Config->Axis(5)->RotMass = 120;
  }
  // The destructor saved the changed RotMass to the bound file.
  EXPECT_NE(ReadBytes(Path("saved.xml")).find("RotMass=\"120\""), std::string::npos);
  // A failing save on close does not escape the destructor.
  auto Config = NewConfig("missing/x.xml");
  Config->SetSaveOnClose(true);
  EXPECT_NO_THROW(Config.reset());
}

TEST_F(MechConfigTest, SavedFilesAreWellFormedUtf8ForXmllint) {
  if (XmllintProgram().isEmpty()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  auto Config = NewConfig("default.xml");
  Config->SaveConfig();
  auto Annotated = NewConfig();
  ASSERT_TRUE(Annotated->LoadFromFile(Sample("Annotated.xml")));
  // Quotes, ampersand, angle brackets, tab and newline all have to be escaped for xmllint to
  // accept the file.
  TXmlDocument::SetAttribute(Annotated->Axis(5)->XmlNode(), "Note", "卡盘 \"A\" & <B>\t\n");
  Annotated->SaveConfig();
  for (const std::string& Saved : {Path("default.xml"), Path("Annotated.xml")}) {
    const std::string Bytes = ReadBytes(Saved);
    // rfind at 0 requires the declaration as the very first bytes, so no byte-order mark comes
    // before it.
    EXPECT_EQ(Bytes.rfind("<?xml", 0), 0u) << Saved;  // no byte-order mark
    EXPECT_EQ(XmllintComplaint(Saved), "") << Saved;
  }
}

TEST_F(MechConfigTest, FileInGb2312IsReadAndSavedAsWellFormedUtf8) {
  auto Config = NewConfig();
  ASSERT_TRUE(Config->LoadFromFile(Sample("Gb2312.xml")));
  EXPECT_TRUE(FMessages.empty());
  EXPECT_EQ(Config->Axis(1)->LoadMass, 66.5);
  EXPECT_EQ(Config->Axis(2)->GantryDualDrive, 1);
  EXPECT_EQ(TXmlDocument::ReadFloat(Config->Axis(2)->XmlNode(), "Pulse", 10000), 2000);
  Config->SaveConfig();

  const std::string Saved = ReadBytes(Path("Gb2312.xml"));
  // The declaration now says utf-8, the comment and the Chinese values are converted, and
  // attribute order is kept.
  EXPECT_EQ(Saved.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                        "<!-- 现场调试：龙门双驱，Y 轴丝杠 -->\r\n"
                        "<VardokConfiguration>\r\n"
                        "\t<Axis1 LoadMass=\"66.5\" TransMech=\"1\" Operator=\"王工\" GantryDualDrive=\"0\" ",
                        0),
            0u)
      << Saved;
  EXPECT_NE(Saved.find(" Note=\"丝杠 精密级\" "), std::string::npos) << Saved;
  auto Reloaded = NewConfig("other.xml");
  ASSERT_TRUE(Reloaded->LoadFromFile(Path("Gb2312.xml")));
  // Compared as written, because the reloaded values passed through the six-decimal, 1-or-0 save.
  EXPECT_EQ(DescribeRecordsDifference(*Reloaded, *Config, TCompareMode::cmAsWritten), "");
  if (XmllintProgram().isEmpty()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  EXPECT_EQ(XmllintComplaint(Path("Gb2312.xml")), "");
}

TEST_F(MechConfigTest, RepeatedAttributeIsReadFromItsFirstTextAndSavedOnce) {
  auto Config = NewConfig();
  const std::string Repeated = File("repeated.xml",
                                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<VardokConfiguration>\r\n"
                                    "\t<Axis1 LoadMass=\"55\" TransMech=\"0\" LoadMass=\"66\"/>\r\n"
                                    "\t<Axis2 LoadMass=\"x\" LoadMass=\"77\" MM=\"5\" MM=\"6\"/>\r\n"
                                    "</VardokConfiguration>\r\n");
  ASSERT_TRUE(Config->LoadFromFile(Repeated));
  EXPECT_EQ(Config->Axis(1)->LoadMass, 55);
  // Only the first occurrence counts, even when it is unreadable; the later "77" is ignored.
  EXPECT_EQ(Config->Axis(2)->LoadMass, 40);  // the first text is unreadable: the later one is not taken
  EXPECT_EQ(Config->UnreadValues(), (TUnreadValues{{"Axis2", "LoadMass", "x", "40"}}));
  EXPECT_EQ(TXmlDocument::ReadFloat(Config->Axis(2)->XmlNode(), "MM", 10), 5);
  Config->SaveConfig();

  const std::string Saved = ReadBytes(Repeated);
  for (const char* Attribute : {" LoadMass=\"", " MM=\""}) {
    std::size_t Count = 0;
    for (std::size_t Pos = Saved.find(Attribute); Pos != std::string::npos;
         Pos = Saved.find(Attribute, Pos + 1)) {
      ++Count;
    }
    // LoadMass is saved once in each of the four elements, the two appended records included; MM
    // appears once, only in Axis2.
    EXPECT_EQ(Count, std::string_view(Attribute) == " MM=\"" ? 1u : 4u) << Attribute;  // once per element
  }
  EXPECT_NE(Saved.find("\t<Axis1 LoadMass=\"55\" TransMech=\"0\" GantryDualDrive="), std::string::npos)
      << Saved;
  EXPECT_NE(Saved.find("\t<Axis2 LoadMass=\"40\" MM=\"5\" GantryDualDrive="), std::string::npos) << Saved;
  if (XmllintProgram().isEmpty()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  EXPECT_EQ(XmllintComplaint(Repeated), "");
}

// ---- the object tree ----------------------------------------------------------------------------

TEST_F(MechConfigTest, AxisGivesTheFourRecordsByIndex) {
  auto Config = NewConfig();
  const std::pair<int, const char*> Records[] = {{1, "Axis1"}, {2, "Axis2"}, {3, "Axis3"}, {5, "AxisB"}};
  for (const auto& [Index, Name] : Records) {
    ASSERT_NE(Config->Axis(Index), nullptr);
    EXPECT_EQ(Config->Axis(Index)->NodeName(), Name);
    EXPECT_EQ(Config->Axis(Index)->Parent(), Config.get());
  }
  // Index 4 lies inside the range but has no record; 0 and 6 are outside the range and throw.
  EXPECT_EQ(Config->Axis(4), nullptr);
  EXPECT_THROW(Config->Axis(0), std::out_of_range);
  EXPECT_THROW(Config->Axis(6), std::out_of_range);
  EXPECT_EQ(Config->SubConfigCount(), 4u);
}

TEST_F(MechConfigTest, SubConfigsAreFoundByExactNameAndOwnedWhenAdded) {
  auto Config = NewConfig();
  ASSERT_TRUE(Config->LoadFromFile(Sample("FourAxes.xml")));
  EXPECT_EQ(Config->FindSubConfig("Axis2"), Config->Axis(2));
  // Lookup is case-sensitive here, unlike the reading of attribute names.
  EXPECT_EQ(Config->FindSubConfig("axis2"), nullptr);
  EXPECT_EQ(Config->Axis(1)->FindSubConfig("Axis1"), nullptr);  // a record has no children

  // GetSubConfig: a loaded object the caller owns; AddSubConfig: registered, written on save.
  const std::unique_ptr<TAxisMechConfig> Copy = Config->GetSubConfig<TAxisMechConfig>("Axis2");
  EXPECT_EQ(Copy->LoadMass, 310);
  EXPECT_EQ(Config->SubConfigCount(), 4u);
  // Registered and owned by the configuration, so SubConfigCount grows, the record is found by
  // name, and the save writes it.
  TAxisMechConfig* Extra = Config->AddSubConfig<TAxisMechConfig>("Axis6");
  EXPECT_EQ(Config->SubConfigCount(), 5u);
  EXPECT_EQ(Config->FindSubConfig("Axis6"), Extra);
  Extra->LoadMass = 5;
  Config->SaveConfig();
  EXPECT_NE(ReadBytes(Config->ConfigFilename()).find("\t<Axis6 GantryDualDrive=\"0\""), std::string::npos);
}

TEST_F(MechConfigTest, FailedLoadReplacesTheRecords) {
  auto Config = NewConfig();
  Config->AddSubConfig<TAxisMechConfig>("Axis6");
  // KnowRotInertia="-1" fails the load because a one-byte boolean accepts only 0 and 1.
  EXPECT_FALSE(Config->LoadFromFile(File("bad.xml", "<R><Axis1 KnowRotInertia=\"-1\"/></R>")));
  // The failed load rebuilt the tree: the added Axis6 is gone and Axis1 is again the record behind
  // Axis(1).
  EXPECT_EQ(Config->SubConfigCount(), 4u);
  EXPECT_EQ(Config->FindSubConfig("Axis6"), nullptr);
  EXPECT_EQ(Config->FindSubConfig("Axis1"), Config->Axis(1));
}

TEST_F(MechConfigTest, AssignToCopiesEveryValueAndOnlyBetweenEqualClasses) {
  TAxisMechConfig Source(nullptr, "Axis1");
  Source.GantryDualDrive = -1;
  Source.TransMech = 0;
  Source.KnowRotInertia = true;
  Source.MotorRatedSpeed = 123.456789123;
  TAxisMechConfig Dest(nullptr, "Axis2");
  Source.AssignTo(Dest);
  // True crosses over as 1, so the -1 in the source arrives as 1, and ReducerEn's default -1
  // arrives as 1 too.
  EXPECT_EQ(Dest.GantryDualDrive, 1);  // booleans travel as 1 and 0
  EXPECT_EQ(Dest.ReducerEn, 1);
  // Setting both back to -1 leaves an exact comparison that checks every other value, the
  // 123.456789123 speed included.
  Dest.GantryDualDrive = Dest.ReducerEn = -1;
  EXPECT_EQ(DescribeDifference(Dest, Source, TCompareMode::cmExact), "");
  // AssignTo copies values only; the element name stays Axis2.
  EXPECT_EQ(Dest.NodeName(), "Axis2");

  auto From = NewConfig("a.xml");
  auto To = NewConfig("b.xml");
  From->Axis(5)->RotMass = 321;
  From->AssignTo(*To);
  EXPECT_EQ(To->Axis(5)->RotMass, 321);

  try {
    // Reaching the next line means no exception was thrown, which the test treats as a failure.
    Source.AssignTo(*To);
    FAIL() << "assigned a record to a machine configuration";
  } catch (const EConvertError& E) {
    EXPECT_STREQ(E.what(), "Cannot Assign a TAxisMechConfig to a TQRX5060MechConfig");
  }
}

// ---- locale -------------------------------------------------------------------------------------

// Numbers in the file never follow the user's locale: builds a German locale (decimal comma) for the C
// library and the C++ streams and checks the text forms under it.
TEST_F(MechConfigTest, NumberFormsIgnoreTheUserLocale) {
  const QString LocaleDir = FDir.filePath("locales");
  QDir().mkpath(LocaleDir);
  // The German locale is built into the test folder, and LOCPATH makes setlocale look there, so
  // the test needs no locale installed on the system.
  const int Built =
      QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", LocaleDir + "/de_DE.UTF-8"});
  setenv("LOCPATH", LocaleDir.toLocal8Bit().constData(), 1);
  const char* Set = Built == 0 ? std::setlocale(LC_ALL, "de_DE.UTF-8") : nullptr;
  if (Set == nullptr) {
    unsetenv("LOCPATH");
    GTEST_SKIP() << "no German locale could be built";
  }
  struct TCommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // A numpunct with a comma affects the C++ streams, while setlocale affects the C library; both
  // are replaced so that both number paths are tested.
  const std::locale OldGlobal = std::locale::global(std::locale(std::locale::classic(), new TCommaPoint));

  char Printed[16];
  // Printed under the German C locale, so "2,5" here shows the setting took effect.
  std::snprintf(Printed, sizeof Printed, "%.1f", 2.5);  // proves the locale is in effect
  auto Config = NewConfig();
  Config->Axis(1)->LoadMass = 2.5;
  TXmlDocument::WriteFloat(Config->Axis(1)->XmlNode(), "MM", 0.25);
  Config->SaveConfig();
  auto Reloaded = NewConfig("other.xml");
  const bool Loaded = Reloaded->LoadFromFile(Path("config.xml"));

  // Locales are restored before any assertion, so a failing ASSERT cannot leave later tests
  // running under the comma locale.
  std::setlocale(LC_ALL, "C");
  std::locale::global(OldGlobal);
  unsetenv("LOCPATH");

  ASSERT_STREQ(Printed, "2,5");
  const std::string Text = ReadBytes(Path("config.xml"));
  // A value written through WriteFloat appears as ".25", with a point and no leading zero.
  EXPECT_NE(Text.find("MM=\".25\""), std::string::npos);
  EXPECT_NE(Text.find("LoadMass=\"2.5\""), std::string::npos);
  EXPECT_NE(Text.find("MotorRatedSpeed=\"157.079633\""), std::string::npos);
  // Checked only after the locales are restored; the load itself ran under the comma locale.
  ASSERT_TRUE(Loaded);
  EXPECT_EQ(Reloaded->Axis(1)->LoadMass, 2.5);
  EXPECT_EQ(TXmlDocument::ReadFloat(Reloaded->Axis(1)->XmlNode(), "MM", 10), 0.25);
}

}  // namespace
