// The motor library dialog: the shipped rows read-only, a row added through the editor (its reason
// shown when the rules or the library refuse it) and saved, a user row deleted, an import previewed
// and added only when confirmed, and a damaged user file named with its line and its folder offered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "MotorLibrary.h"
#include "TMotorLibraryDialog.h"

namespace {

// Runs AAnswer on the modal dialog of type T that the next step opens, then closes it if still open.
template <class T>
void WhenModal(std::function<void(T&)> AAnswer, bool* AOpened = nullptr) {
  // singleShot(0) queues the answer, so it runs only after the next call has entered the modal
  // dialog's event loop; that is the only moment activeModalWidget returns the dialog. If the next
  // step opens no modal of type T, qobject_cast gives null, AOpened records false and the answer
  // never runs.
  QTimer::singleShot(0, [AAnswer = std::move(AAnswer), AOpened] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (AOpened != nullptr) *AOpened = dialog != nullptr;
    if (dialog == nullptr) return;
    AAnswer(*dialog);
    // Rejecting a dialog that is still shown lets the blocking call return, so the test goes on
    // even when the answer leaves the dialog open; a dialog the answer already closed is left
    // alone.
    if (dialog->isVisible()) dialog->reject();
  });
}

// Clicks the given standard button on the message box that the next step opens, queued in the same
// way as WhenModal.
void AnswerQuestion(QMessageBox::StandardButton AButton) {
  QTimer::singleShot(0, [AButton] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // An ASSERT inside the lambda returns only from the lambda: a missing box fails the test, but
    // the button is then never clicked.
    ASSERT_NE(box, nullptr);
    box->button(AButton)->click();
  });
}

// Types a whole row into the editor: the ten fields of a motor file's line.
void TypeRow(TMotorRowDialog& AEditor, const std::array<const char*, kMotorColumnCount>& AFields) {
  // The brand is chosen by the text shown in the combo box; for an unknown brand, findText gives
  // -1 and setCurrentIndex(-1) leaves no brand selected.
  AEditor.BrandList()->setCurrentIndex(AEditor.BrandList()->findText(QString::fromUtf8(AFields[0])));
  // Index 0 is the brand, so the text fields start at 1; Field(c) is taken to match column c of
  // the file line.
  for (std::size_t c = 1; c < kMotorColumnCount; ++c)
    AEditor.Field(c)->setText(QString::fromUtf8(AFields[c]));
}

class MotorLibraryDialogTest : public testing::Test {
 protected:
  // The user file sits in the fixture's own temporary folder, so every test starts without one
  // until Write creates it.
  QString UserFile() const { return FDir.filePath(QStringLiteral("motors.csv")); }
  static void Write(const QString& APath, const QByteArray& ABytes) {
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
  }
  // The source column of the table rows.
  static QStringList Sources(const TMotorLibraryDialog& ADialog) {
    QStringList sources;
    // Column 0 holds each row's source label.
    for (int r = 0; r < ADialog.Table()->rowCount(); ++r) sources << ADialog.Table()->item(r, 0)->text();
    return sources;
  }
  static int RowOfModel(const TMotorLibraryDialog& ADialog, const QString& AModel) {
    // A linear search over column 2, the model column; -1 when no row shows that model.
    for (int r = 0; r < ADialog.Table()->rowCount(); ++r) {
      if (ADialog.Table()->item(r, 2)->text() == AModel) return r;
    }
    return -1;
  }
  static QPushButton* Button(const QDialog& ADialog, const char* AName) {
    // Buttons are found by object name; a name the dialog does not use gives null.
    return ADialog.findChild<QPushButton*>(QString::fromLatin1(AName));
  }

  QTemporaryDir FDir;
};

