#include <typeinfo>

#include "CalcTestSupport.h"

TEST_F(CalcTest, TransmissionSelectsTheModel) {
  const std::vector<std::pair<std::int32_t, const std::type_info*>> cases = {{0, &typeid(TScrew)},
                                                                             {1, &typeid(TGear)},
                                                                             {3, &typeid(TRot)},
                                                                             {2, &typeid(TMech)},
                                                                             {-1, &typeid(TMech)}};
  for (const auto& [transMech, type] : cases) {
    FAxis.TransMech = transMech;
    const TCalcInitResult result = CalcInit(FAxis, FPanel);
    ASSERT_NE(result.Mech, nullptr);
    const TMech& mech = *result.Mech;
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
  FAxis.ReducerEn = -1;
  FAxis.MotorRatedSpeed = 100;
  FAxis.MotorMaxSpeed = 200;
  FAxis.StopR = 0.7;
  FAxis.GantryDualDrive = 1;
  FAxis.MotorRatedPower = 400;
  const TCalcInitResult result = CalcInit(FAxis, FPanel);
  const auto& screw = dynamic_cast<const TScrew&>(*result.Mech);
  EXPECT_EQ(screw.ScrewLength, 1.2);
  EXPECT_EQ(screw.ScrewDiameter, 0.04);
  EXPECT_EQ(screw.ScrewPitch, 0.01);
  EXPECT_EQ(screw.ScrewClass, 1);
  EXPECT_EQ(screw.Ireducer, 2e-4);
  EXPECT_EQ(screw.LoadMass, 55);
  EXPECT_EQ(screw.Imotor, 3e-4);
  EXPECT_EQ(screw.Density, 7900);
  EXPECT_EQ(screw.Rreduction, 0.4);
  EXPECT_DOUBLE_EQ(screw.FeedbackMperPulse, 2.5e-6);
  EXPECT_TRUE(screw.ReducerEn);
  EXPECT_EQ(screw.MotorRatedSpeed, 100);
  EXPECT_EQ(screw.MotorMaxSpeed, 200);
  EXPECT_EQ(screw.StopR, 0.7);
  EXPECT_TRUE(screw.IsDualDrive);
  EXPECT_EQ(screw.MotorRatedPower, 400);
  EXPECT_FALSE(result.WriteBack.cbRotMass || result.WriteBack.ceRotInertia);

  FAxis.TransMech = 1;
  FAxis.GearThick = 0.025;
  FAxis.PitchCircleDiameter = 0.06;
  FAxis.ReducerEn = 0;
  FAxis.GantryDualDrive = 0;
  const TCalcInitResult gear = CalcInit(FAxis, FPanel);
  EXPECT_EQ(dynamic_cast<const TGear&>(*gear.Mech).Lgear, 0.025);
  EXPECT_EQ(dynamic_cast<const TGear&>(*gear.Mech).Dgear, 0.06);
  EXPECT_FALSE(gear.Mech->ReducerEn);
  EXPECT_FALSE(gear.Mech->IsDualDrive);
}

TEST_F(CalcTest, PipeInertiaCountsOnlyForARoundPipe) {
  SetRotaryExample();
  const TCalcInitResult round = CalcInit(FAxis, FPanel);
  EXPECT_NEAR(dynamic_cast<const TRot&>(*round.Mech).PipeLoadInertia, 0.0471, 0.00005);
  FAxis.IsCircularPipe = false;
  const TCalcInitResult other = CalcInit(FAxis, FPanel);
  EXPECT_EQ(dynamic_cast<const TRot&>(*other.Mech).PipeLoadInertia, 0);
}

TEST_F(CalcTest, RotaryAxisWritesItsChuckValuesBack) {
  SetRotaryExample();
  FAxis.RotInertia = 9;
  const TCalcInitResult known = CalcInit(FAxis, FPanel);
  const auto& rot = dynamic_cast<const TRot&>(*known.Mech);
  EXPECT_DOUBLE_EQ(FAxis.RotInertia, 0.5);
  EXPECT_DOUBLE_EQ(rot.RotInertia, 0.5);
  EXPECT_FALSE(rot.RotInertiaKnown);
  ASSERT_TRUE(known.WriteBack.ceRotInertia);
  EXPECT_DOUBLE_EQ(*known.WriteBack.ceRotInertia, 5000);
  EXPECT_FALSE(known.WriteBack.cbRotMass) << "a given chuck mass is not written back";

  // Mass from size and material: an iron hollow cylinder.
  FAxis.RotMassKnown = false;
  FAxis.RotWidth = 0.1;
  FAxis.RotMaterial = 0;
  FAxis.RotMass = 1;
  const TCalcInitResult computed = CalcInit(FAxis, FPanel);
  const double mass = (0.15 * 0.15 - 0.05 * 0.05) * std::numbers::pi * 7900 * 0.1;
  ASSERT_TRUE(computed.WriteBack.cbRotMass);
  EXPECT_DOUBLE_EQ(*computed.WriteBack.cbRotMass, mass);
  EXPECT_EQ(FAxis.RotMass, 1) << "the record keeps its own chuck mass";
  EXPECT_DOUBLE_EQ(FAxis.RotInertia, (0.15 * 0.15 + 0.05 * 0.05) * mass / 2);
  EXPECT_DOUBLE_EQ(*computed.WriteBack.ceRotInertia, FAxis.RotInertia * 10000);

  // A known inertia comes from the panel's field in kg·cm².
  FAxis.KnowRotInertia = true;
  FPanel.ceRotInertia = 7500;
  const TCalcInitResult typed = CalcInit(FAxis, FPanel);
  EXPECT_EQ(FAxis.RotInertia, 0.75);
  EXPECT_TRUE(dynamic_cast<const TRot&>(*typed.Mech).RotInertiaKnown);
  EXPECT_EQ(dynamic_cast<const TRot&>(*typed.Mech).RotInertia, 0.75);
  EXPECT_FALSE(typed.WriteBack.ceRotInertia);
}

TEST_F(CalcTest, RotaryRecordOnAPanelWithoutChuckFieldsWritesNothingBack) {
  SetRotaryExample();
  FPanel.FAxisIdx = 1;
  FAxis.RotMassKnown = false;
  FAxis.RotWidth = 0.1;
  const TCalcInitResult computed = CalcInit(FAxis, FPanel);
  EXPECT_FALSE(computed.WriteBack.cbRotMass || computed.WriteBack.ceRotInertia);
  EXPECT_GT(FAxis.RotInertia, 0) << "the record still receives the computed inertia";

  FAxis.KnowRotInertia = true;
  FAxis.RotInertia = 0.3;
  FPanel.ceRotInertia = 7500;
  const TCalcInitResult known = CalcInit(FAxis, FPanel);
  EXPECT_EQ(FAxis.RotInertia, 0.3) << "no field to take a typed inertia from: the record's stays";
  EXPECT_EQ(dynamic_cast<const TRot&>(*known.Mech).RotInertia, 0.3);
}

TEST_F(CalcTest, FaultInCalcInitLeavesRecordAndPanelAsTheyWere) {
  SetRotaryExample();
  FAxis.RotInertia = 0.123;
  FAxis.ReductionNominator = 0;
  EXPECT_THROW(CalcInit(FAxis, FPanel), EFloatError);
  EXPECT_EQ(FAxis.RotInertia, 0.123);

  FAxis.ReductionNominator = 20;
  FAxis.RotMassKnown = false;
  FAxis.RotMaterial = 2;  // no such material
  FMech = std::make_unique<TMech>();
  bool wroteBack = false;
  EXPECT_THROW(
      CalcResults(FMech, FAxis, FPanel, FReport, FErrors, [&](const TCalcWriteBack&) { wroteBack = true; }),
      EFloatError);
  EXPECT_EQ(FAxis.RotInertia, 0.123);
  EXPECT_FALSE(wroteBack);
  EXPECT_EQ(FMech, nullptr) << "the old model is gone before the new one is built";
  EXPECT_TRUE(FDocument.isEmpty());
}
