#include "ServoCalc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <functional>
#include <string>
#include <utility>

#include "LibraryMotor.h"
#include "MotorLibrary.h"
#include "OutputFormats.h"
#include "ReportExport.h"
#include "ReportPrint.h"
#include "ServoConstants.h"
#include "ServoParamCalc.h"
#include "TMotorLibraryDialog.h"
#include "TReportView.h"
#include "ToolbarIcons.h"
#include "frmAxisMechParams.h"
#include "uMechConfig.h"

QString MainTitle;

bool InstallChineseQtTexts(QTranslator& translator) {
  if (!translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(&translator);
}

namespace {

const QString kConfigFilter = QStringLiteral("参数配置文件 (*.xml)");
const QString kDefaultConfig = QStringLiteral("default.xml");
// What the export's title block names while no readable file stands behind the window's values.
const QString kUnsavedConfig = QStringLiteral("(未保存的配置)");
const QString kExportCaption = QStringLiteral("输出");
constexpr int kStatusNoteMilliseconds = 10000;
constexpr QSize kDesignSize(747, 604);
constexpr QPoint kDesignPosition(540, 291);

// The platform's standard keys of a command plus the usual desktop key, each once.
QList<QKeySequence> ShortcutKeys(QKeySequence::StandardKey key, const QKeySequence& fallback) {
  QList<QKeySequence> keys =
      key == QKeySequence::UnknownKey ? QList<QKeySequence>() : QKeySequence::keyBindings(key);
  if (!fallback.isEmpty() && !keys.contains(fallback)) keys << fallback;
  return keys;
}

// The page of an axis tab whose panel is made later: the first time it is shown it asks for its panel,
// and it keeps the panel at its own size, as the tab widget keeps a page at the size of its pane. A
// panel made while the page has not been sized yet keeps its design size until then.
class TAxisTabPage final : public QWidget {
 public:
  TAxisTabPage(std::function<void()> AOnFirstShow, QWidget* AParent)
      : QWidget(AParent), FOnFirstShow(std::move(AOnFirstShow)) {}

  void SetContent(QWidget* AContent) {
    FContent = AContent;
    if (testAttribute(Qt::WA_Resized)) FContent->setGeometry(rect());
    if (isVisible()) FContent->show();  // a child made under a shown widget is not shown with it
  }

 protected:
  void showEvent(QShowEvent* AEvent) override {
    QWidget::showEvent(AEvent);
    if (FOnFirstShow) std::exchange(FOnFirstShow, nullptr)();
  }
  void resizeEvent(QResizeEvent* AEvent) override {
    QWidget::resizeEvent(AEvent);
    if (FContent != nullptr) FContent->setGeometry(rect());
  }

 private:
  std::function<void()> FOnFirstShow;
  QWidget* FContent = nullptr;
};

}  // namespace

TfrmServoCalc::TfrmServoCalc(TServoCalcOptions options, QWidget* parent)
    : QMainWindow(parent),
      FDialogs(options.Dialogs ? std::move(options.Dialogs) : std::make_unique<TQtServoDialogs>()),
      FStartFile(std::move(options.StartFile)),
      FRememberFile(options.RememberFile) {
  setObjectName("frmServoCalc");
  QFont font("Tahoma");
  font.setPointSize(8);
  setFont(font);
  FMotorLibrary = std::make_unique<TMotorLibrary>();
  BuildToolbar();
  BuildTabs();
  BuildStatusBar();
  resize(kDesignSize);
  PlaceOnScreen();
  FormCreate();
}

TfrmServoCalc::~TfrmServoCalc() {
  // Nothing is saved on close. The panels go before the configuration and message list they use.
  delete pcCalcTools;
  pcCalcTools = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layout

// The design position (540, 291), moved into the screen when the screen is too small for it; on a
// screen lower (or narrower) than the window with its frame, the window gives up height (the message
// lists get shorter) so that all of it, status bar included, stays visible. The size it starts with
// is the least it can be made; larger (up to maximised), the reports take the extra room.
void TfrmServoCalc::PlaceOnScreen() {
  const QScreen* s = screen();
  if (s == nullptr) {
    setMinimumSize(kDesignSize);
    move(kDesignPosition);
    return;
  }
  // The frame is not known before the window is shown: the style's title bar and frame widths
  // stand in for it.
  const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  const QSize frame(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
  // One border's width of slack on the right and at the bottom: frames are not all drawn alike.
  const QRect free = s->availableGeometry().adjusted(0, 0, -border, -border);
  const QSize start(std::min(kDesignSize.width(), free.width() - frame.width()),
                    std::min(kDesignSize.height(), free.height() - frame.height()));
  setMinimumSize(start);
  resize(start);
  QRect place(kDesignPosition, size() + frame);
  if (!free.contains(place)) {
    place.moveRight(std::min(place.right(), free.right()));
    place.moveBottom(std::min(place.bottom(), free.bottom()));
    place.moveLeft(std::max(place.left(), free.left()));
    place.moveTop(std::max(place.top(), free.top()));
  }
  move(place.topLeft());  // the position of the frame
}

void TfrmServoCalc::BuildToolbar() {
  tbMain = new QToolBar(this);
  tbMain->setObjectName("tbMain");
  tbMain->setMovable(false);
  tbMain->setFloatable(false);
  tbMain->setFixedHeight(29);
  tbMain->setIconSize(QSize(20, 20));
  tbMain->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, tbMain);

  struct Button {
    QToolButton** member;
    const char* name;
    const char* caption;
    TToolIcon icon;
    int width;
    void (TfrmServoCalc::*handler)();
    QKeySequence::StandardKey key;
    QKeySequence fallback;  // the usual desktop key, also where the platform has no standard binding
  };
  const Button buttons[] = {
      {&btnImportParams, "btnImportParams", "打开", TToolIcon::Open, 60, &TfrmServoCalc::btnImportParamsClick,
       QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {&btnSaveParams, "btnSaveParams", "保存", TToolIcon::Save, 60, &TfrmServoCalc::btnSaveParamsClick,
       QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {&btnSaveAsParams, "btnSaveAsParams", "另存为", TToolIcon::SaveAs, 64,
       &TfrmServoCalc::btnSaveAsParamsClick, QKeySequence::SaveAs,
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {&btnExportParams, "btnExportParams", "输出", TToolIcon::Export, 60,
       &TfrmServoCalc::btnExportParamsClick, QKeySequence::UnknownKey, QKeySequence(Qt::CTRL | Qt::Key_E)},
      {&btnPrint, "btnPrint", "打印", TToolIcon::Print, 60, &TfrmServoCalc::btnPrintClick,
       QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
  };
  for (const Button& b : buttons) {
    auto* button = new QToolButton(tbMain);
    button->setObjectName(b.name);
    button->setText(QString::fromUtf8(b.caption));
    button->setIcon(MakeToolIcon(b.icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFixedWidth(b.width);
    // The tooltip names the shortcut: "打开 (Ctrl+O)".
    button->setToolTip(
        b.fallback.isEmpty()
            ? button->text()
            : QStringLiteral("%1 (%2)").arg(button->text(), b.fallback.toString(QKeySequence::NativeText)));
    tbMain->addWidget(button);
    connect(button, &QToolButton::clicked, this, b.handler);
    for (const QKeySequence& keys : ShortcutKeys(b.key, b.fallback)) {
      auto* shortcut = new QShortcut(keys, this);
      connect(shortcut, &QShortcut::activated, this, b.handler);
    }
    *b.member = button;
  }

  btnMotorLibrary = new QToolButton(tbMain);
  btnMotorLibrary->setObjectName("btnMotorLibrary");
  btnMotorLibrary->setText(QStringLiteral("电机库…"));
  btnMotorLibrary->setToolTip(QStringLiteral("查看和维护其他品牌电机的型号数据"));
  btnMotorLibrary->setToolButtonStyle(Qt::ToolButtonTextOnly);
  btnMotorLibrary->setAutoRaise(true);
  tbMain->addWidget(btnMotorLibrary);
  connect(btnMotorLibrary, &QToolButton::clicked, this, &TfrmServoCalc::btnMotorLibraryClick);

  auto* notice = new QLabel(QStringLiteral("此参数仅供闭环卡使用！"), tbMain);
  notice->setObjectName("lbToolbarNotice");
  notice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  notice->setStyleSheet("color: rgb(128, 0, 0);");
  // 432 wide by design; it gives way where the window's frame and spacing need the room, so the
  // toolbar never folds its end into an overflow button.
  notice->setMaximumWidth(432);
  notice->setMinimumWidth(120);
  notice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  tbMain->addWidget(notice);
}

void TfrmServoCalc::BuildTabs() {
  pcCalcTools = new QTabWidget(this);
  pcCalcTools->setObjectName("pcCalcTools");
  // Styled on the tab bar alone: a style sheet on the tab widget would reach the panels and reset
  // the fonts of all their controls.
  pcCalcTools->tabBar()->setStyleSheet(
      "QTabBar::tab { width: 100px; color: black; background: rgb(221, 235, 253);"
      " border: 1px solid rgb(150, 170, 200); border-top-left-radius: 6px; border-top-right-radius: 6px;"
      " padding: 2px; }"
      "QTabBar::tab:selected { color: teal; background: white; }");
  FAxes[kTabX].AxisIdx = aiX;
  FAxes[kTabX].Name = "frmAxisParam1";
  FAxes[kTabY].AxisIdx = aiY;
  FAxes[kTabY].Name = "frmAxisParam2";
  FAxes[kTabB].AxisIdx = aiB;
  FAxes[kTabB].Name = "frmAxisParamB";
  frmAxisParam1 = new TfrmAxisParam(pcCalcTools);
  frmAxisParam1->setObjectName(FAxes[kTabX].Name);
  FAxes[kTabX].Page = frmAxisParam1;
  FAxes[kTabX].Panel = frmAxisParam1;
  // The Y and B tabs start with a page alone; their panels come when the page is first shown.
  FAxes[kTabY].Page = new TAxisTabPage([this] { AxisPanel(kTabY); }, pcCalcTools);
  FAxes[kTabY].Page->setObjectName("tsAxisY");
  FAxes[kTabB].Page = new TAxisTabPage([this] { AxisPanel(kTabB); }, pcCalcTools);
  FAxes[kTabB].Page->setObjectName("tsAxisB");
  pcCalcTools->addTab(FAxes[kTabX].Page, QStringLiteral("  X  轴 "));
  pcCalcTools->addTab(FAxes[kTabY].Page, QStringLiteral("  Y  轴 "));
  pcCalcTools->addTab(FAxes[kTabB].Page, QStringLiteral("  B  轴 "));
  pcCalcTools->setCurrentIndex(0);
  setCentralWidget(pcCalcTools);

  ConnectPanel(frmAxisParam1);
  // The X panel's calculate button goes through the window's forwarder; Y and B keep their own wiring.
  frmAxisParam1->btnCalc->disconnect(frmAxisParam1);
  connect(frmAxisParam1->btnCalc, &QPushButton::clicked, this, &TfrmServoCalc::frmAxisParam1btnCalcClick);
  // F5 calculates the visible axis from anywhere in the window.
  auto* calculate = new QShortcut(QKeySequence(Qt::Key_F5), this);
  calculate->setObjectName("scCalculate");
  connect(calculate, &QShortcut::activated, this, [this] {
    const int tab = pcCalcTools->currentIndex();
    if (tab >= kTabX && tab <= kTabB) AxisPanel(tab)->btnCalc->click();
  });

  mmPrint = new QTextEdit(this);
  mmPrint->setObjectName("mmPrint");
  mmPrint->setReadOnly(true);
  SetupExportDocument(*mmPrint->document());
  mmPrint->hide();
}

void TfrmServoCalc::ConnectPanel(TfrmAxisParam* panel) {
  // A floating-point fault of a calculate click is shown in the window's message box.
  panel->SetMessageHandler([this](const QString& text) { ShowMessage(text, TMessageKind::Error); });
  panel->SetMotorLibrary(FMotorLibrary.get());
  panel->SetMotorLibraryHandler([this] { btnMotorLibraryClick(); });
  // Enter on a focused 开始计算 calculates.
  panel->btnCalc->setAutoDefault(true);
  panel->btnCalc->setToolTip(QStringLiteral("%1 (F5)").arg(panel->btnCalc->text()));
  // Every edit of a panel shows at once in the title whether the document has unsaved changes.
  connect(panel, &TfrmAxisParam::FormEdited, this, &TfrmServoCalc::UpdateTitle);
}

TfrmAxisParam* TfrmServoCalc::AxisPanel(int tab) {
  TAxisTab& axis = FAxes.at(static_cast<std::size_t>(tab));
  if (axis.Panel != nullptr) return axis.Panel;
  auto* panel = new TfrmAxisParam(axis.Page);
  panel->setObjectName(axis.Name);
  axis.Panel = panel;
  ConnectPanel(panel);
  // Once the configuration exists the panel takes over the form the window kept for it, as loaded
  // (and edited by the commands) since; before that, the start loads it like the others.
  if (FMechConfig != nullptr) {
    panel->SetConfiguration(FMechConfig.get(), FErrorList.get());
    panel->AdoptForm(axis.AxisIdx, axis.Form, axis.UnknownMotorModel);
  }
  static_cast<TAxisTabPage*>(axis.Page)->SetContent(panel);
  return panel;
}

bool TfrmServoCalc::PanelMade(int tab) const {
  return FAxes.at(static_cast<std::size_t>(tab)).Panel != nullptr;
}

TAxisForm& TfrmServoCalc::FormOf(int tab) {
  TAxisTab& axis = FAxes.at(static_cast<std::size_t>(tab));
  return axis.Panel != nullptr ? axis.Panel->Form() : axis.Form;
}

const TAxisForm& TfrmServoCalc::FormOf(int tab) const {
  const TAxisTab& axis = FAxes.at(static_cast<std::size_t>(tab));
  return axis.Panel != nullptr ? axis.Panel->Form() : axis.Form;
}

const std::string& TfrmServoCalc::UnknownMotorModelOf(int tab) const {
  const TAxisTab& axis = FAxes.at(static_cast<std::size_t>(tab));
  return axis.Panel != nullptr ? axis.Panel->UnknownMotorModel() : axis.UnknownMotorModel;
}

void TfrmServoCalc::BuildStatusBar() {
  auto* bar = new QStatusBar(this);
  bar->setObjectName("sbMain");
  bar->setFixedHeight(19);
  bar->setSizeGripEnabled(false);
  struct Pane {
    const char* name;
    const char* text;
    const char* color;
    int width;
  };
  const Pane panes[] = {
      {"lbStatusHint", "此工具仅供粗略计算！如需获得精确数据请使用专业软件进行测算！", "rgb(0, 128, 0)", 387},
      {"lbStatusCard", "此参数仅供闭环卡使用！", "rgb(128, 0, 0)", 190},
      {"lbStatusMaker", "栎澜科技", "black", 207},
  };
  for (const Pane& p : panes) {
    auto* label = new QLabel(QString::fromUtf8(p.text), bar);
    label->setObjectName(p.name);
    label->setStyleSheet(QString("color: %1;").arg(p.color));
    // The maker's pane takes what is left of the window's width, at most its design width.
    if (&p == &panes[2]) {
      label->setMaximumWidth(p.width);
    } else {
      label->setFixedWidth(p.width);
    }
    bar->addWidget(label);
  }
  setStatusBar(bar);
  lbStatusHint = bar->findChild<QLabel*>(QStringLiteral("lbStatusHint"));
  FStatusHintText = lbStatusHint->text();
  tmStatusNote = new QTimer(this);
  tmStatusNote->setObjectName("tmStatusNote");
  tmStatusNote->setSingleShot(true);
  tmStatusNote->setInterval(kStatusNoteMilliseconds);
  connect(tmStatusNote, &QTimer::timeout, this, [this] { lbStatusHint->setText(FStatusHintText); });
}

void TfrmServoCalc::ShowStatusNote(const QString& text) {
  lbStatusHint->setText(text);
  lbStatusHint->setToolTip(text);
  tmStatusNote->start();
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TfrmServoCalc::FormCreate() {
  MainTitle = QStringLiteral(" 栎澜 - 伺服参数计算工具 V") + GetVersionText();
  setWindowTitle(MainTitle);

  FErrorList = std::make_unique<TNCErrorList>();

  FFileName = FStartFile ? *FStartFile : FRememberFile ? ReadLastConfigPath() : QString();
  if (!FFileName.isEmpty() && QFileInfo::exists(FFileName)) {
    SetTitleForFile(FFileName);
  } else {
    // No file of the user's: the values are the defaults (or those of a "default.xml" in the
    // working directory), and the first Save asks where to keep them.
    if (!FFileName.isEmpty()) ShowStatusNote(QStringLiteral("上次的配置文件不存在：") + FFileName);
    FFileName = kDefaultConfig;
    FNoFileChosen = true;
    FUndefined = true;
  }

  FMechConfig = std::make_unique<TQRX5060MechConfig>(FFileName.toStdString());
  for (const TAxisTab& axis : FAxes) {
    if (axis.Panel != nullptr) axis.Panel->SetConfiguration(FMechConfig.get(), FErrorList.get());
  }
  // A file that cannot be read leaves the defaults; Save then asks for a name, so the file is never
  // replaced unless the user picks it again.
  if (QFileInfo::exists(FFileName) && !ReadConfiguration(FFileName)) FUndefined = true;

  LoadConfig();
}

bool TfrmServoCalc::ReadConfiguration(const QString& path) {
  try {
    FMechConfig->ReadFromFile(path.toStdString());
    return true;
  } catch (const EConfigReadError& failure) {
    ShowMessage(QString::fromStdString(failure.what()), TMessageKind::Warning);
    return false;
  }
}

QString TfrmServoCalc::GetVersionText() {
  return QString("%1.%2").arg(SERVO_VERSION_PATCH).arg(SERVO_VERSION_TWEAK);
}

QString TfrmServoCalc::ReadLastConfigPath() {
  QSettings settings(QStringLiteral("Velmaront"), QStringLiteral("Movadrix"));
  return settings.value(QStringLiteral("XMLPath")).toString();
}

void TfrmServoCalc::WriteLastConfigPath(const QString& path) {
  QSettings settings(QStringLiteral("Velmaront"), QStringLiteral("Movadrix"));
  // Always absolute: a start from another folder finds the same file.
  settings.setValue(QStringLiteral("XMLPath"), QFileInfo(path).absoluteFilePath());
  settings.sync();
}

void TfrmServoCalc::SetTitleForFile(const QString& path) {
  FTitleFile = path;
  UpdateTitle();
}

void TfrmServoCalc::UpdateTitle() {
  const QString title = FTitleFile.isEmpty() ? MainTitle : FTitleFile + MainTitle;
  setWindowTitle(FormsDiffer() ? QStringLiteral("*") + title : title);
}

void TfrmServoCalc::ShowMessage(const QString& text, TMessageKind kind) {
  FDialogs->ShowMessage(this, text, kind);
}

QString TfrmServoCalc::StartFolder() const {
  if (FNoFileChosen) return DocumentsFolder();
  return QFileInfo(FFileName).absolutePath();
}

QString TfrmServoCalc::DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? QDir::homePath() : documents;
}

void TfrmServoCalc::btnMotorLibraryClick() {
  CommitEdits();
  TMotorLibraryDialog dialog(*FMotorLibrary, this);
  const QString filter = QStringLiteral("电机表 (*.csv)");
  dialog.SetFileChooser([this, &dialog, &filter](bool ASave) {
    if (!ASave) return FDialogs->OpenFileName(&dialog, filter, DocumentsFolder());
    QString chosenFilter;
    return FDialogs->SaveFileName(&dialog, filter,
                                  QDir(DocumentsFolder()).filePath(QStringLiteral("motors.csv")),
                                  &chosenFilter, QStringLiteral("导出电机"));
  });
  dialog.exec();
  if (!dialog.Changed()) return;
  for (TAxisTab& axis : FAxes) {
    // A form without its panel follows the library as a panel's form does.
    if (axis.Panel != nullptr) {
      axis.Panel->RefreshMotorModels();
    } else {
      ResolveLibraryMotor(axis.Form, *FMotorLibrary);
    }
  }
  UpdateTitle();
}

void TfrmServoCalc::LoadConfig() {
  for (TAxisTab& axis : FAxes) {
    if (axis.Panel != nullptr) {
      axis.Panel->LoadConfig(axis.AxisIdx);
      continue;
    }
    axis.UnknownMotorModel =
        LoadAxisForm(axis.Form, FMechConfig->AxisRecord(axis.AxisIdx), axis.AxisIdx, FMotorLibrary.get());
  }
  KeepFormsAsSaved();
  // An entry of the file the library lacks: the panel shows 手动输入 and keeps the name for the file.
  QStringList unknown;
  for (int tab = kTabX; tab <= kTabB; ++tab) {
    if (UnknownMotorModelOf(tab).empty()) continue;
    unknown << QStringLiteral("%1 轴电机型号“%2”不在电机库中")
                   .arg(QString::fromStdString(FormOf(tab).AxisLabel()),
                        QString::fromStdString(UnknownMotorModelOf(tab)));
  }
  if (!unknown.isEmpty()) ShowStatusNote(unknown.join(QStringLiteral("；")));
}

void TfrmServoCalc::SaveConfig() {
  for (TAxisTab& axis : FAxes) {
    if (axis.Panel != nullptr) {
      axis.Panel->SaveConfig();
    } else {
      axis.Form.SaveConfig(FMechConfig->AxisRecord(axis.AxisIdx));
    }
  }
}

void TfrmServoCalc::CommitEdits() {
  // A form without its panel has no field being edited.
  for (const TAxisTab& axis : FAxes) {
    if (axis.Panel != nullptr) axis.Panel->CommitEdit();
  }
}

void TfrmServoCalc::KeepFormsAsSaved() {
  FSavedForms = {FormOf(kTabX), FormOf(kTabY), FormOf(kTabB)};
  UpdateTitle();
}

bool TfrmServoCalc::FormsDiffer() const {
  // Before the panels are loaded there is nothing to compare.
  if (FMechConfig == nullptr) return false;
  for (int tab = kTabX; tab <= kTabB; ++tab) {
    if (!(FormOf(tab) == FSavedForms[static_cast<std::size_t>(tab)])) return true;
  }
  return false;
}

bool TfrmServoCalc::Modified() {
  CommitEdits();
  return FormsDiffer();
}

bool TfrmServoCalc::MayDiscardChanges() {
  if (!Modified()) return true;
  switch (FDialogs->AskSaveChanges(this)) {
    case TSaveChoice::Save:
      btnSaveParamsClick();
      // Only when the parameters were written (a cancelled or failed save keeps them).
      return !Modified();
    case TSaveChoice::Discard:
      return true;
    case TSaveChoice::Cancel:
      return false;
  }
  return false;
}

void TfrmServoCalc::closeEvent(QCloseEvent* event) {
  if (MayDiscardChanges()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TfrmServoCalc::frmAxisParam1btnCalcClick() {
  frmAxisParam1->btnCalcClick();
}

// ---------------------------------------------------------------------------------------------
// File commands

void TfrmServoCalc::btnImportParamsClick() {
  if (!MayDiscardChanges()) return;
  const QString path = FDialogs->OpenFileName(this, kConfigFilter, StartFolder());
  if (path.isEmpty()) return;
  // After a failed read the defaults stand in the window under the file's name; Save asks for a
  // name, so neither this file nor the one opened before is ever overwritten with them.
  FUndefined = !ReadConfiguration(path);
  FNoFileChosen = false;
  FFileName = path;
  SetTitleForFile(path);
  // The window then shows what a start with this file shows: no report, no message of the
  // document before.
  for (const TAxisTab& axis : FAxes) {
    if (axis.Panel != nullptr) axis.Panel->ClearRun();  // a panel not made yet has run nothing
  }
  LoadConfig();
}

// Writes the panels into the records and the records to path; on failure (a value the file cannot
// hold included) shows the reason and returns false, leaving the previous file, the title and the
// remembered path as they were.
bool TfrmServoCalc::SaveConfigurationTo(const QString& path, bool rebind) {
  try {
    SaveConfig();
    if (rebind) {
      FMechConfig->SaveToFile(path.toStdString());
    } else {
      FMechConfig->SaveConfig();
    }
    return true;
  } catch (const ESaveError& e) {
    ShowMessage(QString::fromStdString(e.what()), TMessageKind::Warning);
    return false;
  }
}

void TfrmServoCalc::btnSaveParamsClick() {
  CommitEdits();
  if (FUndefined) {
    btnSaveAsParamsClick();
    return;
  }
  if (!SaveConfigurationTo(FFileName, false)) return;
  KeepFormsAsSaved();
  if (FRememberFile) WriteLastConfigPath(FFileName);
}

void TfrmServoCalc::btnSaveAsParamsClick() {
  CommitEdits();
  // Without a file of the user's, the dialog offers the usual name in the user's documents.
  const QString start = FNoFileChosen ? QDir(DocumentsFolder()).filePath(kDefaultConfig) : StartFolder();
  const QString chosen = FDialogs->SaveFileName(this, kConfigFilter, start, nullptr, QString());
  if (chosen.isEmpty()) return;
  const QString path = QFileInfo(chosen).absoluteFilePath();
  if (!SaveConfigurationTo(path, true)) return;
  FUndefined = false;
  FNoFileChosen = false;
  FFileName = path;
  SetTitleForFile(path);
  KeepFormsAsSaved();
  if (FRememberFile) WriteLastConfigPath(path);
}

// ---------------------------------------------------------------------------------------------
// Export and print

void TfrmServoCalc::ComposeReport(bool withX, bool withY, bool forPdf) {
  SaveConfig();
  TReportView report(mmPrint->document());
  // The sheet names the file only when the values came from it or went into it.
  const QString sheetFile = FUndefined ? kUnsavedConfig : FFileName;
  // The run may correct the forms; the panels that exist show them afterwards.
  const auto showForms = [this] {
    for (int tab : {kTabX, kTabY}) {
      if (PanelMade(tab)) FAxes[static_cast<std::size_t>(tab)].Panel->FormChanged();
    }
  };
  try {
    if (forPdf) {
      ComposePdfExport(*FMechConfig, FormOf(kTabX), FormOf(kTabY), withX, withY, sheetFile,
                       QDate::currentDate(), report, *FErrorList);
    } else {
      ComposeExport(*FMechConfig, FormOf(kTabX), FormOf(kTabY), withX, withY, report, *FErrorList);
    }
  } catch (const EFloatError&) {
    showForms();
    throw;
  }
  showForms();
}

void TfrmServoCalc::Export(const TOutputFormat& format, const QString& fileName, bool withX, bool withY) {
  ComposeReport(withX, withY, format.Content == TReportContent::PdfExport);
  TReportOutput output;
  output.Composition = mmPrint->document();
  SaveReportOutput(format, output, fileName);
}

void TfrmServoCalc::btnExportParamsClick() {
  CommitEdits();
  QString fileType;
  const QString path =
      FDialogs->SaveFileName(this, ExportDialogFilter(), StartFolder(), &fileType, kExportCaption);
  if (path.isEmpty()) return;
  try {
    // The chosen file type decides the format (and the extension the dialog added).
    Export(ExportFormatOfSuffix(SuffixOfFilter(fileType)), path, true, true);
  } catch (const EFloatError& fault) {
    ShowMessage(QString::fromStdString(fault.what()), TMessageKind::Error);
  } catch (const EServoError& failure) {
    ShowMessage(QString::fromStdString(failure.what()), TMessageKind::Warning);
  }
}

void TfrmServoCalc::btnPrintClick() {
  CommitEdits();
  try {
    ComposeReport(true, true, false);
  } catch (const EFloatError& fault) {
    ShowMessage(QString::fromStdString(fault.what()), TMessageKind::Error);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!FDialogs->PrinterSetup(this, printer)) return;
  printer.setDocName(QString::fromUtf8(kPrintJobTitle));
  if (!PrintReport(*mmPrint->document(), printer, kPrintPageRect)) {
    ShowMessage(QStringLiteral("无法启动打印。"), TMessageKind::Warning);
  }
}
