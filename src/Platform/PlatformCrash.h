#pragma once
// The crash writer: fatal signals, terminate and allocation failure end in a crash log
// that holds the call stack of the failing thread and the program's mapped modules.
//
// Everything a report needs is prepared up front (the log's path, the program's symbol
// table, the stack walker's first use), so that writing the report itself allocates
// nothing and uses only calls that are safe inside a signal handler. After the report the
// process always ends by the event that caused it: the signal's default action is
// restored and the signal raised again (abort for terminate and allocation failure).
//
// SIGINT and SIGTERM (Ctrl-C, a logout, a kill) are no crash: they only ask the program
// to quit (RequestQuit of the platform's window), and it shuts down in its normal order.

#include <string>

namespace Platform
{
// Prepares the crash writer. logPath is the crash log's path as the operating system
// spells it (empty: reports go to the standard error stream); versionText (may be empty)
// heads every report. Reads the program's symbols once; a later call replaces them.
void PrepareCrashWriter(const std::string& logPath, const std::string& versionText);
// Frees the symbol table. Handlers stay installed; reports then carry addresses only.
void ReleaseCrashWriter();

// Process-wide: SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT and the allocation-failure
// handler of operator new report; SIGINT and SIGTERM request a quit.
void InstallProcessCrashHandlers();
// For the calling (main) thread: the terminate handler, the fault signals again and an
// alternate signal stack, so that a stack overflow still gets its report.
void InstallThreadCrashHandlers();
// Removes the alternate stack of the calling thread (before its memory goes away).
void RemoveThreadCrashStack();

// Writes a report describing the current point (no signal); the process goes on.
void WriteCrashReportHere(const char* eventText);
} // namespace Platform
