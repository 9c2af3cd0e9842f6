// Every value inside a field's range is readable whole: the longest one, as the field shows it and as
// its plain edit text, fits the field's text rectangle, on the X panel and on the rotary-axis panel.
// CTest runs these once more with QT_SCALE_FACTOR=1.5 (panel_fields_fit_at_scale_1_5).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "PanelSetup.h"
#include "frmAxisMechParams.h"

namespace {

// The two fields the panel never shows.
bool NeverShown(TFormField AField) {
  return AField == TFormField::ceRange || AField == TFormField::ceMotorRatedTorque;
}

// The left number of the reduction ratio has no range: the panel never lets it be entered and shows
// what the record holds (1 in practice). It is checked with whole numbers up to three digits.
constexpr double kUnrangedLongest = 999;

// The in-range values with the longest texts: the upper bound, and one step of the last shown
// decimal below it, which shows every decimal ("4999.999" below 5000).
std::vector<double> LongestValues(const TFieldRule& ARule, const TDisplayFormat& AFormat) {
  const double lo = ARule.CheckRange ? ARule.Min : 1;
  const double hi = ARule.CheckRange ? ARule.Max : kUnrangedLongest;
  std::vector<double> values = {hi};
  const double below = AFormat.Round(hi - std::pow(10.0, -AFormat.Decimals()));
  if (below >= lo) values.push_back(below);
  return values;
}

// The field's text is shown whole: by the metrics (the text and the cursor after it within the text
// rectangle, in a font not below the least one) and as painted (the first and the last character
// lie at the left and the right end of the text rectangle, nothing scrolled away).
void ExpectShownWhole(TNumericField& AField, const std::string& AWhat) {
  const QString text = AField.text();
  const QRect rect = AField.TextRect();
  const double advance = QFontMetricsF(AField.font()).horizontalAdvance(text);
  EXPECT_LE(std::ceil(advance) + 1, rect.width()) << AWhat << " \"" << text.toStdString() << "\" needs "
                                                  << advance << " px, the field gives " << rect.width();
  EXPECT_GE(QFontInfo(AField.font()).pixelSize(), TNumericField::kMinFitPixels) << AWhat;
  AField.grab();  // QLineEdit places its text when it paints
  const int middle = rect.center().y();
  EXPECT_EQ(AField.cursorPositionAt(QPoint(rect.left(), middle)), 0) << AWhat << ": leading digits cut";
  EXPECT_EQ(AField.cursorPositionAt(QPoint(rect.right(), middle)), text.size()) << AWhat << ": end cut";
}

class FieldTextFit : public testing::TestWithParam<std::int32_t> {};

TEST_P(FieldTextFit, EveryShownFieldShowsItsLongestValuesWhole) {
  TPanelGlobals globals;
  globals.Axis(GetParam()).MotorType = 1;  // not the house series: the motor fields are typed
  TfrmAxisParam panel;
  globals.Load(panel, GetParam());
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  const double scale =
      qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1;
  ASSERT_DOUBLE_EQ(panel.devicePixelRatioF(), scale) << "the run has the scale it is meant to check";
  const bool rotary = GetParam() == TfrmAxisParam::kRotaryAxisIdx;
  // On B a known chuck inertia is typed; otherwise the form works it out from the chuck.
  if (rotary) panel.FindControl<QCheckBox>(QStringLiteral("cbRotInertiaKnown"))->setChecked(true);

  int fields = 0;
  for (std::size_t i = 0; i < kFormFieldCount; ++i) {
    const auto id = static_cast<TFormField>(i);
    const std::string name(TAxisForm::Name(id));
    auto* field = panel.FindControl<TNumericField>(QString::fromStdString(name));
    if (field == nullptr || NeverShown(id)) continue;  // the rotary fields exist on B only
    // B's load mass is the pipe's, worked out from the pipe fields; its texts are those of X's field.
    if (rotary && id == TFormField::ceLoadMass) continue;
    const TFieldRule rule = panel.Form().Rule(id);
    const TDisplayFormat format(
        QString::fromUtf8(rule.Format.data(), static_cast<qsizetype>(rule.Format.size())));
    for (const double value : LongestValues(rule, format)) {
      const std::string what = name + " " + std::to_string(value);
      if (QWidget* focused = panel.focusWidget()) focused->clearFocus();  // the shown text, not the edit text
      field->SetValue(value);
      ASSERT_EQ(field->text(), format.Format(value, field->locale())) << what;
      ExpectShownWhole(*field, what + " shown");
      field->setText(format.EditText(value, field->locale()));  // the text while it has the focus
      ExpectShownWhole(*field, what + " edited");
    }
    ++fields;
  }
  // 17 fields on X (15 shown), the 7 rotary ones more on B, less its worked-out load mass.
  EXPECT_EQ(fields, rotary ? 21 : 15);
}

INSTANTIATE_TEST_SUITE_P(Panels, FieldTextFit, testing::Values(1, TfrmAxisParam::kRotaryAxisIdx),
                         [](const testing::TestParamInfo<std::int32_t>& AInfo) {
                           return std::string(AInfo.param == 1 ? "X" : "B");
                         });

}  // namespace
