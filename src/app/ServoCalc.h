#pragma once
// The main window: three axis tabs, the file commands, export and print, the last-file memory.
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "TAxisForm.h"
#include "TServoDialogs.h"

struct TOutputFormat;
class QLabel;
class QPrinter;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class TfrmAxisParam;
class TMotorLibrary;
class TNCErrorList;
class TQRX5060MechConfig;

class QTranslator;

// Loads Qt's own Chinese texts (standard dialogs, OK/Cancel) into translator and installs it; false
// when the translation files are not installed (Debian: qt6-translations-l10n).
bool InstallChineseQtTexts(QTranslator& translator);

// Title of the window, built once at start-up: " 栎澜 - 伺服参数计算工具 V" and the version text.
extern QString MainTitle;

// How the window starts. The defaults are those of the desktop program.
struct TServoCalcOptions {
  std::unique_ptr<TServoDialogs> Dialogs;  // none: the desktop's own dialogs and message boxes
  std::optional<QString> StartFile;        // set: start with this file instead of the remembered one
  bool RememberFile = true;                // read and write the remembered file of the user
};

class TfrmServoCalc final : public QMainWindow {
  Q_OBJECT

 public:
  // Runs the start-up (FormCreate).
  explicit TfrmServoCalc(TServoCalcOptions options = {}, QWidget* parent = nullptr);
  ~TfrmServoCalc() override;

  // File commands of the toolbar.
  void btnImportParamsClick();
  void btnSaveParamsClick();
  void btnSaveAsParamsClick();
  void btnExportParamsClick();
  void btnPrintClick();
  void frmAxisParam1btnCalcClick();
  // The motor library dialog (toolbar "电机库…" and the panels' "…" button); when it changed the
  // library, the panels' model drop-downs are filled anew.
  void btnMotorLibraryClick();

  // The three panels in axis order X, Y, B.
  void LoadConfig();
  void SaveConfig();
  // Ends the edit of a focused field, as leaving it would; every command does this first.
  void CommitEdits();
  // Whether a panel value differs from what was last loaded or saved.
  bool Modified();
  // The window title: the current file and MainTitle, led by "*" while the panels hold unsaved changes.
  void UpdateTitle();

  // The remembered configuration file of the current user.
  static QString ReadLastConfigPath();
  static void WriteLastConfigPath(const QString& path);
  // The last two numbers of the four-part program version, "3.4" for version 1.2.3.4.
  static QString GetVersionText();

  // Writes the composition the format writes (the export composition, or the PDF composition) of the
  // X and/or Y report to a file. Throws EFloatError when a floating-point fault stops the composition,
  // ESaveError when the file cannot be written (the previous file then stays whole).
  void Export(const TOutputFormat& format, const QString& fileName, bool withX, bool withY);

  const QString& FileName() const { return FFileName; }
  TQRX5060MechConfig& Config() const { return *FMechConfig; }
  TNCErrorList& Errors() const { return *FErrorList; }
  // The motor library of the panels' model drop-downs: the built-in rows and the user's motor file.
  TMotorLibrary& MotorLibrary() const { return *FMotorLibrary; }

  // The panels of the three tabs. The X panel is made with the window; the Y and B panels when their
  // tab is first shown or anything asks for them (these accessors), so that the start makes only
  // what its first frame shows. Until then the window keeps their forms, loaded and saved as a
  // panel's would be.
  TfrmAxisParam* frmAxisParam1 = nullptr;
  TfrmAxisParam* frmAxisParam2() { return AxisPanel(kTabY); }
  TfrmAxisParam* frmAxisParamB() { return AxisPanel(kTabB); }
  // Whether the panel of a tab (0 X, 1 Y, 2 B) has been made.
  bool PanelMade(int tab) const;
  QTabWidget* pcCalcTools = nullptr;
  QToolBar* tbMain = nullptr;
  QToolButton* btnImportParams = nullptr;
  QToolButton* btnSaveParams = nullptr;
  QToolButton* btnSaveAsParams = nullptr;
  QToolButton* btnExportParams = nullptr;
  QToolButton* btnPrint = nullptr;
  QToolButton* btnMotorLibrary = nullptr;
  QTextEdit* mmPrint = nullptr;
  QLabel* lbStatusHint = nullptr;  // first pane of the status bar
  QTimer* tmStatusNote = nullptr;  // ends a note shown in lbStatusHint

