/*
 * Implements the dialog interface with the desktop's Qt dialogs. The open and save file dialogs
 * take a Qt filter string, and the save dialog keeps its default suffix in step with the chosen
 * file type through SuffixOfFilter. Message boxes and the save-changes question are modal and
 * titled with AppTitle(). Each method blocks until the user answers and returns that answer to the
 * caller.
 */
#include "TServoDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

// Only the first "*.ext" pattern counts: "图片 (*.png *.jpg)" gives "png", while "所有文件 (*)" gives an
// empty text, so the dialog then adds no extension.
QString SuffixOfFilter(const QString& filter) {
  const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

QString TQtServoDialogs::OpenFileName(QWidget* parent, const QString& filter, const QString& startDir) {
  return QFileDialog::getOpenFileName(parent, QString(), startDir, filter);
}

QString TQtServoDialogs::SaveFileName(QWidget* parent, const QString& filter, const QString& startDir,
                                      QString* selectedFilter, const QString& caption) {
  QFileDialog dialog(parent, caption, startDir, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The chosen file type gives the extension of a name typed without one; the dialog asks before
  // it replaces an existing file.
  dialog.setDefaultSuffix(SuffixOfFilter(filter.split(QStringLiteral(";;")).value(0)));
  // Choosing another file type in the dialog moves the default suffix with it. The dialog is the
  // context object, so the connection ends with the dialog, and the captured reference stays valid
  // while exec() runs.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& chosen) { dialog.setDefaultSuffix(SuffixOfFilter(chosen)); });
  // A cancelled dialog, or an accepted one with no file, gives an empty text, and selectedFilter
  // is then left untouched.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  // selectedFilter is optional: callers that do not need the chosen type pass nullptr.
  if (selectedFilter != nullptr) *selectedFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().constFirst();
}

bool TQtServoDialogs::PrinterSetup(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void TQtServoDialogs::ShowMessage(QWidget* parent, const QString& text, TMessageKind kind) {
  switch (kind) {
    case TMessageKind::Information:
      QMessageBox::information(parent, AppTitle(), text, QMessageBox::Ok);
      break;
    case TMessageKind::Warning:
      QMessageBox::warning(parent, AppTitle(), text, QMessageBox::Ok);
      break;
    case TMessageKind::Error:
      QMessageBox::critical(parent, AppTitle(), text, QMessageBox::Ok);
      break;
  }
}

// Enter chooses 保存 because it is the default button. Any outcome other than the two named buttons,
// including closing the box, is treated as Cancel.
TSaveChoice TQtServoDialogs::AskSaveChanges(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, AppTitle(), QStringLiteral("参数已修改，是否保存？"),
                  QMessageBox::NoButton, parent);
  QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
  box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.exec();
  if (box.clickedButton() == save) return TSaveChoice::Save;
  if (box.clickedButton() == discard) return TSaveChoice::Discard;
  return TSaveChoice::Cancel;
}