TEST_F(MotorLibraryDialogTest, ShowsTheShippedRowsReadOnly) {
  TMotorLibrary library(UserFile());
  TMotorLibraryDialog dialog(library);
  const int shipped = static_cast<int>(library.BuiltInRows().size());
  ASSERT_GT(shipped, 0);
  // Without a user file, the table holds the shipped rows and nothing else.
  EXPECT_EQ(dialog.Table()->rowCount(), shipped);
  EXPECT_EQ(Sources(dialog), QStringList(shipped, QStringLiteral("内置")));
  EXPECT_EQ(dialog.Table()->item(0, 1)->text(), QStringLiteral("安川"));
  EXPECT_FALSE(dialog.FileProblemLabel()->isVisibleTo(&dialog));
  dialog.Table()->selectRow(0);
  EXPECT_FALSE(Button(dialog, "btnEdit")->isEnabled());
  EXPECT_FALSE(Button(dialog, "btnDelete")->isEnabled());
  // If DeleteClick asked a question here, no answer would be queued and the test would block in
  // the message box's loop.
  dialog.DeleteClick();  // refused without a question
  EXPECT_EQ(library.Entries().size(), library.BuiltInRows().size());
  EXPECT_FALSE(dialog.StatusLabel()->text().isEmpty());
}

TEST_F(MotorLibraryDialogTest, AddShowsTheReasonOfARefusedRowAndSavesAnAcceptedOne) {
  TMotorLibrary library(UserFile());
  TMotorLibraryDialog dialog(library);
  QStringList reasons;
  // The editor is modal inside AddClick; this answer drives it from the queued call and collects
  // the problem text of each refusal.
  WhenModal<TMotorRowDialog>([&reasons](TMotorRowDialog& editor) {
    // Peak torque below the rated torque: the rule's reason, the editor stays open.
    TypeRow(editor, {"松下", "MSMF042L1", "400", "1.27", "1.0", "3000", "6000", "0.26", "", "23"});
    // A refused TryAccept keeps the editor open, so the same editor takes the next attempt.
    editor.TryAccept();
    reasons << editor.ProblemLabel()->text();
    // A number the file would not read.
    editor.Field(3)->setText(QStringLiteral("1,27"));
    editor.TryAccept();
    reasons << editor.ProblemLabel()->text();
    // A model of the shipped rows: the library refuses the repeat.
    TypeRow(editor, {"安川", "SGM7J-04A", "400", "1.27", "4.46", "3000", "6000", "0.486", "", ""});
    editor.TryAccept();
    reasons << editor.ProblemLabel()->text();
    // After three refusals the editor must still be open, or the last attempt below would go
    // nowhere.
    ASSERT_TRUE(editor.isVisible());
    // Peak 3.8 is above rated 1.27, and field 8 gives the brake inertia 0.28 that is checked after
    // the dialog returns.
    TypeRow(editor, {"松下", "MSMF042L1", "400", "1.27", "3.8", "3000", "6000", "0.26", "0.28", "23"});
    editor.TryAccept();
    // An accepted row closes the editor, so WhenModal's closing reject does nothing.
    EXPECT_FALSE(editor.isVisible());
  });
  dialog.AddClick();
  ASSERT_EQ(reasons.size(), 3);
  for (const QString& reason : reasons) EXPECT_FALSE(reason.isEmpty());
  // The torque rule and the unreadable number must give different texts, not one common message.
  EXPECT_NE(reasons[0], reasons[1]);
  EXPECT_TRUE(reasons[2].contains(QStringLiteral("SGM7J-04A"))) << reasons[2].toStdString();

  ASSERT_EQ(library.UserRows().size(), 1U);
  EXPECT_EQ(library.UserRows()[0].Model, "MSMF042L1");
  // An exact comparison holds because the typed "0.28" and the literal 0.28 convert to the same
  // double.
  EXPECT_EQ(library.UserRows()[0].BrakeInertia, 0.28);
  EXPECT_TRUE(dialog.Changed());
  const int row = RowOfModel(dialog, QStringLiteral("MSMF042L1"));
  ASSERT_GE(row, 0);
  EXPECT_EQ(dialog.Table()->item(row, 0)->text(), QStringLiteral("用户"));
  // A second library over the same file reads the same rows back, which shows that the add was
  // written to disk.
  TMotorLibrary reread(UserFile());
  EXPECT_EQ(reread.UserRows(), library.UserRows()) << "saved to the user's file";
}

