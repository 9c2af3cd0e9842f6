#pragma once
// The organisation and program names under which both programs (the window and servocalc) keep the
// user's data: QStandardPaths' application-data folder is made of them, so the two must agree. They
// are the names the last-file setting is kept under as well.
inline constexpr const char* kOrganizationName = "Velmaront";
inline constexpr const char* kProgramName = "Movadrix";

// Sets kOrganizationName and kProgramName as the running program's names (QCoreApplication); call
// at the start of main, before anything asks QStandardPaths.
void SetProgramIdentity();
