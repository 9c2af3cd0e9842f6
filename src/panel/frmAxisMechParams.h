#pragma once
// The axis panel: the input form of one machine axis (X, Y or the rotary axis B) beside its report.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "ServoParamCalc.h"
#include "TNumericField.h"
#include "ui_frmAxisMechParams.h"

class QGroupBox;
class QLabel;
class QTimer;
class QToolButton;
class TGroupBoxStyle;

// The fixed layout comes from the form file (every control a public member named as its object);
// this class adds the controls made at run time and the behaviour. The rotary-axis groups exist
// only on the B panel and are reached by their names (FindControl).
class TfrmAxisParam final : public QWidget, public Ui::TfrmAxisParam {
  Q_OBJECT

 public:
  // Axis index of the rotary axis B; 1 is X, 2 is Y.
  static constexpr std::int32_t kRotaryAxisIdx = 5;

  explicit TfrmAxisParam(QWidget* AParent = nullptr);
  ~TfrmAxisParam() override;
  TfrmAxisParam(const TfrmAxisParam&) = delete;
  TfrmAxisParam& operator=(const TfrmAxisParam&) = delete;

  // Panel state. The axis index is set when the panel is bound to its axis record.
  std::int32_t FAxisIdx = 0;
  std::unique_ptr<TMech> FMech;   // mechanism model of the last calculation
  std::string FAxisLabel;         // axis letter used in report texts
  bool FMechPnlHChanged = false;  // the rack-and-pinion growth of pnlMachine has been applied

  // Controls made in code: the counter buttons of the message toolbar and the refresh timer.
  QToolButton* btnMsgNotes = nullptr;
  QToolButton* btnMsgWarnings = nullptr;
  QToolButton* btnMsgErrors = nullptr;
  QTimer* tmr1 = nullptr;

  // Shows the group of the chosen transmission and re-stacks the machine area; on the rotary axis
  // hides the transmission choice instead. Wired to a change of cbTransMech.
  void cbTransMechChange(QObject* Sender);
  // Wired to a change of the check state of cbReducerEn.
  void cbReducerEnClick(QObject* Sender);
  // Enables the reducer group as cbReducerEn says; the left number of the ratio never.
  void UpdateReducerControls();
  // Rotary axis: a known inertia is typed, otherwise the chuck's size and mass are.
  void DoKnowRotInertiaClick(QObject* Sender);
  // Wired to a change of either speed field; the speeds are checked only when a calculation starts.
  void ceMotorMaxSpeedChange(QObject* Sender);
  // Adds the rotary-axis groups gpRotParam and gpLoadParam to gbMachine, once per panel.
  void CreateRotParamControls();
  // Rotary axis: stacks pnlReducer below gpLoadParam and sizes pnlMachine to it.
  void AdjustPanelSize();
  // Fills the house-series size list with the rated powers ("%.2f" in the user's locale).
  void FillQ6PowerList();
  // The periodic refresh (tmr1, every 10 ms): rack-and-pinion growth, motor inputs by brand.
  void tmr1Timer();

  // A control of the panel by its object name, or nullptr.
  template <class T = QWidget>
  T* FindControl(const QString& AName) const {
    return findChild<T*>(AName);
  }

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void SetupAppearance();
  void CreateMessageArea();
  QToolButton* AddCounterButton(const QString& AName, const QString& ACaption);
  void WireHandlers();

  void AlignControls();
  void AlignLeftColumn();
  void SetMachineHeight(int AHeight);
  void StackBelow(const QWidget* AAbove);

  QGroupBox* AddRotGroup(const QString& AName, const QString& ACaption, const QRect& AGeometry);
  QLabel* AddRotLabel(QWidget* AParent, const QString& AName, const QString& ACaption, int ALeft, int ATop);
  TNumericField* AddRotField(QWidget* AParent, const QString& AName, const QRect& AGeometry, double AHi);
  void AddRotRow(QWidget* AParent, const QString& AFieldName, const QString& ACaption, const QString& AUnit,
                 int ATop, double AHi);

  void GrowMachineAreaForRack();
  void ShowMotorInputs(bool AHouseSeries);
  void CopyHouseSeriesData();

  TGroupBoxStyle* FGroupBoxStyle = nullptr;  // child of the panel
};
