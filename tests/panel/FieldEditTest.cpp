// Typing into the fields of the axis panel: what the form and the record receive when the user leaves
// the field, or when a command ends the edit (SaveConfig) while the field still has the focus.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <string>

#include "PanelSetup.h"
#include "QtPrinters.h"
#include "frmAxisMechParams.h"

namespace {

struct TEditCase {
  const char* Name;
  TFormField Field;
  const char* Text;
  bool Pasted;  // letters cannot be typed: they come in by pasting
  bool Leave;   // the user leaves the field; otherwise the save ends the edit
  const char* Shown;
  double TAxisMechConfig::*Record;
  double Stored;
  bool Rejected;  // the text read as no number: the note is shown
};

class PanelFieldEdit : public testing::TestWithParam<TEditCase> {
 protected:
  void SetUp() override {
    FGlobals.Load(FPanel, 1);  // the default record: 40 kg, reducer 1 : 7 switched on
    FPanel.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FPanel));
  }

  TPanelGlobals FGlobals;
  TfrmAxisParam FPanel;
};

TEST_P(PanelFieldEdit, TheEditReachesFormAndRecordAsEntered) {
  const TEditCase& c = GetParam();
  auto* field = FPanel.FindControl<TNumericField>(QString::fromLatin1(TAxisForm::Name(c.Field).data()));
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->isEnabled());
  field->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(field->hasFocus());
  field->selectAll();
  if (c.Pasted) {
    field->insert(QString::fromUtf8(c.Text));
  } else {
    QTest::keyClicks(field, QString::fromUtf8(c.Text));
  }
  ASSERT_EQ(field->text().toStdString(), c.Text) << "the field takes the text as typed";
  if (c.Leave) {
    FPanel.ceReducerInertia->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(field->hasFocus());
    EXPECT_EQ(field->text().toStdString(), c.Shown);
    EXPECT_EQ(FPanel.Form().Value(c.Field), c.Stored);
  }

  FPanel.SaveConfig();
  EXPECT_EQ(field->text().toStdString(), c.Shown);
  EXPECT_EQ(FPanel.Form().Value(c.Field), c.Stored);
  EXPECT_EQ(FGlobals.Axis(1).*c.Record, c.Stored);
  EXPECT_EQ(field->Note() != nullptr && field->Note()->isVisible(), c.Rejected);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, PanelFieldEdit,
    testing::Values(
        // A whole-number field reads a decimal as typed and rounds it by its format: never 75.
        TEditCase{"RatioDecimalRoundsWhenLeft", TFormField::ceReductionNominator, "7.5", false, true, "8",
                  &TAxisMechConfig::ReductionNominator, 8, false},
        TEditCase{"RatioDecimalRoundsWhenSaved", TFormField::ceReductionNominator, "12.4", false, false, "12",
                  &TAxisMechConfig::ReductionNominator, 12, false},
        // The save ends the edit as leaving would: the range applies.
        TEditCase{"LoadMassZeroSavedUnleftIsHeldToTheRange", TFormField::ceLoadMass, "0", false, false, "1",
                  &TAxisMechConfig::LoadMass, 1, false},
        // A text of no number leaves the previous value.
        TEditCase{"LoadMassTwoPointsKeepTheValue", TFormField::ceLoadMass, "12..5", false, true, "40",
                  &TAxisMechConfig::LoadMass, 40, true},
        TEditCase{"LoadMassPastedNumbersKeepTheValueWhenSaved", TFormField::ceLoadMass, "1a2b,3.4.5", true,
                  false, "40", &TAxisMechConfig::LoadMass, 40, true}),
    [](const testing::TestParamInfo<TEditCase>& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
