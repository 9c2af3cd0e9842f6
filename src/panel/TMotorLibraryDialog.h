#pragma once
// The motor library dialog ("电机库"): every row of the library in a table (the shipped rows marked
// "内置" and read-only), and the user's rows added, edited, deleted, imported from a motor file (after
// a preview of the rows and the bad lines) and exported. Every change is saved to the user's motor
// file at once (TMotorLibrary::SaveUserFile). A user file with a line that cannot be read is named
// with that line, its folder can be opened, and changes are refused with that reason until the
// user mends it and reads it again.
#include <QDialog>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "MotorCsv.h"
#include "MotorLibrary.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// The editor of one row: brand, model and the ratings as a motor file holds them. "确定" checks the
// row by the file's rules and then by AAccept (the library's own refusal, e.g. a repeated model);
// a reason is shown in the editor, which stays open.
class TMotorRowDialog final : public QDialog {
  Q_OBJECT

 public:
  using TAcceptRow = std::function<std::optional<std::string>(const TMotorRow&)>;
  // ARow: the row to edit; none for a new row.
  TMotorRowDialog(const std::optional<TMotorRow>& ARow, TAcceptRow AAccept, QWidget* AParent = nullptr);

  // The field of column AColumn (kMotorColumns' order); column 0, the brand, is a list.
  QLineEdit* Field(std::size_t AColumn) const { return FFields[AColumn]; }
  QComboBox* BrandList() const { return cbBrand; }
  QLabel* ProblemLabel() const { return lbProblem; }
  // The row accepted; none until "确定" succeeded.
  const std::optional<TMotorRow>& Row() const { return FRow; }
  // Checks the fields and, when the row passes, accepts the dialog.
  void TryAccept();

 private:
  TAcceptRow FAccept;
  std::array<QLineEdit*, kMotorColumnCount> FFields{};
  QComboBox* cbBrand = nullptr;
  QLabel* lbProblem = nullptr;
  std::optional<TMotorRow> FRow;
};

// The preview of a file to import: the rows it gives and its bad lines by number and reason. Nothing
// joins the library here; "添加" accepts, the caller then adds the rows.
class TMotorImportDialog final : public QDialog {
  Q_OBJECT

 public:
  TMotorImportDialog(const TMotorCsv& ACsv, const QString& AFileName, QWidget* AParent = nullptr);

  QTableWidget* RowTable() const { return lvImportRows; }
  QListWidget* ErrorList() const { return lvImportErrors; }
  QPushButton* ConfirmButton() const { return btnConfirm; }

 private:
  QTableWidget* lvImportRows = nullptr;
  QListWidget* lvImportErrors = nullptr;
  QPushButton* btnConfirm = nullptr;
};

class TMotorLibraryDialog final : public QDialog {
  Q_OBJECT

 public:
  // ALibrary is owned by the caller and outlives the dialog.
  explicit TMotorLibraryDialog(TMotorLibrary& ALibrary, QWidget* AParent = nullptr);

  // Asks for the file to import (ASave false) or to export to (ASave true); an empty name cancels.
  // Without a chooser: the desktop's file dialogs.
  using TFileChooser = std::function<QString(bool ASave)>;
  void SetFileChooser(TFileChooser AChooser) { FChooseFile = std::move(AChooser); }
  // Opens a folder for the user; without an opener: QDesktopServices::openUrl.
  void SetUrlOpener(std::function<void(const QUrl&)> AOpener) { FOpenUrl = std::move(AOpener); }

  // The library's rows changed while the dialog was open (the panels' lists are then filled anew).
  bool Changed() const { return FChanged; }

  // The commands of the buttons.
  void AddClick();
  void EditClick();
  void DeleteClick();
  void ImportClick();
  void ExportClick();
  void OpenFolderClick();
  void ReloadClick();

  QTableWidget* Table() const { return lvMotors; }
  QLabel* FileProblemLabel() const { return lbFileProblem; }
  QLabel* StatusLabel() const { return lbStatus; }
  QPushButton* OpenFolderButton() const { return btnOpenFolder; }

 private:
  void BuildTable();
  void BuildButtons();
  // Shows every row of the library and the state of the user's file.
  void FillTable();
  void ShowFileState();
  void UpdateButtons();
  // The user row of the selected table row; none for a shipped row or no selection.
  std::optional<TMotorRow> SelectedUserRow() const;
  // Saves the user's file; on failure shows why and reads the file again (the change is dropped).
  bool Save();
  void ShowStatus(const QString& AText, bool AError);
  // Shows the refusal of changes when the user file cannot be changed now; true when it can.
  bool MayEdit();

  TMotorLibrary& FLibrary;
  TFileChooser FChooseFile;
  std::function<void(const QUrl&)> FOpenUrl;
  bool FChanged = false;
  QTableWidget* lvMotors = nullptr;
  QLabel* lbFileProblem = nullptr;
  QPushButton* btnOpenFolder = nullptr;
  QPushButton* btnReload = nullptr;
  QPushButton* btnAdd = nullptr;
  QPushButton* btnEdit = nullptr;
  QPushButton* btnDelete = nullptr;
  QPushButton* btnImport = nullptr;
  QPushButton* btnExport = nullptr;
  QLabel* lbStatus = nullptr;
};
