#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets into DIR: the configuration fixtures of the tests
# (tests/config/data/*.xml) and one machine file per transmission (0 ball screw, 1 rack and pinion,
# 3 rotary, 2 not supported) and drive brand (MotorType 0..4), every axis record with that pair. Half of
# the files switch the extended checks on; all carry their attributes, so that a single mutation
# of ExtChecks turns the section on or off.
#   bash tests/fuzz/make-seeds.sh DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir"
cp "$here"/../config/data/*.xml "$dir"/

# The transmission's own values: screw, pinion, or chuck and pipe, with a load and reducer to match.
transmission_attrs() {
  case $1 in
    0) echo 'ScrewLength="1.5" ScrewDiameter="0.032" ScrewPitch="0.02" ScrewClass="1" ReducerEn="0" LoadMass="300"' ;;
    1) echo 'PitchCircleDiameter="0.06" GearThick="0.03" ReducerEn="1" ReductionNumerator="1" ReductionNominator="5" ReducerInertia="0.00012" LoadMass="250"' ;;
    2) echo 'PitchCircleDiameter="0.08" GearThick="0.03" ReducerEn="1" ReductionNumerator="1" ReductionNominator="7" LoadMass="40"' ;;
    3) echo 'ReducerEn="1" ReductionNumerator="1" ReductionNominator="20" ReducerInertia="0.0002" RotMassKnown="0" InnerRadius="0.05" OuterRadius="0.2" RotWidth="12" RotMass="60" RotMaterial="1" KnowRotInertia="0" RotInertia="0" IsCircularPipe="1" PipeInnerDiameter="207" PipeOuterDiameter="219" PipeThickness="6" PipeMaxLen="6000"' ;;
  esac
}

# A motor of the brand: the house series by its size index, the others by their data-sheet values.
motor_attrs() {
  case $1 in
    0) echo 'MotorType="0" Q6RatedPower="3" MotorRatedTorque="5.25"' ;;
    1) echo 'MotorType="1" MotorRatedTorque="4.77" MotorRotorInertia="0.00137" MotorRatedSpeed="157.079633" MotorMaxSpeed="314.159265" MotorRatedPower="1500"' ;;
    2) echo 'MotorType="2" MotorRatedTorque="2.39" MotorRotorInertia="0.000151" MotorRatedSpeed="314.159265" MotorMaxSpeed="523.598776" MotorRatedPower="750"' ;;
    3) echo 'MotorType="3" MotorRatedTorque="7.16" MotorRotorInertia="0.00206" MotorRatedSpeed="209.439510" MotorMaxSpeed="314.159265" MotorRatedPower="1500"' ;;
    4) echo 'MotorType="4" MotorRatedTorque="1.3" MotorRotorInertia="0.000067" MotorRatedSpeed="314.159265" MotorMaxSpeed="628.318531" MotorRatedPower="400"' ;;
  esac
}

ext_attrs() {
  echo "ExtChecks=\"$1\" SupportType=\"2\" SupportSpan=\"0\" RootDiameter=\"0\" PeakTorqueRatio=\"3\"" \
    'Friction="0.01" Efficiency="0.9" ExternalForce="0" MoveDistance="1000" MoveAccel="0.5" DwellTime="0.5"' \
    'CountLimit="5000000" EncoderBits="17" RackForce="0"'
}

for trans in 0 1 2 3; do
  for brand in 0 1 2 3 4; do
    ext=$(((trans + brand + 1) % 2))
    common="TransMech=\"$trans\" $(transmission_attrs $trans) $(motor_attrs $brand)"
    common+=" Range=\"3\" Inflexibility=\"$((brand % 3 + 1))\" FeedbackUmPerPulse=\"1\" MM=\"10\" Pulse=\"$((10000 + 1000 * brand))\""
    common+=" $(ext_attrs $ext)"
    printf '<?xml version="1.0" encoding="utf-8"?>\r\n<VardokConfiguration>\r\n' >"$dir/trans$trans-brand$brand.xml"
    for axis in Axis1 Axis2 Axis3 AxisB; do
      case $axis in Axis2 | AxisB) dual=1 ;; *) dual=0 ;; esac
      printf '\t<%s GantryDualDrive="%s" %s/>\r\n' "$axis" "$dual" "$common" >>"$dir/trans$trans-brand$brand.xml"
    done
    printf '</VardokConfiguration>\r\n' >>"$dir/trans$trans-brand$brand.xml"
  done
done
