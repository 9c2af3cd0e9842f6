#pragma once
// Writes a report document as RTF: its text with the colour, weight, face and size of every piece.
// Every character outside ASCII is written as \uN? (N the signed 16-bit code unit), so the Chinese
// texts survive any reader whatever its code page.
#include <QByteArray>
#include <QString>

class QTextDocument;

// The whole document as RTF text (7-bit ASCII).
QByteArray ReportToRtf(const QTextDocument& Report);

// Writes ReportToRtf(Report) to FileName, replacing the file; the write is atomic, so a failure leaves
// an existing file as it was. Throws ESaveError when the file cannot be written.
void SaveReportToRtf(const QTextDocument& Report, const QString& FileName);
