/*
 * Checks CalcInit, which builds a TMech model from an axis record and its form. The TransMech code
 * picks the model class, and record values reach the model in SI units. Rotary axes write the
 * computed chuck mass and inertia back to the record and, where the panel has the fields, to the
 * form. Each test sets FAxis and FForm through the CalcTest fixture, calls CalcInit, then inspects
 * the returned model and both inputs. The last tests expect an EFloatError to leave record, form,
 * model pointer and report as they were, including a run whose pulse count is zero.
 */
#include <cmath>
#include <functional>
#include <typeinfo>

#include "CalcTestSupport.h"

TEST_F(CalcTest, TransmissionSelectsTheModel) {
  // Codes 0, 1 and 3 map to TScrew, TGear and TRot, while 2 and -1 are expected to yield a plain
  // TMech, so an unknown code still gets a non-null model.
  const std::vector<std::pair<std::int32_t, const std::type_info*>> cases = {{0, &typeid(TScrew)},
                                                                             {1, &typeid(TGear)},
                                                                             {3, &typeid(TRot)},
                                                                             {2, &typeid(TMech)},
                                                                             {-1, &typeid(TMech)}};
  for (const auto& [transMech, type] : cases) {
    FAxis.TransMech = transMech;
    const std::unique_ptr<TMech> result = CalcInit(FAxis, FForm);
    ASSERT_NE(result, nullptr);
    const TMech& mech = *result;
    // typeid on a reference to a polymorphic object gives its dynamic type, so the check fails if
    // a subclass of the expected class comes back.
    EXPECT_EQ(typeid(mech), *type) << "TransMech " << transMech;
  }
}

TEST_F(CalcTest, RecordValuesGoIntoTheModelInItsUnits) {
  FAxis.TransMech = 0;
  FAxis.ScrewLength = 1.2;
  FAxis.ScrewDiameter = 0.04;
  FAxis.ScrewPitch = 0.01;
  FAxis.ScrewClass = 1;
  FAxis.ReducerInertia = 2e-4;
  FAxis.LoadMass = 55;
  FAxis.MotorRotorInertia = 3e-4;
  FAxis.MaterialDensity = 2700;  // not used: screw and pinion are steel
  FAxis.ReductionNumerator = 2;
  FAxis.ReductionNominator = 5;
  FAxis.FeedbackUmPerPulse = 2.5;
  // A ReducerEn of -1 is expected to read as true on the model, so any nonzero value enables the
  // reducer.
  FAxis.ReducerEn = -1;
  FAxis.MotorRatedSpeed = 100;
  FAxis.MotorMaxSpeed = 200;
  FAxis.StopR = 0.7;
  FAxis.GantryDualDrive = 1;
  FAxis.MotorRatedPower = 400;
  const TAxisForm before = FForm;
  const std::unique_ptr<TMech> result = CalcInit(FAxis, FForm);
  const auto& screw = dynamic_cast<const TScrew&>(*result);
  EXPECT_EQ(screw.ScrewLength, 1.2);
  EXPECT_EQ(screw.ScrewDiameter, 0.04);
  EXPECT_EQ(screw.ScrewPitch, 0.01);
  EXPECT_EQ(screw.ScrewClass, 1);
  EXPECT_EQ(screw.Ireducer, 2e-4);
  EXPECT_EQ(screw.LoadMass, 55);
  EXPECT_EQ(screw.Imotor, 3e-4);
  // The model's density is 7900 even though the record says 2700.
  EXPECT_EQ(screw.Density, 7900);
  // The reduction is numerator over nominator: 2 / 5 = 0.4.
  EXPECT_EQ(screw.Rreduction, 0.4);
  // The record's pulse equivalent is in µm, so 2.5 becomes 2.5e-6 m on the model.
  EXPECT_DOUBLE_EQ(screw.FeedbackMperPulse, 2.5e-6);
  EXPECT_TRUE(screw.ReducerEn);
  EXPECT_EQ(screw.MotorRatedSpeed, 100);
  EXPECT_EQ(screw.MotorMaxSpeed, 200);
  EXPECT_EQ(screw.StopR, 0.7);
  EXPECT_TRUE(screw.IsDualDrive);
  EXPECT_EQ(screw.MotorRatedPower, 400);
  EXPECT_EQ(FForm, before) << "nothing is written back on a gantry axis";

  // The same record is reused as a rack and pinion; only the gear fields and the two flags change,
  // which checks that 0 maps to false.
  FAxis.TransMech = 1;
  FAxis.GearThick = 0.025;
  FAxis.PitchCircleDiameter = 0.06;
  FAxis.ReducerEn = 0;
  FAxis.GantryDualDrive = 0;
  const std::unique_ptr<TMech> gear = CalcInit(FAxis, FForm);
  EXPECT_EQ(dynamic_cast<const TGear&>(*gear).Lgear, 0.025);
  EXPECT_EQ(dynamic_cast<const TGear&>(*gear).Dgear, 0.06);
  EXPECT_FALSE(gear->ReducerEn);
  EXPECT_FALSE(gear->IsDualDrive);
}