TEST_F(MotorLibraryDialogTest, DeleteRemovesTheUserRowAfterTheQuestion) {
  // A header line followed by one row.
  Write(UserFile(),
        "brand,model,rated_power_w,rated_torque_nm,peak_torque_nm,rated_speed_rpm,max_speed_rpm,"
        "rotor_inertia_kgcm2,rotor_inertia_brake_kgcm2,encoder_bits\n"
        "台达,ECMA-C20604,400,1.27,3.82,3000,5000,0.277,0.31,20\n");
  TMotorLibrary library(UserFile());
  ASSERT_EQ(library.UserRows().size(), 1U);
  TMotorLibraryDialog dialog(library);
  const int row = RowOfModel(dialog, QStringLiteral("ECMA-C20604"));
  ASSERT_GE(row, 0);
  dialog.Table()->selectRow(row);
  EXPECT_TRUE(Button(dialog, "btnDelete")->isEnabled());

  // The answer is queued before DeleteClick opens the question it answers.
  AnswerQuestion(QMessageBox::No);
  dialog.DeleteClick();
  EXPECT_EQ(library.UserRows().size(), 1U) << "kept on No";

  AnswerQuestion(QMessageBox::Yes);
  dialog.DeleteClick();
  EXPECT_TRUE(library.UserRows().empty());
  EXPECT_EQ(RowOfModel(dialog, QStringLiteral("ECMA-C20604")), -1);
  EXPECT_TRUE(TMotorLibrary(UserFile()).UserRows().empty()) << "saved";
}

TEST_F(MotorLibraryDialogTest, ImportPreviewsRowsAndBadLinesAndAddsOnlyWhenConfirmed) {
  const QString import = FDir.filePath(QStringLiteral("import.csv"));
  Write(import,
        "# two new rows, a bad line and a shipped model\n"
        "三洋,R2AA06040F,400,1.27,3.8,3000,6000,0.24,,17\n"
        "三洋,R2AA06020F,200,0.637,1.9,3000,6000,0.12,0.14,17\n"
        "三洋,R2AA-BAD,abc,0.637,1.9,3000,6000,0.12,,17\n"
        "安川,SGM7J-04A,400,1.27,4.46,3000,6000,0.486,0.556,24\n");
  TMotorLibrary library(UserFile());
  TMotorLibraryDialog dialog(library);
  // The chooser stands in for the file dialog: ASave asks for a save path, and this test returns a
  // file only for opening.
  dialog.SetFileChooser([&import](bool ASave) { return ASave ? QString() : import; });

  bool opened = false;
  WhenModal<TMotorImportDialog>(
      [](TMotorImportDialog& preview) {
        EXPECT_EQ(preview.RowTable()->rowCount(), 3);
        // Column 0 of the preview shows the line number in the file, counting the comment line.
        EXPECT_EQ(preview.RowTable()->item(0, 0)->text(), QStringLiteral("2")) << "the line number";
        EXPECT_EQ(preview.RowTable()->item(0, 2)->text(), QStringLiteral("R2AA06040F"));
        ASSERT_EQ(preview.ErrorList()->count(), 1);
        EXPECT_TRUE(preview.ErrorList()->item(0)->text().startsWith(QStringLiteral("第 4 行：")))
            << preview.ErrorList()->item(0)->text().toStdString();
        preview.reject();
      },
      &opened);
  dialog.ImportClick();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(library.UserRows().empty()) << "nothing added on cancel";
  // A cancelled import writes no user file at all.
  EXPECT_FALSE(QFile::exists(UserFile()));

  WhenModal<TMotorImportDialog>([](TMotorImportDialog& preview) { preview.ConfirmButton()->click(); });
  dialog.ImportClick();
  ASSERT_EQ(library.UserRows().size(), 2U);
  EXPECT_EQ(library.UserRows()[1].Model, "R2AA06020F");
  // The repeated shipped model is refused only when the rows are added, and the status names its
  // line.
  EXPECT_TRUE(dialog.StatusLabel()->text().contains(QStringLiteral("第 5 行未导入")))
      << dialog.StatusLabel()->text().toStdString();
  EXPECT_EQ(TMotorLibrary(UserFile()).UserRows().size(), 2U) << "saved";
  EXPECT_EQ(Sources(dialog).count(QStringLiteral("用户")), 2);
}

