// A form's entry looked up in the motor library: the row of its brand and model (the brake version
// for " 带制动"), or none (the name kept) for a brand, model or brake version the library lacks.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "LibraryMotor.h"
#include "TXmlDocument.h"
#include "uMechConfig.h"

namespace {

struct TResolveCase {
  std::int32_t Brand;
  const char* Entry;
  bool Known;
  bool Brake;
};

class ResolveLibraryMotorTest : public testing::TestWithParam<TResolveCase> {
 protected:
  QTemporaryDir FDir;
  TQRX5060MechConfig FConfig{"unused.xml"};
};

TEST_P(ResolveLibraryMotorTest, FindsTheRowOfTheEntryOrKeepsTheNameAlone) {
  const TResolveCase c = GetParam();
  // No user file: the shipped 安川 Σ-7 rows alone (SGM7A-70A has no brake version).
  const TMotorLibrary library(FDir.filePath(QStringLiteral("motors.csv")));
  TAxisMechConfig& axis = *FConfig.Axis(aiX);
  axis.MotorType = c.Brand;
  TXmlDocument::SetAttribute(axis.XmlNode(), "MotorModel", c.Entry);
  TAxisForm form;
  form.LoadConfig(axis, aiX);
  const double power = form.Value(TFormField::ceRatedPower);

  // A row given before (as by an earlier look-up) is dropped when the library lacks the entry.
  const std::optional<TMotorEntry> earlier = library.Find(mbYaskawa, "SGM7J-01A");
  ASSERT_TRUE(earlier);
  form.ResolveMotorModel(earlier->Row, false);

  EXPECT_EQ(ResolveLibraryMotor(form, library), c.Known);
  EXPECT_EQ(form.MotorModel(), c.Entry) << "the name stays for the file";
  EXPECT_EQ(form.Value(TFormField::ceRatedPower), power) << "the values stay the file's";
  ASSERT_EQ(form.MotorRow().has_value(), c.Known);
  if (c.Known) {
    const std::string model = std::string(c.Entry).substr(0, std::string(c.Entry).find(' '));
    EXPECT_TRUE(SameMotorModel(form.MotorRow()->Model, model));
    EXPECT_EQ(form.MotorRowBrake(), c.Brake);
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, ResolveLibraryMotorTest,
                         testing::Values(TResolveCase{mbYaskawa, "SGM7J-04A", true, false},
                                         TResolveCase{mbYaskawa, "SGM7J-04A 带制动", true, true},
                                         TResolveCase{mbYaskawa, "sgm7j-04a", true, false},
                                         TResolveCase{mbYaskawa, "SGM7A-70A 带制动", false, false},
                                         TResolveCase{mbYaskawa, "SGM7X-99Z", false, false},
                                         TResolveCase{mbDelta, "SGM7J-04A", false, false},
                                         TResolveCase{mbQ6, "SGM7J-04A", false, false}));

}  // namespace