TEST_F(CalcTest, PipeInertiaCountsOnlyForARoundPipe) {
  SetRotaryExample();
  const std::unique_ptr<TMech> round = CalcInit(FAxis, FForm);
  // The tolerance of 5e-5 kg·m² allows for rounding in the pipe inertia derived from
  // SetRotaryExample's pipe.
  EXPECT_NEAR(dynamic_cast<const TRot&>(*round).PipeLoadInertia, 0.0471, 0.00005);
  FAxis.IsCircularPipe = false;
  const std::unique_ptr<TMech> other = CalcInit(FAxis, FForm);
  EXPECT_EQ(dynamic_cast<const TRot&>(*other).PipeLoadInertia, 0);
}

TEST_F(CalcTest, RotaryAxisWritesItsChuckValuesBack) {
  SetRotaryExample();
  // The 9 must be overwritten: with the inertia not known, CalcInit computes the chuck inertia and
  // stores it in the record.
  FAxis.RotInertia = 9;
  const std::unique_ptr<TMech> known = CalcInit(FAxis, FForm);
  const auto& rot = dynamic_cast<const TRot&>(*known);
  // 0.5 kg·m² shows on the form as 5000 because the field is in kg·cm² (1 kg·m² = 10000 kg·cm²).
  EXPECT_DOUBLE_EQ(FAxis.RotInertia, 0.5);
  EXPECT_DOUBLE_EQ(rot.RotInertia, 0.5);
  EXPECT_FALSE(rot.RotInertiaKnown);
  EXPECT_EQ(FForm.Value(TFormField::ceRotInertia), 5000);
  // A given chuck mass is not written back: the record's 12 kg stays out of the form's field.
  FAxis.RotMass = 12;
  CalcInit(FAxis, FForm);
  // The chuck geometry gives 0.0125 m² per kg: 40 kg gives 0.5 kg·m², and the record's 12 kg gives
  // 0.15, while the form keeps showing 40.
  EXPECT_DOUBLE_EQ(FAxis.RotInertia, 0.15);
  EXPECT_EQ(FForm.Value(TFormField::cbRotMass), 40);

  // Mass from size and material: an iron hollow cylinder.
  FAxis.RotMassKnown = false;
  FAxis.RotWidth = 0.1;
  FAxis.RotMaterial = 0;
  FAxis.RotMass = 1;
  const std::unique_ptr<TMech> computed = CalcInit(FAxis, FForm);
  // Outer radius 0.15 m, inner 0.05 m, width 0.1 m at 7900 kg/m³: (0.0225 − 0.0025)·π·7900·0.1 ≈
  // 49.6 kg.
  const double mass = (0.15 * 0.15 - 0.05 * 0.05) * std::numbers::pi * 7900 * 0.1;
  // The fields hold what they show: three decimals.
  EXPECT_EQ(FForm.Value(TFormField::cbRotMass), std::round(mass * 1000) / 1000);
  EXPECT_EQ(FAxis.RotMass, 1) << "the record keeps its own chuck mass";
  // The record's inertia uses the unrounded mass, so it can differ in the last digits from the
  // inertia the form derives from the rounded mass.
  EXPECT_DOUBLE_EQ(FAxis.RotInertia, (0.15 * 0.15 + 0.05 * 0.05) * mass / 2);
  // The form shows the inertia of the chuck mass it shows.
  const double shownMass = FForm.Value(TFormField::cbRotMass);
  EXPECT_EQ(FForm.Value(TFormField::ceRotInertia),
            std::round((0.15 * 0.15 + 0.05 * 0.05) * shownMass / 2 * 10000 * 1000) / 1000);

  // A known inertia comes from the form's field in kg·cm².
  FAxis.KnowRotInertia = true;
  // Both the record flag and the form's check are set. The field's 7500 kg·cm² is read as 0.75
  // kg·m² and replaces the record's inertia.
  FForm.SetChecked(TFormCheck::cbRotInertiaKnown, true);
  FForm.SetValue(TFormField::ceRotInertia, 7500);
  const std::unique_ptr<TMech> typed = CalcInit(FAxis, FForm);
  EXPECT_EQ(FAxis.RotInertia, 0.75);
  EXPECT_TRUE(dynamic_cast<const TRot&>(*typed).RotInertiaKnown);
  EXPECT_EQ(dynamic_cast<const TRot&>(*typed).RotInertia, 0.75);
  EXPECT_EQ(FForm.Value(TFormField::ceRotInertia), 7500) << "a typed inertia is not written back";
}

TEST_F(CalcTest, RotaryRecordOnAGantryFormWritesNothingBack) {
  SetRotaryExample();
  // The X axis panel has no chuck fields, so a rotary record run against it has nowhere on the
  // form to write.
  FForm = FormOf(aiX);
  FAxis.RotMassKnown = false;
  FAxis.RotWidth = 0.1;
  const TAxisForm before = FForm;
  const std::unique_ptr<TMech> computed = CalcInit(FAxis, FForm);
  EXPECT_EQ(FForm, before);
  EXPECT_GT(FAxis.RotInertia, 0) << "the record still receives the computed inertia";

  FAxis.KnowRotInertia = true;
  FAxis.RotInertia = 0.3;
  // This 7500 is expected to be ignored, unlike on the B axis panel where the same field sets the
  // inertia.
  FForm.SetValue(TFormField::ceRotInertia, 7500);
  const std::unique_ptr<TMech> known = CalcInit(FAxis, FForm);
  EXPECT_EQ(FAxis.RotInertia, 0.3) << "no chuck field on a gantry panel: the record's inertia stays";
  EXPECT_EQ(dynamic_cast<const TRot&>(*known).RotInertia, 0.3);
}

