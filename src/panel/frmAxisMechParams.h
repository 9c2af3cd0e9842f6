#pragma once
// The axis panel: the input form of one machine axis (X, Y or the rotary axis B) beside its report.
#include <QIcon>
#include <QList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AxisCalcRun.h"
#include "ServoConstants.h"
#include "ServoParamCalc.h"
#include "TAxisForm.h"
#include "TNumericField.h"
#include "TReportView.h"
#include "ui_frmAxisMechParams.h"

class QGroupBox;
class QLabel;
class QToolButton;
class TAxisFormView;
class TGroupBoxStyle;
class TMotorLibrary;
class TQRX5060MechConfig;

// The fixed layout comes from the form file (every control a public member named as its object);
// this class adds the controls made at run time and the behaviour. The rotary-axis groups exist
// only on the B panel and are reached by their names (FindControl).
//
// The panel is a view of its axis form (TAxisForm), bound to it by its TAxisFormView: a value the user
// enters, a list choice or a check box writes the form, and every change of the form is shown at once
// in the controls (values, enabled and visible states). The rules live in the form. The panel edits the
// record Config.Axis(FAxisIdx) of the machine configuration it is given: LoadConfig fills the form from it
// and SaveConfig writes it back. The calculate button saves the panel, runs the calculation of the
// axis into the panel's report and lists its messages from the message list it is given.
class TfrmAxisParam final : public QWidget, public Ui::TfrmAxisParam {
  Q_OBJECT

 public:
  // Axis index of the rotary axis B; 1 is X, 2 is Y.
  static constexpr std::int32_t kRotaryAxisIdx = aiB;

  explicit TfrmAxisParam(QWidget* AParent = nullptr);
  ~TfrmAxisParam() override;
  TfrmAxisParam(const TfrmAxisParam&) = delete;
  TfrmAxisParam& operator=(const TfrmAxisParam&) = delete;

  // The machine configuration whose records the panel edits and the message list of its runs; both
  // are owned by the caller and must outlive the panel's use of them.
  void SetConfiguration(TQRX5060MechConfig* AConfig, TNCErrorList* AErrors);
  // The motor library whose rows the model drop-down (cbMotorModel) offers and a loaded file's entry
  // is looked up in; owned by the caller, outliving the panel's use of it. Without one the drop-down
  // offers 手动输入 alone.
  void SetMotorLibrary(const TMotorLibrary* ALibrary);
  const TMotorLibrary* MotorLibrary() const { return FLibrary; }
  // The library's rows changed: the drop-down is filled anew and the form's entry looked up again.
  void RefreshMotorModels();
  // What the library button (btnMotorLibrary) opens; without a handler the button is hidden.
  void SetMotorLibraryHandler(std::function<void()> AHandler);
  // The entry the last load named that the library lacks (the form keeps it for the file); empty
  // when the load named none or the library has it.
  const std::string& UnknownMotorModel() const { return FUnknownMotorModel; }

  // Panel state. The axis index is set when the panel is bound to its axis record.
  std::int32_t FAxisIdx = 0;
  std::unique_ptr<TMech> FMech;   // mechanism model of the last calculation
  bool FMechPnlHChanged = false;  // the rack-and-pinion growth of pnlMachine has been applied

  // The form the panel shows.
  TAxisForm& Form() { return FForm; }
  const TAxisForm& Form() const { return FForm; }
  // Shows every value and state of the form in the controls; call after changing the form directly.
  void FormChanged();

  // Controls made in code: the counter buttons of the message toolbar.
  QToolButton* btnMsgNotes = nullptr;
  QToolButton* btnMsgWarnings = nullptr;
  QToolButton* btnMsgErrors = nullptr;
  // Icons of the message levels: 0 note, 1 warning, 2 error, 3 the errors button (16 × 16).
  QList<QIcon> ilMsgs;

  // Binds the panel to axis 1 (X), 2 (Y), 3 (Z) or 5 (B) and loads its form from the record (see
  // TAxisForm::LoadConfig); the rotary-axis panel makes its extra groups on its first load.
  // std::out_of_range for an index without a record; std::logic_error without configuration.
  void LoadConfig(std::int32_t axisIdx);
  // Binds the panel to axis axisIdx with a form already loaded from that axis's record (LoadAxisForm,
  // which returned AUnknownMotorModel) instead of loading the record again: the panel then shows
  // what LoadConfig would show. The main window keeps the form of a panel it has not made yet and
  // hands it over this way. Fails as LoadConfig does.
  void AdoptForm(std::int32_t axisIdx, const TAxisForm& AForm, const std::string& AUnknownMotorModel);
  // Ends the edit of the focused field as leaving it would, then writes the form into the record of
  // the bound axis (std::logic_error without configuration, std::out_of_range before the first load).
  void SaveConfig();
  // Ends the edit of a field of this panel that has the focus: its text is entered as when the user
  // leaves it (range, rounding) and goes into the form.
  void CommitEdit();

  // The report of the panel: a view over mmAllResults' document, owned by the panel.
  TReportView& Report();

  // Shows the messages of ErrList in lvMessages and their counts on the three counter buttons.
  void ListErrors(const TNCErrorList& ErrList);
  // Empties the report, the message list and its counts, and drops the model of the last run.
  void ClearRun();
  // Selects the report line of the selected message and focuses the report.
  void lvMessagesDblClick();
  // The mouse left a counter button: all three are released.
  void btnMsgNotesMouseLeave();

