// The calculation run of the panel, its message list and the calculate command.
#include <QEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "FloatCheck.h"
#include "ServoConstants.h"
#include "TExtChecksDialog.h"
#include "TSizingDialog.h"
#include "frmAxisMechParams.h"
#include "uMechConfig.h"

namespace {

constexpr int kRowRole = Qt::UserRole;  // item data of a message row: its report line

// Index into ilMsgs of a message level: the level minus one; elNone has no icon.
int IconIndexOf(TNCErrorLevel ALevel, qsizetype AIconCount) {
  const int index = static_cast<int>(ALevel) - 1;
  return index >= 0 && index < AIconCount ? index : -1;
}

std::unique_ptr<QTreeWidgetItem> MessageRow(const TNCErrorMsg& AMsg, const QList<QIcon>& AIcons) {
  auto item = std::make_unique<QTreeWidgetItem>();
  const int icon = IconIndexOf(AMsg.ErrorLevel, AIcons.size());
  if (icon >= 0) item->setIcon(0, AIcons[icon]);
  item->setText(0, QStringLiteral("行%1").arg(AMsg.Line));
  // The two-character marker backslash n is a line break.
  item->setText(1, QString::fromStdString(AMsg.Msg).replace(QLatin1String("\\n"), QLatin1String("\n")));
  item->setData(0, kRowRole, AMsg.Line);
  return item;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Report view
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::SetupReport() {
  FReport = std::make_unique<TReportView>(mmAllResults->document());
  FReport->SetScrollHook([this] {
    QScrollBar* bar = mmAllResults->verticalScrollBar();
    bar->setValue(bar->maximum());
  });
  FReport->SetFocusHook([this] {
    mmAllResults->setTextCursor(FReport->Cursor());
    mmAllResults->setFocus(Qt::OtherFocusReason);
  });
}

TReportView& TfrmAxisParam::Report() {
  return *FReport;
}

// ---------------------------------------------------------------------------------------------
// Calculation run
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::CalcInit() {
  FMech.reset();
  FMech = ::CalcInit(AxisRecord(), FForm);
  FormChanged();  // the chuck values worked out
}

void TfrmAxisParam::CalcParam(TReportView& mmlogs, TNCErrorList& errList) {
  if (!FMech) return;  // nothing to analyse before CalcInit has built a model
  ::CalcParam(*FMech, AxisRecord(), FForm, mmlogs, errList);
}

void TfrmAxisParam::CalcServo(TReportView& mmlogs, TNCErrorList& errList) {
  ::CalcServo(FMech.get(), AxisRecord(), FForm, mmlogs, errList);
}

void TfrmAxisParam::CalcResults(TReportView& mmlogs, TNCErrorList& errList) {
  CalcInit();
  CalcParam(mmlogs, errList);
  CalcServo(mmlogs, errList);
}

// ---------------------------------------------------------------------------------------------
// Message panel
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::ListErrors(const TNCErrorList& ErrList) {
  lvMessages->clear();
  // The rows are made first and handed to the list in one step (one update of the view); if making
  // them fails, the list stays empty.
  std::vector<std::unique_ptr<QTreeWidgetItem>> rows;
  for (std::int32_t i = 0; i < ErrList.Count(); ++i) rows.push_back(MessageRow(ErrList.Items(i), ilMsgs));
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (std::unique_ptr<QTreeWidgetItem>& row : rows) items.append(row.release());
  lvMessages->addTopLevelItems(items);

  btnMsgNotes->setText(QStringLiteral("提醒%1个").arg(ErrList.NotesCount()));
  btnMsgWarnings->setText(QStringLiteral("警告%1个").arg(ErrList.WarningCount()));
  btnMsgErrors->setText(QStringLiteral("错误%1个").arg(ErrList.ErrorCount()));
}

void TfrmAxisParam::lvMessagesDblClick() {
  const QList<QTreeWidgetItem*> selected = lvMessages->selectedItems();
  if (selected.isEmpty()) return;
  const int row = selected.first()->data(0, kRowRole).toInt();
  // The report may have been cleared (a configuration was opened) while the list still shows the
  // messages of the last run: a row that names no line of the report selects nothing.
  const int start = FReport->LineStart(row);
  if (start < 0) return;
  FReport->SetSelStart(start);
  FReport->SetSelLength(static_cast<int>(FReport->LineText(row).size()));
  FReport->Focus();
}

void TfrmAxisParam::btnMsgNotesMouseLeave() {
  for (QToolButton* button : {btnMsgErrors, btnMsgWarnings, btnMsgNotes}) button->setChecked(false);
}

bool TfrmAxisParam::eventFilter(QObject* AWatched, QEvent* AEvent) {
  const bool counterButton =
      AWatched == btnMsgNotes || AWatched == btnMsgWarnings || AWatched == btnMsgErrors;
  if (counterButton && AEvent->type() == QEvent::Leave) btnMsgNotesMouseLeave();
  return QWidget::eventFilter(AWatched, AEvent);
}

// ---------------------------------------------------------------------------------------------
// Calculate command
// ---------------------------------------------------------------------------------------------

void TfrmAxisParam::CheckParamValid() {
  FForm.CheckParamValid();
  FormChanged();
}

void TfrmAxisParam::FocusNextAfterLoadMass() {
  // A field still being edited loses the focus, and with it applies its range, before the save.
  for (QWidget* next = ceLoadMass->nextInFocusChain(); next != ceLoadMass; next = next->nextInFocusChain()) {
    if (!isAncestorOf(next)) continue;
    if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(this)) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool TfrmAxisParam::IsBound() const {
  if (FConfig == nullptr || FAxisIdx < aiX || FAxisIdx > aiB) return false;
  return FConfig->Axis(FAxisIdx) != nullptr;
}

void TfrmAxisParam::btnCalcClick() {
  // The main window loads every panel before it shows them; a panel without its axis has nothing
  // to calculate.
  if (!IsBound() || FErrors == nullptr) {
    qWarning("calculate command on an axis panel without its axis record or message list");
    return;
  }
  CommitEdit();
  FocusNextAfterLoadMass();
  try {
    CalculateAxis(FMech, AxisRecord(), FForm, *FReport, *FErrors);
  } catch (const EFloatError& fault) {
    // The run stops here: the report keeps what was written, the list the previous click's rows.
    FormChanged();
    ShowMessage(QString::fromStdString(fault.what()));
    return;
  }
  FormChanged();
  ListErrors(*FErrors);
}

void TfrmAxisParam::btnExtChecksClick() {
  CommitEdit();
  const TExtTransmission transmission =
      FForm.IsRotary() ? TExtTransmission::Rotary
                       : ExtTransmissionOfTransMech(FForm.ListIndex(TFormList::cbTransMech));
  TExtChecksDialog dialog(FForm.ExtInputs(), FForm.ExtChecks(), transmission,
                          FForm.Value(TFormField::ceScrewDiameter), this);
  if (dialog.exec() != QDialog::Accepted) return;
  ApplyExtChecks(dialog.On(), dialog.Inputs());
}

void TfrmAxisParam::ApplyExtChecks(bool AOn, const TExtCheckInputs& AInputs) {
  FForm.SetExtChecks(AOn);
  FForm.SetExtInputs(AInputs);
  if (IsBound()) FForm.SaveExtChecks(AxisRecord());
  emit FormEdited();
}

void TfrmAxisParam::ClearRun() {
  FMech.reset();
  FReport->Clear();
  ListErrors(TNCErrorList());
}

void TfrmAxisParam::btnSizingClick() {
  CommitEdit();
  TSizingDialog dialog(FForm, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (const auto candidate = dialog.SelectedCandidate()) ApplySizingCandidate(*candidate);
}

void TfrmAxisParam::ApplySizingCandidate(const TSizingCandidate& ACandidate) {
  FForm.ApplySizingCandidate(ACandidate);
  FormChanged();
}

void TfrmAxisParam::SetMessageHandler(std::function<void(const QString&)> handler) {
  FMessageHandler = std::move(handler);
}

void TfrmAxisParam::ShowMessage(const QString& AText) {
  if (FMessageHandler) {
    FMessageHandler(AText);
    return;
  }
  QMessageBox::critical(this, QString::fromUtf8(kAppTitle.data(), static_cast<qsizetype>(kAppTitle.size())),
                        AText);
}
