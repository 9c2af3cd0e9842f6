#pragma once
// The axis panel: the input form of one machine axis (X, Y or the rotary axis B) beside its report.
#include <QIcon>
#include <QList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "AxisCalcRun.h"
#include "ServoParamCalc.h"
#include "TNumericField.h"
#include "TReportView.h"
#include "ui_frmAxisMechParams.h"

class QGroupBox;
class QLabel;
class QTimer;
class QToolButton;
class TGroupBoxStyle;

// The fixed layout comes from the form file (every control a public member named as its object);
// this class adds the controls made at run time and the behaviour. The rotary-axis groups exist
// only on the B panel and are reached by their names (FindControl).
//
// The panel edits the record MechConfig->Axis(FAxisIdx): LoadConfig fills the fields from it and
// SaveConfig writes them back. The calculate button saves the panel, runs the calculation of the
// axis into the panel's report and lists its messages from ErrorList.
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
  // Icons of the message levels: 0 note, 1 warning, 2 error, 3 the errors button (16 × 16).
  QList<QIcon> ilMsgs;

  // Binds the panel to axis 1 (X), 2 (Y), 3 (Z) or 5 (B) and fills the fields from its record and
  // its "MM" and "Pulse" attributes; ends with the steps of a load and one run of the refresh, so
  // the panel is complete without waiting for a timer tick. std::out_of_range for an index without
  // a record; std::logic_error without MechConfig.
  void LoadConfig(std::int32_t axisIdx);
  // Writes the fields into the record of the bound axis and "MM"/"Pulse" into its element
  // (std::logic_error without MechConfig, std::out_of_range before the first load).
  void SaveConfig();

  // The report of the panel: a view over mmAllResults' document, owned by the panel.
  TReportView& Report();

  // The calculation run of the bound axis. CalcInit builds FMech from the record and writes the
  // chuck values back into cbRotMass and ceRotInertia; CalcParam and CalcServo write the analysis
  // and the drive parameters (without a model CalcParam writes nothing and CalcServo its notice);
  // CalcResults runs the three in order. They throw EFloatError on a floating-point fault; what
  // was written before stays.
  void CalcInit();
  void CalcParam(TReportView& mmlogs, TNCErrorList& errList);
  void CalcServo(TReportView& mmlogs, TNCErrorList& errList);
  void CalcResults(TReportView& mmlogs, TNCErrorList& errList);

  // Shows the messages of ErrList in lvMessages and their counts on the three counter buttons.
  void ListErrors(const TNCErrorList& ErrList);
  // Selects the report line of the selected message and focuses the report.
  void lvMessagesDblClick();
  // The mouse left a counter button: all three are released.
  void btnMsgNotesMouseLeave();

  // Before a run: medium stiffness and rolled screw grade where nothing is chosen, and a maximum
  // speed not below the rated speed.
  void CheckParamValid();
  // The calculate command (btnCalc): corrects and saves the panel, clears ErrorList and the report,
  // runs the calculation and lists its messages. A floating-point fault ends the run and goes to
  // the message handler; the report keeps what was written and the list the previous messages.
  void btnCalcClick();
  // Where the calculate command shows a floating-point fault. Without a handler: a message box
  // titled "伺服工具".
  void SetMessageHandler(std::function<void(const QString&)> handler);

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
  // Releases the counter buttons when the mouse leaves one of them.
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  static QFont PanelFont(QFont ABase);
  void SetupAppearance();
  void SetupReport();
  void CreateMessageArea();
  QToolButton* AddCounterButton(const QString& AName, const QString& ACaption, int AIcon);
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

  // Record transfer (frmAxisRecordTransfer.cpp).
  TAxisMechConfig& AxisRecord() const;
  TNumericField* RotField(const char* AName) const;
  void LoadFields(TAxisMechConfig& AAxis);
  void LoadPulseEquivalent(TAxisMechConfig& AAxis);
  void LoadRotaryFields(const TAxisMechConfig& AAxis);
  void FixGantryDualDrive();
  void SaveFields(TAxisMechConfig& AAxis) const;
  void SavePulseEquivalent(TAxisMechConfig& AAxis) const;
  void SaveRotaryFields(TAxisMechConfig& AAxis);

  // Calculation, messages and the calculate command (frmAxisCalcCommand.cpp).
  bool IsBound() const;
  TAxisPanelValues PanelValues() const;
  void ApplyWriteBack(const TCalcWriteBack& AWriteBack);
  void FocusNextAfterLoadMass();
  void ShowMessage(const QString& AText);

  TGroupBoxStyle* FGroupBoxStyle = nullptr;  // child of the panel
  std::unique_ptr<TReportView> FReport;      // over mmAllResults' document
  std::function<void(const QString&)> FMessageHandler;
};
