/*
 * Builds the motor library's three dialogs: a single-row editor, an import preview and the library
 * dialog that drives both. The library dialog fills its table from FLibrary.Entries(), and each
 * change command runs in the same order: MayEdit, then the editor or preview, then the library
 * change, then Save, then FillTable and a status line. The editor's accept callback hands the row
 * to the library itself (AddRow or ReplaceRow), so the library has already changed by the time
 * Save writes the user file. A failed save reads the file back, which drops the change. FChanged
 * is set on each successful save and on each reload.
 */
#include "TMotorLibraryDialog.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <variant>
#include <vector>

#include "AtomicFile.h"
#include "DriveBrands.h"

namespace {

// The constructor caps this at nine tenths of the screen's available area, so on small screens the
// dialog can open narrower than its columns.
constexpr QSize kLibraryDialogSize(1010, 520);  // every column of the shipped rows shows
constexpr QSize kImportDialogSize(760, 440);
// Column 0 of the library table also carries, under Qt::UserRole, whether the row is built in.
constexpr int kSourceColumn = 0;  // the library table: the source, then the columns of the file
const QString kCsvFilter = QStringLiteral("电机表 (*.csv)");
const QColor kBuiltInText(96, 96, 96);

// Passes the length explicitly, so the view needs no terminating zero.
QString Utf8(std::string_view AText) {
  return QString::fromUtf8(AText.data(), static_cast<qsizetype>(AText.size()));
}

// Titles in kMotorColumns' order; both tables put one extra column of their own in front of these.
QStringList ColumnTitles() {
  QStringList titles;
  for (const TMotorColumn& column : kMotorColumns) titles << Utf8(column.Title);
  return titles;
}

// The row's fields as cells of a read-only table row; numbers right-aligned.
void PutRow(QTableWidget& ATable, int ARow, int AFirstColumn, const TMotorRow& AMotor, const QColor* AText) {
  const std::array<QString, kMotorColumnCount> fields = MotorRowFields(AMotor);
  for (std::size_t c = 0; c < kMotorColumnCount; ++c) {
    auto* item = new QTableWidgetItem(fields[c]);
    // The first two columns stay left-aligned; the rest are numeric columns.
    if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A null colour keeps the table's default text colour; the library table passes kBuiltInText
    // for shipped rows only.
    if (AText != nullptr) item->setForeground(*AText);
    ATable.setItem(ARow, AFirstColumn + static_cast<int>(c), item);
  }
}

// Whole-row single selection lets SelectedUserRow read the row of the first selected item as the
// selected row.
void SetupReadOnlyTable(QTableWidget& ATable) {
  ATable.setSelectionBehavior(QAbstractItemView::SelectRows);
  ATable.setSelectionMode(QAbstractItemView::SingleSelection);
  ATable.setEditTriggers(QAbstractItemView::NoEditTriggers);
  ATable.verticalHeader()->setVisible(false);
  ATable.horizontalHeader()->setStretchLastSection(true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Row editor

TMotorRowDialog::TMotorRowDialog(const std::optional<TMotorRow>& ARow, TAcceptRow AAccept, QWidget* AParent)
    : QDialog(AParent), FAccept(std::move(AAccept)) {
  setObjectName(QStringLiteral("dlgMotorRow"));
  setWindowTitle(ARow ? QStringLiteral("编辑电机") : QStringLiteral("添加电机"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  // For a new row every field starts as an empty string (a value-initialised array).
  const std::array<QString, kMotorColumnCount> fields = ARow ? MotorRowFields(*ARow) : decltype(fields){};

  cbBrand = new QComboBox(this);
  cbBrand->setObjectName(QStringLiteral("cbBrand"));
  // A brand without a DriveBrandOf entry is left out of the list.
  for (const TMotorBrand brand : kLibraryBrands) {
    if (const TDriveBrand* entry = DriveBrandOf(brand)) cbBrand->addItem(Utf8(entry->Name));
  }
  // If the row's brand text is not in the list, findText gives -1 and the list shows no brand, so
  // TryAccept then reads an empty brand.
  if (ARow) cbBrand->setCurrentIndex(cbBrand->findText(fields[0]));
  form->addRow(Utf8(kMotorColumns[0].Title) + QStringLiteral("："), cbBrand);
  // Starts at 1 because column 0 is the brand list, so FFields[0] stays null and Field(0) returns
  // nullptr.
  for (std::size_t c = 1; c < kMotorColumnCount; ++c) {
    auto* field = new QLineEdit(fields[c], this);
    field->setObjectName(QStringLiteral("edt_") + Utf8(kMotorColumns[c].Key));
    FFields[c] = field;
    form->addRow(Utf8(kMotorColumns[c].Title) + QStringLiteral("："), field);
  }
  // The last two columns may be left empty; the placeholder texts say what an empty value means.
  FFields[kMotorColumnCount - 2]->setPlaceholderText(QStringLiteral("空：无带抱闸型号"));
  FFields[kMotorColumnCount - 1]->setPlaceholderText(QStringLiteral("空：未知"));

  lbProblem = new QLabel(this);
  lbProblem->setObjectName(QStringLiteral("lbProblem"));
  lbProblem->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
  lbProblem->setWordWrap(true);
  layout->addWidget(lbProblem);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOk"));
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TMotorRowDialog::TryAccept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// The file rules are checked first, then the library's callback. FRow is set only after both pass,
// so Row() stays empty while the editor shows a reason and stays open.
void TMotorRowDialog::TryAccept() {
  std::array<QString, kMotorColumnCount> texts;
  texts[0] = cbBrand->currentText();
  for (std::size_t c = 1; c < kMotorColumnCount; ++c) texts[c] = FFields[c]->text();
  std::variant<TMotorRow, std::string> row = MotorRowOfFields(texts);
  if (const auto* reason = std::get_if<std::string>(&row)) {
    lbProblem->setText(QString::fromStdString(*reason));
    return;
  }
  if (FAccept) {
    // The callback may already change the library (AddClick's callback adds the row); a returned
    // reason keeps the dialog open.
    if (const std::optional<std::string> refusal = FAccept(std::get<TMotorRow>(row))) {
      lbProblem->setText(QString::fromStdString(*refusal));
      return;
    }
  }
  FRow = std::get<TMotorRow>(row);
  accept();
}

// ---------------------------------------------------------------------------------------------
// Import preview

TMotorImportDialog::TMotorImportDialog(const TMotorCsv& ACsv, const QString& AFileName, QWidget* AParent)
    : QDialog(AParent) {
  setObjectName(QStringLiteral("dlgMotorImport"));
  setWindowTitle(QStringLiteral("导入电机 - ") + QFileInfo(AFileName).fileName());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("将添加以下 %1 行：").arg(ACsv.Rows.size()), this));
  lvImportRows =
      new QTableWidget(static_cast<int>(ACsv.Rows.size()), static_cast<int>(kMotorColumnCount) + 1, this);
  lvImportRows->setObjectName(QStringLiteral("lvImportRows"));
  SetupReadOnlyTable(*lvImportRows);
  lvImportRows->setHorizontalHeaderLabels(QStringList{QStringLiteral("行号")} + ColumnTitles());
  for (std::size_t r = 0; r < ACsv.Rows.size(); ++r) {
    // RowLines runs parallel to Rows, one line number per row read.
    auto* line = new QTableWidgetItem(QString::number(ACsv.RowLines[r]));
    line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lvImportRows->setItem(static_cast<int>(r), 0, line);
    PutRow(*lvImportRows, static_cast<int>(r), 1, ACsv.Rows[r], nullptr);
  }
  lvImportRows->resizeColumnsToContents();
  layout->addWidget(lvImportRows, 3);

  layout->addWidget(new QLabel(ACsv.Errors.empty()
                                   ? QStringLiteral("没有无法读取的行。")
                                   : QStringLiteral("以下 %1 行无法读取，不会添加：").arg(ACsv.Errors.size()),
                               this));
  lvImportErrors = new QListWidget(this);
  lvImportErrors->setObjectName(QStringLiteral("lvImportErrors"));
  for (const TMotorLineError& error : ACsv.Errors) {
    lvImportErrors->addItem(
        QStringLiteral("第 %1 行：%2").arg(error.Line).arg(QString::fromStdString(error.Reason)));
  }
  layout->addWidget(lvImportErrors, 1);

  auto* buttons = new QDialogButtonBox(this);
  btnConfirm =
      buttons->addButton(QStringLiteral("添加 %1 行").arg(ACsv.Rows.size()), QDialogButtonBox::AcceptRole);
  btnConfirm->setObjectName(QStringLiteral("btnImportConfirm"));
  // With no readable rows there is nothing to add, so the confirm button is disabled.
  btnConfirm->setEnabled(!ACsv.Rows.empty());
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(kImportDialogSize);
}

// ---------------------------------------------------------------------------------------------
// Library dialog

TMotorLibraryDialog::TMotorLibraryDialog(TMotorLibrary& ALibrary, QWidget* AParent)
    : QDialog(AParent), FLibrary(ALibrary) {
  setObjectName(QStringLiteral("dlgMotorLibrary"));
  setWindowTitle(QStringLiteral("电机库"));
  auto* layout = new QVBoxLayout(this);

  auto* fileState = new QHBoxLayout;
  lbFileProblem = new QLabel(this);
  lbFileProblem->setObjectName(QStringLiteral("lbFileProblem"));
  lbFileProblem->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
  lbFileProblem->setWordWrap(true);
  lbFileProblem->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fileState->addWidget(lbFileProblem, 1);
  btnOpenFolder = new QPushButton(QStringLiteral("打开所在文件夹"), this);
  btnOpenFolder->setObjectName(QStringLiteral("btnOpenFolder"));
  connect(btnOpenFolder, &QPushButton::clicked, this, &TMotorLibraryDialog::OpenFolderClick);
  fileState->addWidget(btnOpenFolder);
  btnReload = new QPushButton(QStringLiteral("重新读取"), this);
  btnReload->setObjectName(QStringLiteral("btnReload"));
  connect(btnReload, &QPushButton::clicked, this, &TMotorLibraryDialog::ReloadClick);
  fileState->addWidget(btnReload);
  layout->addLayout(fileState);

  // FillTable must come after BuildButtons, because it ends in UpdateButtons (which enables
  // btnEdit, btnDelete and btnExport) and ShowFileState (which uses the file-state widgets built
  // above).
  BuildTable();
  layout->addWidget(lvMotors, 1);
  lbStatus = new QLabel(this);
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  lbStatus->setWordWrap(true);
  lbStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(lbStatus);
  BuildButtons();
  FillTable();
  // Prefers the parent's screen. Example: an available area of 1024 × 600 gives 922 × 540 after
  // ×9/10, and bounding 1010 × 520 by it gives 922 × 520.
  const QScreen* screen = AParent != nullptr ? AParent->screen() : this->screen();
  const QSize available = screen != nullptr ? screen->availableGeometry().size() : kLibraryDialogSize;
  resize(kLibraryDialogSize.boundedTo(available * 9 / 10));
}

void TMotorLibraryDialog::BuildTable() {
  lvMotors = new QTableWidget(this);
  lvMotors->setObjectName(QStringLiteral("lvMotors"));
  lvMotors->setColumnCount(static_cast<int>(kMotorColumnCount) + 1);
  lvMotors->setHorizontalHeaderLabels(QStringList{QStringLiteral("来源")} + ColumnTitles());
  SetupReadOnlyTable(*lvMotors);
  connect(lvMotors, &QTableWidget::itemSelectionChanged, this, &TMotorLibraryDialog::UpdateButtons);
  // A double click on a shipped row does nothing; the edit button instead explains why shipped
  // rows cannot be edited.
  connect(lvMotors, &QTableWidget::cellDoubleClicked, this, [this] {
    if (SelectedUserRow()) EditClick();
  });
}

void TMotorLibraryDialog::BuildButtons() {
  auto* row = new QHBoxLayout;
  const auto add = [this, row](QPushButton*& AButton, const char* AName, const QString& ACaption,
                               void (TMotorLibraryDialog::*AHandler)()) {
    AButton = new QPushButton(ACaption, this);
    AButton->setObjectName(QString::fromLatin1(AName));
    // Without auto-default, Enter in the dialog does not press one of these command buttons.
    AButton->setAutoDefault(false);
    connect(AButton, &QPushButton::clicked, this, AHandler);
    row->addWidget(AButton);
  };
  add(btnAdd, "btnAdd", QStringLiteral("添加…"), &TMotorLibraryDialog::AddClick);
  add(btnEdit, "btnEdit", QStringLiteral("编辑…"), &TMotorLibraryDialog::EditClick);
  add(btnDelete, "btnDelete", QStringLiteral("删除"), &TMotorLibraryDialog::DeleteClick);
  add(btnImport, "btnImport", QStringLiteral("导入 CSV…"), &TMotorLibraryDialog::ImportClick);
  add(btnExport, "btnExport", QStringLiteral("导出 CSV…"), &TMotorLibraryDialog::ExportClick);
  btnExport->setToolTip(QStringLiteral("将用户添加的电机写入 CSV 文件"));
  row->addStretch();
  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  row->addWidget(close);
  // layout() is the QVBoxLayout made in the constructor, so this must run after that layout is
  // set.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void TMotorLibraryDialog::FillTable() {
  // Signals stay blocked while rows are rebuilt, so clearing the selection fires no
  // itemSelectionChanged; UpdateButtons is called explicitly at the end instead.
  const std::vector<TMotorEntry> entries = FLibrary.Entries();
  const QSignalBlocker block(lvMotors);
  lvMotors->clearSelection();
  lvMotors->setRowCount(static_cast<int>(entries.size()));
  for (std::size_t r = 0; r < entries.size(); ++r) {
    const bool builtIn = entries[r].Source == TMotorSource::BuiltIn;
    auto* source = new QTableWidgetItem(builtIn ? QStringLiteral("内置") : QStringLiteral("用户"));
    source->setData(Qt::UserRole, builtIn);
    if (builtIn) source->setForeground(kBuiltInText);
    lvMotors->setItem(static_cast<int>(r), kSourceColumn, source);
    PutRow(*lvMotors, static_cast<int>(r), kSourceColumn + 1, entries[r].Row,
           builtIn ? &kBuiltInText : nullptr);
  }
  lvMotors->resizeColumnsToContents();
  ShowFileState();
  UpdateButtons();
}

void TMotorLibraryDialog::ShowFileState() {
  const std::optional<std::string> refusal = FLibrary.EditRefusal();
  // The problem text and its two buttons appear only while the library refuses changes.
  lbFileProblem->setVisible(refusal.has_value());
  btnOpenFolder->setVisible(refusal.has_value());
  btnReload->setVisible(refusal.has_value());
  if (refusal) {
    lbFileProblem->setText(QString::fromStdString(*refusal) +
                           QStringLiteral("。修改该文件后请点击“重新读取”。"));
  }
}

void TMotorLibraryDialog::UpdateButtons() {
  const bool user = SelectedUserRow().has_value();
  btnEdit->setEnabled(user);
  btnDelete->setEnabled(user);
  // Export depends only on the library having user rows, not on the selection.
  btnExport->setEnabled(!FLibrary.UserRows().empty());
}

std::optional<TMotorRow> TMotorLibraryDialog::SelectedUserRow() const {
  const QList<QTableWidgetItem*> items = lvMotors->selectedItems();
  if (items.isEmpty()) return std::nullopt;
  // Maps the table row straight to the Entries() index, which holds only while the table keeps
  // FillTable's order (it is never sorted here).
  const int row = items.first()->row();
  const std::vector<TMotorEntry> entries = FLibrary.Entries();
  // A stale row index beyond the current entries counts as no selection.
  if (row < 0 || static_cast<std::size_t>(row) >= entries.size()) return std::nullopt;
  const TMotorEntry& entry = entries[static_cast<std::size_t>(row)];
  if (entry.Source != TMotorSource::User) return std::nullopt;
  return entry.Row;
}

void TMotorLibraryDialog::ShowStatus(const QString& AText, bool AError) {
  lbStatus->setStyleSheet(AError ? QStringLiteral("color: rgb(192, 0, 0);") : QString());
  lbStatus->setText(AText);
}

bool TMotorLibraryDialog::MayEdit() {
  if (const std::optional<std::string> refusal = FLibrary.EditRefusal()) {
    ShowStatus(QString::fromStdString(*refusal), true);
    return false;
  }
  return true;
}

// Only EServoError is caught; any other exception propagates with the library's in-memory change
// kept. FChanged is set only after a successful write.
bool TMotorLibraryDialog::Save() {
  try {
    FLibrary.SaveUserFile();
    FChanged = true;
    return true;
  } catch (const EServoError& failure) {
    // The file stays as it was; so do the rows shown.
    FLibrary.LoadUserFile();
    FillTable();
    ShowStatus(QStringLiteral("未能保存电机库：") + QString::fromStdString(failure.what()), true);
    return false;
  }
}

void TMotorLibraryDialog::AddClick() {
  if (!MayEdit()) return;
  TMotorRowDialog editor(
      std::nullopt, [this](const TMotorRow& ARow) { return FLibrary.AddRow(ARow); }, this);
  // A dialog closed by Cancel, or accepted without a stored row, changes nothing.
  if (editor.exec() != QDialog::Accepted || !editor.Row()) return;
  if (!Save()) return;
  FillTable();
  // The editor object still holds its accepted row after exec returns, so the name comes from the
  // edited values.
  ShowStatus(QStringLiteral("已添加 ") + QString::fromStdString(MotorRowName(*editor.Row())), false);
}

void TMotorLibraryDialog::EditClick() {
  const std::optional<TMotorRow> selected = SelectedUserRow();
  if (!selected) {
    ShowStatus(QStringLiteral("内置电机不能编辑；请选择一行用户电机。"), true);
    return;
  }
  if (!MayEdit()) return;
  TMotorRowDialog editor(
      selected,
      [this, &selected](const TMotorRow& ARow) {
        // The row to replace is found by its old brand and model, so changing the model in the
        // editor replaces that row rather than adding another.
        return FLibrary.ReplaceRow(selected->Brand, selected->Model, ARow);
      },
      this);
  if (editor.exec() != QDialog::Accepted || !editor.Row()) return;
  if (!Save()) return;
  FillTable();
  ShowStatus(QStringLiteral("已修改 ") + QString::fromStdString(MotorRowName(*editor.Row())), false);
}

void TMotorLibraryDialog::DeleteClick() {
  const std::optional<TMotorRow> selected = SelectedUserRow();
  if (!selected) {
    ShowStatus(QStringLiteral("内置电机不能删除；请选择一行用户电机。"), true);
    return;
  }
  if (!MayEdit()) return;
  const QString name = QString::fromStdString(MotorRowName(*selected));
  const auto answer = QMessageBox::question(this, windowTitle(), QStringLiteral("删除 %1？").arg(name),
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer != QMessageBox::Yes) return;
  // The library can still refuse the deletion; then nothing is saved.
  if (const std::optional<std::string> refusal = FLibrary.DeleteRow(selected->Brand, selected->Model)) {
    ShowStatus(QString::fromStdString(*refusal), true);
    return;
  }
  if (!Save()) return;
  FillTable();
  ShowStatus(QStringLiteral("已删除 ") + name, false);
}

void TMotorLibraryDialog::ImportClick() {
  if (!MayEdit()) return;
  const QString file =
      FChooseFile ? FChooseFile(false)
                  : QFileDialog::getOpenFileName(this, QStringLiteral("导入电机"), QString(), kCsvFilter);
  if (file.isEmpty()) return;
  const TMotorCsvFile read = ParseMotorImport(file);
  // Three outcomes: Read goes on to the preview, Absent reports a missing file, and any other
  // state reports Failure.
  if (read.State != TMotorCsvFile::TState::Read) {
    ShowStatus(QStringLiteral("无法读取 %1：%2")
                   .arg(QDir::toNativeSeparators(file), read.State == TMotorCsvFile::TState::Absent
                                                            ? QStringLiteral("文件不存在")
                                                            : QString::fromStdString(read.Failure)),
               true);
    return;
  }
  TMotorImportDialog preview(read.Csv, file, this);
  if (preview.exec() != QDialog::Accepted) return;
  // Each refusal names the index in Csv.Rows of a row the library would not take.
  const std::vector<TMotorRefusal> refused = FLibrary.AddRows(read.Csv.Rows);
  // Example: 10 rows with 2 refused gives 8 added.
  const std::size_t added = read.Csv.Rows.size() - refused.size();
  // When every row was refused nothing changed, so no save is made, but the table and the status
  // are still refreshed.
  if (added > 0 && !Save()) return;
  FillTable();
  QString text = QStringLiteral("已导入 %1 行").arg(added);
  for (const TMotorRefusal& refusal : refused) {
    text += QStringLiteral("；第 %1 行未导入：%2")
                .arg(read.Csv.RowLines[refusal.Index])
                .arg(QString::fromStdString(refusal.Reason));
  }
  // The status shows as an error whenever at least one row was refused, even though others were
  // added.
  ShowStatus(text, !refused.empty());
}

// Export only reads the library, so it does not go through MayEdit and works while edits are
// refused.
void TMotorLibraryDialog::ExportClick() {
  const QString file =
      FChooseFile ? FChooseFile(true)
                  : QFileDialog::getSaveFileName(this, QStringLiteral("导出电机"), QString(), kCsvFilter);
  if (file.isEmpty()) return;
  try {
    // Only the user's rows are written; shipped rows never go to the export file.
    WriteFileAtomically(file, MotorCsvBytes(FLibrary.UserRows()));
  } catch (const EServoError& failure) {
    ShowStatus(QStringLiteral("未能导出：") + QString::fromStdString(failure.what()), true);
    return;
  }
  ShowStatus(
      QStringLiteral("已导出 %1 行到 %2").arg(FLibrary.UserRows().size()).arg(QDir::toNativeSeparators(file)),
      false);
}

void TMotorLibraryDialog::OpenFolderClick() {
  // Opens the folder holding the user's motor file, not the file itself.
  const QUrl folder = QUrl::fromLocalFile(QFileInfo(FLibrary.UserFile()).absolutePath());
  if (FOpenUrl) {
    FOpenUrl(folder);
  } else {
    QDesktopServices::openUrl(folder);
  }
}

void TMotorLibraryDialog::ReloadClick() {
  // FChanged is set without comparing rows, since reading the file again may have changed them.
  FLibrary.LoadUserFile();
  FChanged = true;
  FillTable();
  // While the file is still refused, the status is cleared instead, because the file-problem line
  // already shows the reason.
  ShowStatus(FLibrary.EditRefusal() ? QString() : QStringLiteral("已重新读取电机库文件。"), false);
}