TEST_F(CalcTest, FaultInCalcInitLeavesRecordAndPanelAsTheyWere) {
  SetRotaryExample();
  FAxis.RotInertia = 0.123;
  // A zero nominator makes the reduction ratio divide by zero, which must throw before any value
  // is written back.
  FAxis.ReductionNominator = 0;
  const TAxisForm before = FForm;
  EXPECT_THROW(CalcInit(FAxis, FForm), EFloatError);
  EXPECT_EQ(FAxis.RotInertia, 0.123);
  EXPECT_EQ(FForm, before);

  FAxis.ReductionNominator = 20;
  FAxis.RotMassKnown = false;
  FAxis.RotMaterial = 2;  // no such material
  // A fresh non-null model lets the test see that CalcResults releases the old model before the
  // failing build.
  FMech = std::make_unique<TMech>();
  EXPECT_THROW(CalcResults(FMech, FAxis, FForm, FReport, FErrors), EFloatError);
  EXPECT_EQ(FAxis.RotInertia, 0.123);
  EXPECT_EQ(FForm, before);
  EXPECT_EQ(FMech, nullptr) << "the old model is gone before the new one is built";
  EXPECT_TRUE(FDocument.isEmpty());
}

// The text of the fault a call throws; empty when it throws none.
template <class F>
std::string FaultOf(F&& ACall) {
  // Only EFloatError is turned into text; any other exception passes through to the test
  // framework.
  try {
    ACall();
  } catch (const EFloatError& fault) {
    return fault.what();
  }
  return {};
}

TEST_F(CalcTest, UnknownChuckMaterialStopsTheRunWithItsOwnText) {
  SetRotaryExample();
  FAxis.RotMassKnown = false;
  // Codes above and below the accepted ones must both stop the run with the same fault text.
  for (const std::int32_t material : {2, -1}) {
    FAxis.RotMaterial = material;
    EXPECT_EQ(FaultOf([&] { Run(); }), "卡盘材料编号无效") << material;
  }
}

// A pulse count of 0 from a file defines no pulse equivalent. The calculate command and the export's
// run stop with the division-by-zero fault before anything is written, instead of reporting Pn212 and
// the other pulse-derived values from the record's stale FeedbackUmPerPulse, which stays as it was.
TEST_F(CalcTest, ZeroPulseCountStopsTheRunBeforeAnythingIsWritten) {
  // The calculate command is expected to empty the report before it fails, while Run leaves the
  // earlier text in place.
  struct Entry {
    const char* Name;
    std::function<void()> Run;
    bool ClearsTheReport;
  };
  const Entry entries[] = {
      {"calculate command", [this] { CalculateAxis(FMech, FAxis, FForm, FReport, FErrors); }, true},
      {"export", [this] { Run(); }, false},
  };
  for (const Entry& entry : entries) {
    SetScrewExample();
    FAxis.MotorType = mbYaskawa;
    FForm.SetListIndex(TFormList::cbMotorType, mbYaskawa);
    // The zero pulse count comes from the form; the record's 2.5 µm is set only to check that it
    // survives the failed run.
    FForm.SetValue(TFormField::edtPulse, 0);
    FAxis.FeedbackUmPerPulse = 2.5;
    FReport.Clear();
    // A leftover line shows whether the failed run erased the report.
    AppendLogPlain(FReport, "上次的结果\\n");
    const QString before = FDocument.toPlainText();
    FMech = std::make_unique<TMech>();
    EXPECT_EQ(FaultOf(entry.Run), "浮点数除以零") << entry.Name;
    EXPECT_EQ(FAxis.FeedbackUmPerPulse, 2.5) << entry.Name << ": the stored pulse equivalent is left alone";
    EXPECT_EQ(FMech, nullptr) << entry.Name;
    EXPECT_EQ(FErrors.Count(), 0) << entry.Name;
    EXPECT_EQ(FDocument.toPlainText(), entry.ClearsTheReport ? QString() : before) << entry.Name;
  }

  // The same form with a pulse count runs through, with the pulse equivalent it gives.
  FForm.SetValue(TFormField::edtPulse, 1000);
  CalculateAxis(FMech, FAxis, FForm, FReport, FErrors);
  EXPECT_DOUBLE_EQ(FAxis.FeedbackUmPerPulse, 1);
  ASSERT_NE(FMech, nullptr);
  EXPECT_DOUBLE_EQ(FMech->FeedbackMperPulse, 1e-6);
  EXPECT_TRUE(FDocument.toPlainText().contains(QStringLiteral("Pn212")));
}
