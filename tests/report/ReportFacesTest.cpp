// The glyph fallback of the report face: CJK substitutes for Tahoma where Tahoma is installed, and
// documents that keep naming Tahoma alone.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QSet>
#include <QTextDocument>

#include "ReportFaces.h"
#include "ReportWriter.h"
#include "RtfWriter.h"
#include "TReportView.h"

// ReportFaceFallbacks takes a predicate that tells whether a family is installed, so these cases
// never touch the real font database.
TEST(ReportFaces, TahomaGetsTheInstalledCjkFacesInOrderOnlyWhereItIsInstalled) {
  struct TCase {
    QStringList Installed;
    QStringList Fallbacks;
  };
  // The order comes from the function, not from the installed list: SimSun precedes WenQuanYi
  // Micro Hei although it was installed after it. Arial is left out.
  const TCase Cases[] = {
      {{}, {}},
      {{"WenQuanYi Micro Hei", "Noto Sans CJK SC"}, {}},  // no Tahoma: the platform's fallback stays
      {{"Tahoma"}, {}},
      {{"Tahoma", "WenQuanYi Micro Hei", "Arial", "SimSun"}, {"SimSun", "WenQuanYi Micro Hei"}},
      {{"Microsoft YaHei", "Tahoma", "SimSun", "NSimSun"}, {"Microsoft YaHei", "SimSun", "NSimSun"}},
  };
  for (const auto& Case : Cases) {
    const QSet<QString> Installed(Case.Installed.begin(), Case.Installed.end());
    EXPECT_EQ(ReportFaceFallbacks([&Installed](const QString& Family) { return Installed.contains(Family); }),
              Case.Fallbacks)
        << Case.Installed.join(", ").toStdString();
  }
}

TEST(ReportFaces, InstallingGivesTahomaTheSubstitutesTheFontDatabaseHas) {
  // Substitutions in QFont are process-wide, so clearing them before and after keeps this test
  // from affecting the others.
  QFont::removeSubstitutions(QString::fromLatin1(kReportFace));
  InstallReportFaceFallbacks();
  EXPECT_EQ(QFont::substitutes(QString::fromLatin1(kReportFace)),
            ReportFaceFallbacks([](const QString& Family) { return QFontDatabase::hasFamily(Family); }));
  QFont::removeSubstitutions(QString::fromLatin1(kReportFace));
}

TEST(ReportFaces, TheRtfFontTableNamesTahomaWhateverItsSubstitutes) {
  QTextDocument Document;
  TReportView Report(&Document);
  AppendLog(Report, "X轴 惯量比: 2.00 %\\n", QColor(clRed), fsBold);
  const QByteArray Before = ReportToRtf(Document);
  QFont::insertSubstitutions(QString::fromLatin1(kReportFace), ReportCjkFaces());
  const QByteArray After = ReportToRtf(Document);
  QFont::removeSubstitutions(QString::fromLatin1(kReportFace));
  // Adding substitutes leaves the RTF byte for byte the same. Its font table names Tahoma with
  // charset 134 and none of the CJK faces.
  EXPECT_EQ(After, Before);
  EXPECT_TRUE(After.contains("\\fcharset134 Tahoma;")) << After.toStdString();
  for (const QString& Face : ReportCjkFaces())
    EXPECT_FALSE(After.contains(Face.toLatin1())) << Face.toStdString();
}
