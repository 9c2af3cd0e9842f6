// Random mutations of the sample files fed to LoadFromFile: a short, deterministic run of what the
// libFuzzer target (fuzz/LoadFromFileFuzzer.cpp) does at length.
#include <QDir>
#include <QTemporaryDir>

#include <random>

#include <gtest/gtest.h>

#include "LoadCheck.h"
#include "TestFiles.h"

namespace {

constexpr int kMutantsPerSample = 150;
constexpr unsigned kSeed = 20240611;  // fixed: every run checks the same inputs

// Fragments that steer mutants towards the interesting corners of the reader.
const std::string_view kTokens[] = {
    "<",
    ">",
    "/>",
    "\"",
    "'",
    "=",
    "&",
    "&amp;",
    "&#0;",
    "&#x110000;",
    "&#13;",
    "<!--",
    "-->",
    "<![CDATA[",
    "]]>",
    "<?",
    "?>",
    "<!DOCTYPE r>",
    "2",
    "-1",
    "nan",
    "inf",
    "1e999",
    ",",
    ".",
    "\xEF\xBB\xBF",
    std::string_view("\0", 1),
    "\r",
    "\n",
    "\t",
    "\xFF\xFE",
    "<Axis1 RotMassKnown=\"2\"/>",
    "<axisb/>",
    "<Axis1>",
    "</Axis1>",
    " transmech=\"0\"",
};

std::string Mutate(std::string AText, std::mt19937& ARng) {
  auto Pick = [&ARng](std::size_t AMax) { return std::uniform_int_distribution<std::size_t>(0, AMax)(ARng); };
  const std::size_t Count = 1 + Pick(3);
  for (std::size_t i = 0; i < Count; ++i) {
    const std::size_t Pos = Pick(AText.size());
    switch (Pick(5)) {
      case 0:  // flip a bit
        if (!AText.empty()) AText[Pos % AText.size()] ^= static_cast<char>(1u << Pick(7));
        break;
      case 1:  // insert a token
        AText.insert(Pos, kTokens[Pick(std::size(kTokens) - 1)]);
        break;
      case 2:  // delete a stretch
        AText.erase(Pos, 1 + Pick(24));
        break;
      case 3: {  // duplicate a stretch
        const std::string Part = AText.substr(Pos, 1 + Pick(48));
        AText.insert(Pick(AText.size()), Part);
        break;
      }
      case 4:  // cut the end off
        AText.resize(Pos);
        break;
      default:  // replace an attribute value
        if (const std::size_t Quote = AText.find('"', Pos); Quote != std::string::npos) {
          const std::size_t End = AText.find('"', Quote + 1);
          AText.replace(Quote + 1, End == std::string::npos ? 0 : End - Quote - 1,
                        kTokens[Pick(std::size(kTokens) - 1)]);
        }
    }
  }
  return AText;
}

TEST(LoadFromFileMutation, MutatedSampleFilesLoadOrFailSoundly) {
  QTemporaryDir Dir;
  const std::string Input = Dir.filePath("input.xml").toStdString();
  std::mt19937 Rng(kSeed);
  const QStringList Samples = QDir(SERVO_TEST_DATA_DIR).entryList({"*.xml"}, QDir::Files, QDir::Name);
  ASSERT_FALSE(Samples.isEmpty());
  for (const QString& Sample : Samples) {
    const std::string Original = ReadBytes(DataFile(Sample.toStdString()));
    for (int i = 0; i < kMutantsPerSample; ++i) {
      const std::string Mutant = Mutate(Original, Rng);
      WriteBytes(Input, Mutant);
      const std::string Fault = CheckLoadOutcome(Input, Dir.path().toStdString());
      ASSERT_EQ(Fault, "") << Sample.toStdString() << ", mutant " << i << ":\n" << Mutant;
    }
  }
}

}  // namespace
