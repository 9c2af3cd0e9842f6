/*
 * Lists the CJK faces to try and installs the ones the font database has as Qt substitutes for the
 * report face. ReportFaceFallbacks takes the family lookup as a parameter, and
 * InstallReportFaceFallbacks feeds it QFontDatabase.
 */
#include "ReportFaces.h"

#include <QFont>
#include <QFontDatabase>

#include "TReportView.h"

QStringList ReportCjkFaces() {
  return {QStringLiteral("Microsoft YaHei"),
          QStringLiteral("SimSun"),
          QStringLiteral("NSimSun"),
          QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("WenQuanYi Micro Hei"),
          QStringLiteral("WenQuanYi Zen Hei"),
          QStringLiteral("Droid Sans Fallback")};
}

QStringList ReportFaceFallbacks(const std::function<bool(const QString&)>& HasFamily) {
  QStringList Faces;
  // Substitutes only matter when the report face itself is present; an empty result leaves the
  // platform's own fallback in place.
  if (!HasFamily(QString::fromLatin1(kReportFace))) return Faces;
  for (const QString& Face : ReportCjkFaces()) {
    if (HasFamily(Face)) Faces << Face;
  }
  return Faces;
}

void InstallReportFaceFallbacks() {
  const QStringList Faces =
      ReportFaceFallbacks([](const QString& Family) { return QFontDatabase::hasFamily(Family); });
  // An empty list installs nothing.
  if (!Faces.isEmpty()) QFont::insertSubstitutions(QString::fromLatin1(kReportFace), Faces);
}