 private:
  static constexpr int kTabX = 0;
  static constexpr int kTabY = 1;
  static constexpr int kTabB = 2;
  // An axis tab: its page, its panel once made, and until then the form the panel will show.
  struct TAxisTab {
    std::int32_t AxisIdx = 0;
    const char* Name = "";
    QWidget* Page = nullptr;         // the tab's page: the panel itself (X) or its holder (Y, B)
    TfrmAxisParam* Panel = nullptr;  // child of Page, or Page itself
    TAxisForm Form;                  // the axis's form while Panel is not made
    std::string UnknownMotorModel;   // the entry of the last load the library lacks (no panel yet)
  };
  // The panel of a tab, made (and given the tab's form) on the first call.
  TfrmAxisParam* AxisPanel(int tab);
  // The wiring every panel gets from the window.
  void ConnectPanel(TfrmAxisParam* panel);
  // The form of a tab: its panel's, or the one the window keeps while there is no panel.
  TAxisForm& FormOf(int tab);
  const TAxisForm& FormOf(int tab) const;
  const std::string& UnknownMotorModelOf(int tab) const;

  void BuildToolbar();
  void BuildTabs();
  void BuildStatusBar();
  void PlaceOnScreen();
  void FormCreate();
  void SetTitleForFile(const QString& path);
  // Saves the panels into their records and runs the X then the Y calculation into mmPrint at the
  // export font size: the export composition, or forPdf the PDF composition of the current file, dated
  // today. EFloatError when a floating-point fault stops it.
  void ComposeReport(bool withX, bool withY, bool forPdf);
  bool SaveConfigurationTo(const QString& path, bool rebind);
  // Reads the configuration file; false after showing the notice of a file that cannot be read.
  bool ReadConfiguration(const QString& path);
  void KeepFormsAsSaved();
  // The folder of the current configuration file, where the file dialogs start.
  QString StartFolder() const;
  void ShowMessage(const QString& text, TMessageKind kind);
  // Shows text in the status bar's first pane for ten seconds; then its usual text returns.
  void ShowStatusNote(const QString& text);
  // The user's documents folder, where the dialogs start while no file of the user's is open.
  static QString DocumentsFolder();
  // Whether a panel's form differs from its last loaded or saved state (a field being typed in
  // counts as far as its text has gone into the form).
  bool FormsDiffer() const;
  // With unsaved changes, asks "参数已修改，是否保存？": true when the changes were saved or may be
  // dropped, false when the user cancelled or the save did not happen.
  bool MayDiscardChanges();

 protected:
  // Asks "参数已修改，是否保存？" when a panel value changed since the last load or save.
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<TServoDialogs> FDialogs;
  std::optional<QString> FStartFile;
  bool FRememberFile = true;
  std::unique_ptr<TNCErrorList> FErrorList;
  std::unique_ptr<TQRX5060MechConfig> FMechConfig;
  std::unique_ptr<TMotorLibrary> FMotorLibrary;
  // No readable file of the user's stands behind the values (the file's content could not be read,
  // or the start found no file of the user's): Save asks for a name (Save As) instead of writing.
  bool FUndefined = false;
  // The start found no file of the user's; the dialogs start in the user's documents folder.
  bool FNoFileChosen = false;
  QString FFileName;
  QString FTitleFile;                    // the file the title names; empty: MainTitle alone
  QString FStatusHintText;               // the usual text of lbStatusHint
  std::array<TAxisForm, 3> FSavedForms;  // the panels' forms as last loaded or saved
  std::array<TAxisTab, 3> FAxes;         // X, Y, B in tab order
};
