// The model drop-down of the axis panel: the library rows of the axis brand (each brake version a
// second time), choosing one fills the motor values, an edit returns to 手动输入, a loaded entry the
// library lacks is kept for the file, and the house series has no drop-down.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <string>

#include "MotorLibrary.h"
#include "PanelSetup.h"
#include "TXmlDocument.h"
#include "frmAxisMechParams.h"

namespace {

class MotorModelDropDown : public testing::Test {
 protected:
  void SetUp() override {
    FGlobals.Axis(aiX).MotorType = mbYaskawa;
    FPanel.SetMotorLibrary(&FLibrary);
  }

  std::string Attribute(std::int32_t AAxisIdx, const char* AName) {
    return FGlobals.Axis(AAxisIdx).XmlNode().attribute(AName).value();
  }
  QStringList Items() const {
    QStringList items;
    for (int i = 0; i < FPanel.cbMotorModel->count(); ++i) items << FPanel.cbMotorModel->itemText(i);
    return items;
  }
  // Chooses the item of that text as the user does; false when there is none.
  bool Choose(const char* AText) {
    const int index = FPanel.cbMotorModel->findText(QString::fromUtf8(AText));
    if (index < 0) return false;
    FPanel.cbMotorModel->setCurrentIndex(index);
    return true;
  }

