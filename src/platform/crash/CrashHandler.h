#pragma once

#include <QString>

namespace ZvCrash {

// Installs a handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT that writes one report
// file (signal, process id, version text, backtrace) into dir and then lets the signal take
// its default course, so the process still dies with it. The handler only uses
// async-signal-safe calls and runs on its own stack, so a stack overflow is reported too.
// Returns false when the folder cannot be made or the handler cannot be installed. A second
// call replaces the folder and version.
bool InstallHandler(const QString& dir, const QString& version);

// File name pattern of the reports the handler writes.
inline const char* ReportPrefix() { return "crash-"; }
inline const char* ReportSuffix() { return ".txt"; }

} // namespace ZvCrash