TEST_F(MotorLibraryDialogTest, ExportWritesTheUserRowsAsAMotorFile) {
  // A file without a header line still reads as one row.
  Write(UserFile(), "台达,ECMA-C20604,400,1.27,3.82,3000,5000,0.277,0.31,20\n");
  TMotorLibrary library(UserFile());
  TMotorLibraryDialog dialog(library);
  const QString target = FDir.filePath(QStringLiteral("out.csv"));
  dialog.SetFileChooser([&target](bool ASave) { return ASave ? target : QString(); });
  dialog.ExportClick();
  // The exported file must read back as a motor file holding exactly the user rows.
  const TMotorCsvFile written = ReadMotorCsvFile(target);
  ASSERT_EQ(written.State, TMotorCsvFile::TState::Read);
  EXPECT_EQ(written.Csv.Rows, library.UserRows());
}

TEST_F(MotorLibraryDialogTest, ADamagedUserFileIsNamedWithItsLineAndEditsAreRefused) {
  const QByteArray damaged =
      "台达,ECMA-C20604,400,1.27,3.82,3000,5000,0.277,0.31,20\n"
      "台达,ECMA-C20602,two hundred,0.637,1.91,3000,5000,0.177,,20\n";
  Write(UserFile(), damaged);
  TMotorLibrary library(UserFile());
  ASSERT_EQ(library.UserFileState(), TMotorLibrary::TUserFileState::Damaged);
  TMotorLibraryDialog dialog(library);
  QList<QUrl> opened;
  // The opener stands in for the desktop call and records the URL it receives.
  dialog.SetUrlOpener([&opened](const QUrl& AUrl) { opened << AUrl; });

  EXPECT_TRUE(dialog.FileProblemLabel()->isVisibleTo(&dialog));
  const QString problem = dialog.FileProblemLabel()->text();
  EXPECT_TRUE(problem.contains(QStringLiteral("第 2 行"))) << problem.toStdString();
  EXPECT_TRUE(problem.contains(QStringLiteral("motors.csv"))) << problem.toStdString();
  ASSERT_TRUE(dialog.OpenFolderButton()->isVisibleTo(&dialog));
  dialog.OpenFolderButton()->click();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(FDir.path()));

  bool editorOpened = false;
  // An empty answer: this only records whether an editor opened.
  WhenModal<TMotorRowDialog>([](TMotorRowDialog&) {}, &editorOpened);
  dialog.AddClick();
  // AddClick opened no modal loop, so the queued check runs only here; without this, it would fire
  // during a later step.
  QApplication::processEvents();
  EXPECT_FALSE(editorOpened) << "no editor for a file that cannot be changed";
  EXPECT_TRUE(dialog.StatusLabel()->text().contains(QStringLiteral("第 2 行")));
  QFile file(UserFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), damaged) << "the file is never written over";

  // Mended and read again: the problem goes, and rows can be added.
  file.close();
  // Only the first line and its newline are kept, leaving the good row.
  Write(UserFile(), damaged.left(damaged.indexOf('\n') + 1));
  dialog.findChild<QPushButton*>(QStringLiteral("btnReload"))->click();
  EXPECT_FALSE(dialog.FileProblemLabel()->isVisibleTo(&dialog));
  EXPECT_EQ(library.UserRows().size(), 1U);
}

}  // namespace