  TPanelGlobals FGlobals;
  // No user file in the temporary folder: the built-in rows alone (安川 Σ-7).
  TMotorLibrary FLibrary{FGlobals.FilePath(QStringLiteral("motors.csv"))};
  TfrmAxisParam FPanel;
};

TEST_F(MotorModelDropDown, ListsManualEntryThenTheBrandsRowsWithTheirBrakeVersions) {
  FGlobals.Load(FPanel, aiX);
  QStringList expected{QStringLiteral("手动输入")};
  for (const TMotorEntry& entry : FLibrary.EntriesOfBrand(mbYaskawa)) {
    expected << QString::fromStdString(entry.Row.Model);
    if (HasBrakeVersion(entry.Row)) expected << QString::fromStdString(entry.Row.Model + " 带制动");
  }
  ASSERT_GT(expected.size(), 2);
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(FPanel.cbMotorModel->currentIndex(), 0) << "a record without entry is typed by hand";

  // Another library brand without rows offers 手动输入 alone.
  FPanel.cbMotorType->setCurrentIndex(mbDelta);
  EXPECT_EQ(Items(), QStringList{QStringLiteral("手动输入")});
}

TEST_F(MotorModelDropDown, ChoosingAnEntryFillsTheFieldsAndTheSaveNamesIt) {
  FGlobals.Load(FPanel, aiX);
  ASSERT_TRUE(Choose("SGM7J-04A 带制动"));
  // SGM7J-04A: 400 W, 3000 / 6000 RPM, 0.556 kg·cm² with brake (0.486 without).
  EXPECT_EQ(FPanel.ceRatedPower->text(), QStringLiteral("0.4"));
  EXPECT_EQ(FPanel.ceMotorRatedSpeed->text(), QStringLiteral("3000"));
  EXPECT_EQ(FPanel.ceMotorMaxSpeed->text(), QStringLiteral("6000"));
  EXPECT_EQ(FPanel.ceMotorRotorInertia->text(), QStringLiteral("0.556"));
  EXPECT_TRUE(FPanel.ceRatedPower->isEnabled()) << "the values stay editable";
  EXPECT_EQ(FPanel.Form().MotorModel(), "SGM7J-04A 带制动");

  FPanel.SaveConfig();
  EXPECT_EQ(Attribute(aiX, "MotorModel"), "SGM7J-04A 带制动");
  EXPECT_EQ(FGlobals.Axis(aiX).MotorType, mbYaskawa);

  // A second load finds the entry in the library and shows it.
  TfrmAxisParam again;
  again.SetMotorLibrary(&FLibrary);
  FGlobals.Load(again, aiX);
  EXPECT_EQ(again.cbMotorModel->currentText(), QStringLiteral("SGM7J-04A 带制动"));
  EXPECT_TRUE(again.UnknownMotorModel().empty());

  // 手动输入 leaves the values and drops the name from the file.
  ASSERT_TRUE(Choose("SGM7J-04A"));
  EXPECT_EQ(FPanel.ceMotorRotorInertia->text(), QStringLiteral("0.486"));
  ASSERT_TRUE(Choose("手动输入"));
  EXPECT_EQ(FPanel.ceMotorRotorInertia->text(), QStringLiteral("0.486"));
  EXPECT_TRUE(FPanel.Form().MotorModel().empty());
  FPanel.SaveConfig();
  EXPECT_FALSE(TXmlDocument::FindAttribute(FGlobals.Axis(aiX).XmlNode(), "MotorModel"));
}

TEST_F(MotorModelDropDown, EditingAMotorValueReturnsToManualEntry) {
  FGlobals.Load(FPanel, aiX);
  ASSERT_TRUE(Choose("SGM7J-02A"));
  ASSERT_NE(FPanel.cbMotorModel->currentIndex(), 0);
  // Typed over the field's text, then entered as leaving the field enters it.
  FPanel.ceMotorMaxSpeed->selectAll();
  QTest::keyClicks(FPanel.ceMotorMaxSpeed, QStringLiteral("5000"));
  ASSERT_EQ(FPanel.ceMotorMaxSpeed->text(), QStringLiteral("5000"));
  FPanel.ceMotorMaxSpeed->EndEdit();
  EXPECT_EQ(FPanel.cbMotorModel->currentIndex(), 0);
  EXPECT_EQ(FPanel.cbMotorModel->currentText(), QStringLiteral("手动输入"));
  EXPECT_EQ(FPanel.ceMotorMaxSpeed->text(), QStringLiteral("5000"));
  EXPECT_EQ(FPanel.ceMotorRatedSpeed->text(), QStringLiteral("3000")) << "the other values stay";
  FPanel.SaveConfig();
  EXPECT_FALSE(TXmlDocument::FindAttribute(FGlobals.Axis(aiX).XmlNode(), "MotorModel"));
}

TEST_F(MotorModelDropDown, AnEntryTheLibraryLacksShowsManualEntryAndIsKeptOnSave) {
  TXmlDocument::SetAttribute(FGlobals.Axis(aiX).XmlNode(), "MotorModel", "SGM7X-99Z");
  FGlobals.Load(FPanel, aiX);
  EXPECT_EQ(FPanel.UnknownMotorModel(), "SGM7X-99Z");
  EXPECT_EQ(FPanel.cbMotorModel->currentIndex(), 0);
  FPanel.SaveConfig();
  EXPECT_EQ(Attribute(aiX, "MotorModel"), "SGM7X-99Z");

  // A panel without a library cannot look any entry up either.
  TfrmAxisParam without;
  FGlobals.Load(without, aiX);
  EXPECT_EQ(without.UnknownMotorModel(), "SGM7X-99Z");
  EXPECT_EQ(without.cbMotorModel->count(), 1);
}

struct TBrandCase {
  std::int32_t Brand;
  bool Shown;
};

class MotorModelVisibility : public MotorModelDropDown, public testing::WithParamInterface<TBrandCase> {};

TEST_P(MotorModelVisibility, ShownForTheLibraryBrandsOnly) {
  const TBrandCase c = GetParam();
  int opened = 0;
  FPanel.SetMotorLibraryHandler([&opened] { ++opened; });
  FGlobals.Axis(aiX).MotorType = c.Brand;
  FGlobals.Load(FPanel, aiX);
  EXPECT_EQ(FPanel.cbMotorModel->isVisibleTo(&FPanel), c.Shown);
  EXPECT_EQ(FPanel.lbMotorModel->isVisibleTo(&FPanel), c.Shown);
  EXPECT_EQ(FPanel.btnMotorLibrary->isVisibleTo(&FPanel), c.Shown);
  if (c.Shown) {
    FPanel.btnMotorLibrary->click();
    EXPECT_EQ(opened, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Brands, MotorModelVisibility,
                         testing::Values(TBrandCase{mbQ6, false}, TBrandCase{mbYaskawa, true},
                                         TBrandCase{mbPanasonic, true}, TBrandCase{mbDelta, true},
                                         TBrandCase{mbSanyo, true}));

TEST_F(MotorModelDropDown, TheLibraryButtonIsHiddenWithoutAHandler) {
  FGlobals.Load(FPanel, aiX);
  EXPECT_TRUE(FPanel.cbMotorModel->isVisibleTo(&FPanel));
  EXPECT_FALSE(FPanel.btnMotorLibrary->isVisibleTo(&FPanel));
}

}  // namespace

namespace {

// A row the library gains (the library dialog adds it) appears in the drop-down once the panel is
// told; a chosen entry whose row changed takes the row's new ratings for the calculation.
TEST_F(MotorModelDropDown, RefreshShowsRowsTheLibraryGained) {
  FGlobals.Axis(aiX).MotorType = mbPanasonic;
  FGlobals.Load(FPanel, aiX);
  ASSERT_EQ(FPanel.cbMotorModel->count(), 1);
  TMotorRow row;
  row.Brand = mbPanasonic;
  row.Model = "MSMF042L1";
  row.RatedPower = 400;
  row.RatedTorque = 1.27;
  row.PeakTorque = 3.8;
  row.RatedSpeed = 3000;
  row.MaxSpeed = 6000;
  row.RotorInertia = 0.26;
  ASSERT_EQ(FLibrary.AddRow(row), std::nullopt);
  EXPECT_EQ(FPanel.cbMotorModel->count(), 1) << "not until the panel is told";
  FPanel.RefreshMotorModels();
  EXPECT_EQ(Items(), (QStringList{QStringLiteral("手动输入"), QStringLiteral("MSMF042L1")}));

  ASSERT_TRUE(Choose("MSMF042L1"));
  TMotorRow stronger = row;
  stronger.PeakTorque = 4.5;
  ASSERT_EQ(FLibrary.ReplaceRow(mbPanasonic, "MSMF042L1", stronger), std::nullopt);
  FPanel.RefreshMotorModels();
  ASSERT_TRUE(FPanel.Form().MotorRow());
  EXPECT_EQ(FPanel.Form().MotorRow()->PeakTorque, 4.5);
  EXPECT_EQ(FPanel.cbMotorModel->currentText(), QStringLiteral("MSMF042L1"));

  // The row deleted: the name stays for the file, the motor calculates as typed.
  ASSERT_EQ(FLibrary.DeleteRow(mbPanasonic, "MSMF042L1"), std::nullopt);
  FPanel.RefreshMotorModels();
  EXPECT_EQ(FPanel.Form().MotorModel(), "MSMF042L1");
  EXPECT_FALSE(FPanel.Form().MotorRow());
  EXPECT_EQ(Items(), QStringList{QStringLiteral("手动输入")});
  EXPECT_EQ(FPanel.cbMotorModel->currentIndex(), 0);
  EXPECT_EQ(FPanel.ceRatedPower->text(), QStringLiteral("0.4")) << "the values stay";
}

}  // namespace