  // Before a run: medium stiffness and rolled screw grade where nothing is chosen, and a maximum
  // speed not below the rated speed (TAxisForm::CheckParamValid, shown).
  void CheckParamValid();
  // The calculate command (btnCalc): corrects and saves the panel, clears the message list and the report,
  // runs the calculation and lists its messages. A floating-point fault ends the run and goes to
  // the message handler; the report keeps what was written and the list the previous messages.
  void btnCalcClick();
  // The extended-check dialog (btnExtChecks): shows the form's inputs for the axis's transmission;
  // OK writes them into the form and the record's element (ApplyExtChecks), Cancel changes nothing.
  void btnExtChecksClick();
  void ApplyExtChecks(bool AOn, const TExtCheckInputs& AInputs);
  // The sizing assistant (btnSizing): the sweep of the form as it stands; "应用" puts the chosen
  // candidate into the form (ApplySizingCandidate) and shows it, Cancel changes nothing. Nothing is
  // calculated or saved.
  void btnSizingClick();
  void ApplySizingCandidate(const TSizingCandidate& ACandidate);
  // Where the calculate command shows a floating-point fault. Without a handler: a message box
  // titled "伺服工具".
  void SetMessageHandler(std::function<void(const QString&)> handler);

  // Shows the group of the chosen transmission and re-stacks the machine area; on the rotary axis
  // hides the transmission choice instead. Wired to a change of cbTransMech.
  void cbTransMechChange(QObject* Sender);
  // Wired to a change of the check state of cbReducerEn: passes it to the form, which enables the
  // reducer group as cbReducerEn says (the left number of the ratio never).
  void cbReducerEnClick(QObject* Sender);
  // Rotary axis, wired to a change of cbRotInertiaKnown (Sender) when the rotary groups are made:
  // passes it to the form; a known inertia is typed, otherwise the chuck's size and mass are.
  void DoKnowRotInertiaClick(QObject* Sender);
  // Wired to a change of the text of either speed field (Sender: ceMotorRatedSpeed or
  // ceMotorMaxSpeed): passes it to the form; the speeds are checked only when a calculation starts.
  void ceMotorMaxSpeedChange(QObject* Sender);
  // Adds the rotary-axis groups gpRotParam and gpLoadParam to gbMachine, once per panel.
  void CreateRotParamControls();
  // Rotary axis: stacks pnlReducer below gpLoadParam and sizes pnlMachine to it.
  void AdjustPanelSize();
  // Fills the house-series size list with the rated powers ("%.2f" in the user's locale).
  void FillQ6PowerList();
  // Refreshes the house-series motor inputs of the form (TAxisForm::RefreshHouseSeries, which the
  // form also runs on each of its changes) and shows the form, rack-and-pinion growth included.
  void tmr1Timer();

 signals:
  // The form changed (an edit, a load, a calculation's corrections, the extended-check inputs).
  void FormEdited();

 public:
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
  TNumericField* AddRotField(QWidget* AParent, const QString& AName, const QRect& AGeometry);
  void AddRotRow(QWidget* AParent, const QString& AFieldName, const QString& ACaption, const QString& AUnit,
                 int ATop);

  void GrowMachineAreaForRack();

  // The panel's own part of showing the form: the machine area stacked for the transmission.
  void ShowLayout();
  // The model drop-down: shown for a brand of the library, filled with its rows, at the form's entry.
  void ShowMotorModels();
  // The user chose item AIndex of cbMotorModel: 手动输入 (0) or a library entry.
  void cbMotorModelChange(int AIndex);

  // Binds the panel to the axis of a load: the model of the last run goes, the rotary axis makes its
  // groups (once per panel).
  void BindAxis(std::int32_t AAxisIdx);
  // Shows a form just loaded or adopted, the machine area stacked anew.
  void ShowLoadedForm();

  // Record lookup.
  TAxisMechConfig& RecordOf(std::int32_t AAxisIdx) const;
  TAxisMechConfig& AxisRecord() const;

  // Messages and the calculate command.
  bool IsBound() const;
  void FocusNextAfterLoadMass();
  void ShowMessage(const QString& AText);

  TAxisForm FForm;
  TQRX5060MechConfig* FConfig = nullptr;     // not owned
  TNCErrorList* FErrors = nullptr;           // not owned
  std::int32_t FShownTransMech = -2;         // transmission the machine area was last stacked for
  TGroupBoxStyle* FGroupBoxStyle = nullptr;  // child of the panel
  std::unique_ptr<TAxisFormView> FView;      // the controls bound to FForm
  std::unique_ptr<TReportView> FReport;      // over mmAllResults' document
  std::function<void(const QString&)> FMessageHandler;
  const TMotorLibrary* FLibrary = nullptr;  // not owned
  std::function<void()> FLibraryHandler;
  // The entries behind cbMotorModel's items after 手动输入: a row and whether it is its brake version.
  std::vector<std::pair<TMotorRow, bool>> FModelEntries;
  std::int32_t FModelListBrand = -2;  // the brand cbMotorModel was filled for; -2: to be filled
  std::string FUnknownMotorModel;
};
