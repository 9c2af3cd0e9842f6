// Screenshot program: a window with three axis panels (X with ball screw, X with rack and pinion,
// the rotary axis B), the X panel after a calculate click with its report and messages, the
// calculator pop-up and the stiffness tooltip, written as PNG files.
// Run it under a real display server (Xvfb), not offscreen: pop-ups and tooltips are separate windows.
//   xvfb-run -a -s "-screen 0 1280x900x24" build-transfer/bin/panelshots docs/screenshots
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cmath>
#include <cstdio>

#include "MotorLibrary.h"
#include "PanelSetup.h"
#include "frmAxisMechParams.h"

namespace {

// Size of an axis tab of the main window.
constexpr int kTabWidth = 745;
constexpr int kTabHeight = 535;

void Wait(int AMilliseconds) {
  QEventLoop loop;
  QTimer::singleShot(AMilliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

bool Save(const QPixmap& APixmap, const QString& APath) {
  const bool saved = APixmap.save(APath);
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(APath));
  return saved;
}

// A panel loaded from its axis record, given the transmission, the brand and house-series size 3
// (two panels may load the same record one after the other: each keeps what it loaded).
TfrmAxisParam* AddPanel(TPanelGlobals& AGlobals, QTabWidget& AWindow, const QString& ACaption, int AAxisIdx,
                        int ATransMech, int ABrand) {
  TAxisMechConfig& record = AGlobals.Axis(AAxisIdx);
  record.TransMech = ATransMech;
  record.MotorType = ABrand;
  record.Q6RatedPower = 3;
  auto* panel = new TfrmAxisParam;
  AGlobals.Load(*panel, AAxisIdx);
  AWindow.addTab(panel, ACaption);
  return panel;
}

// Every numeric field the panel shows gets its longest in-range value (all decimals just below the
// upper bound; the unranged left number of the ratio three digits), as the fit test checks them.
void FillLongestValues(TfrmAxisParam& APanel) {
  for (std::size_t i = 0; i < kFormFieldCount; ++i) {
    const auto id = static_cast<TFormField>(i);
    if (id == TFormField::ceRange || id == TFormField::ceMotorRatedTorque) continue;  // never shown
    const TFieldRule rule = APanel.Form().Rule(id);
    const TDisplayFormat format(
        QString::fromUtf8(rule.Format.data(), static_cast<qsizetype>(rule.Format.size())));
    const double hi = rule.CheckRange ? rule.Max : 999;
    const double value = format.Decimals() > 0 ? format.Round(hi - std::pow(10.0, -format.Decimals())) : hi;
    APanel.Form().SetValue(id, value);
  }
  APanel.FormChanged();
}

// The screen around a pop-up window and the field it belongs to.
QPixmap GrabAround(const QWidget& AWindow, const QRect& AGlobalRect) {
  const QRect area = AWindow.frameGeometry().united(AGlobalRect).adjusted(0, 0, 4, 4);
  return AWindow.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots"));
  QDir().mkpath(out.absolutePath());

  TPanelGlobals globals;
  QTabWidget window;
  window.setWindowTitle(QStringLiteral("伺服工具"));
  TfrmAxisParam* screw = AddPanel(globals, window, QStringLiteral("X轴（滚珠丝杆）"), 1, 0, 0);
  TfrmAxisParam* rack = AddPanel(globals, window, QStringLiteral("X轴（齿轮齿条）"), 1, 1, 1);
  TfrmAxisParam* rotary =
      AddPanel(globals, window, QStringLiteral("B轴"), TfrmAxisParam::kRotaryAxisIdx, 3, 0);
  window.move(0, 0);
  window.show();
  Wait(200);
  // Give each tab the size it has in the main window.
  const QSize page = window.currentWidget()->size();
  window.resize(window.width() + kTabWidth - page.width(), window.height() + kTabHeight - page.height());
  Wait(200);

  bool ok = true;
  const struct {
    TfrmAxisParam* Panel;
    const char* File;
  } shots[] = {
      {screw, "panel-x-ballscrew.png"}, {rack, "panel-x-rackpinion.png"}, {rotary, "panel-b-rotary.png"}};
  for (const auto& shot : shots) {
    window.setCurrentWidget(shot.Panel);
    Wait(150);
    ok = Save(shot.Panel->grab(), out.filePath(QString::fromLatin1(shot.File))) && ok;
  }
  window.setCurrentWidget(screw);
  Wait(150);
  ok = Save(window.grab(), out.filePath(QStringLiteral("panels-window.png"))) && ok;

  // The longest values of every field on an X panel of another brand (the motor fields typed) and on
  // the rotary axis with a known inertia; on the X panel the pulse count has the focus (its edit text).
  TfrmAxisParam* longX = AddPanel(globals, window, QStringLiteral("X轴（最长数值）"), 1, 0, 1);
  TfrmAxisParam* longB =
      AddPanel(globals, window, QStringLiteral("B轴（最长数值）"), TfrmAxisParam::kRotaryAxisIdx, 3, 1);
  longB->FindControl<QCheckBox>(QStringLiteral("cbRotInertiaKnown"))->setChecked(true);
  FillLongestValues(*longX);
  FillLongestValues(*longB);
  window.setCurrentWidget(longX);
  longX->edtPulse->setFocus(Qt::MouseFocusReason);
  Wait(150);
  ok = Save(longX->grab(), out.filePath(QStringLiteral("panel-x-longest.png"))) && ok;
  window.setCurrentWidget(longB);
  Wait(150);
  ok = Save(longB->grab(), out.filePath(QStringLiteral("panel-b-longest.png"))) && ok;

  // An X panel of 安川 with the model SGM7J-04A with brake chosen from the motor library (the shipped
  // rows; no user file in the temporary folder) and the library button shown.
  const TMotorLibrary library(globals.FilePath(QStringLiteral("motors.csv")));
  auto* chosen = new TfrmAxisParam;
  chosen->SetMotorLibrary(&library);
  chosen->SetMotorLibraryHandler([] {});
  globals.Axis(1).TransMech = 0;
  globals.Axis(1).MotorType = mbYaskawa;
  globals.Load(*chosen, 1);
  window.addTab(chosen, QStringLiteral("X轴（电机库型号）"));
  chosen->cbMotorModel->setCurrentIndex(chosen->cbMotorModel->findText(QStringLiteral("SGM7J-04A 带制动")));
  if (chosen->Form().MotorModel() != "SGM7J-04A 带制动") {
    std::printf("FAILED the library model was not chosen\n");
    ok = false;
  }
  window.setCurrentWidget(chosen);
  Wait(150);
  ok = Save(chosen->grab(), out.filePath(QStringLiteral("panel-x-library-motor.png"))) && ok;

  // A text of no number typed into the load mass: leaving the field brings its value back with a note.
  window.setCurrentWidget(longX);
  QApplication::setActiveWindow(&window);  // no window manager under Xvfb: focus needs an active window
  Wait(100);
  longX->ceLoadMass->setFocus(Qt::MouseFocusReason);
  longX->ceLoadMass->selectAll();
  QTest::keyClicks(longX->ceLoadMass, QStringLiteral("12..5"));
  longX->ceReducerInertia->setFocus(Qt::TabFocusReason);
  Wait(300);
  const QLabel* note = longX->ceLoadMass->Note();
  if (note == nullptr || !note->isVisible()) {
    std::printf("FAILED no note below the load mass\n");
    ok = false;
  } else {
    ok =
        Save(GrabAround(window, note->frameGeometry()), out.filePath(QStringLiteral("field-note.png"))) && ok;
  }
  // The remaining pictures show the window with its first three tabs.
  delete longX;
  delete longB;
  window.setCurrentWidget(screw);
  Wait(150);

  // The calculator pop-up of the screw length, open below its field.
  TNumericField* field = screw->ceScrewLength;
  QTimer::singleShot(300, &app, [&] {
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) {
      std::printf("FAILED no calculator pop-up\n");
      ok = false;
      return;
    }
    ok = Save(GrabAround(window, popup->frameGeometry()),
              out.filePath(QStringLiteral("calculator-popup.png"))) &&
         ok;
    popup->close();
  });
  field->OpenCalculator();

  // The five-line tooltip of the stiffness list.
  QComboBox* stiffness = screw->cbInflexibility;
  QToolTip::showText(stiffness->mapToGlobal(QPoint(8, stiffness->height() + 4)), stiffness->toolTip(),
                     stiffness);
  Wait(400);
  const QRect tip(stiffness->mapToGlobal(QPoint(0, 0)), QSize(160, 120));
  ok = Save(GrabAround(window, tip), out.filePath(QStringLiteral("inflexibility-tooltip.png"))) && ok;
  QToolTip::hideText();

  // A calculate click on the X panel after the user has chosen the smallest house-series motor and
  // typed a heavy load and a coarse pulse equivalent, then a double-click on the last message,
  // which selects its report line.
  screw->SetMessageHandler([&](const QString& AText) {
    std::printf("FAILED calculation: %s\n", qPrintable(AText));
    ok = false;
  });
  screw->cbQ6RatedPower->setCurrentIndex(0);
  Wait(50);  // one refresh tick brings the motor data of the size
  screw->ceLoadMass->SetValue(400);
  screw->edtPulse->SetValue(4000);
  screw->btnCalcClick();
  if (screw->lvMessages->topLevelItemCount() == 0) {
    std::printf("FAILED no messages after the calculation\n");
    ok = false;
  } else {
    screw->lvMessages->setCurrentItem(
        screw->lvMessages->topLevelItem(screw->lvMessages->topLevelItemCount() - 1));
    screw->lvMessagesDblClick();
  }
  Wait(200);
  ok = Save(screw->grab(), out.filePath(QStringLiteral("panel-x-calculated.png"))) && ok;
  return ok ? 0 : 1;
}
