/*
 * Gives QCoreApplication the shared organisation and program names that QStandardPaths builds
 * folders from.
 */
#include "ProgramIdentity.h"

#include <QCoreApplication>
#include <QString>

void SetProgramIdentity() {
  QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganizationName));
  QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
}
