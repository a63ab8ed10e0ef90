#pragma once
// The crash report. CrashHandler is the first singleton the program creates, so that
// everything after it is covered:
//
//   CrashHandler::Create();
//   CrashHandler::GetInstance()->InstallHandlers();            // process-wide
//   CrashHandler::GetInstance()->InstallMainThreadHandlers();  // terminate, faults, stack
//
// A fatal signal, terminate or a failed allocation then writes "CrashLog.txt" in the
// program's application-data folder (the call stack of the failing thread and the loaded
// modules), and the process ends by that same event. SIGINT and SIGTERM are requests to
// quit, not crashes: the windows close at the next message pump and the program shuts
// down in its normal order.

#include "Core/Singleton/Singleton.h"

#include <cstdint>
#include <string>

class CrashHandler : public Singleton<CrashHandler>
{
public:
    CrashHandler() {}
    ~CrashHandler() override;

    // SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT and the allocation-failure handler; SIGINT
    // and SIGTERM as quit requests. Also fixes the crash log's path and reads the
    // program's symbols.
    void InstallHandlers();
    // For the main thread: the terminate handler, the fault signals and a separate stack
    // for the report, so that a stack overflow is reported too.
    void InstallMainThreadHandlers();

    // Writes a report of the current point; the program goes on.
    static void WriteCrashReport();

    // The crash log's full path ("" when the application-data folder is not available).
    const std::wstring& GetCrashLogPath() const { return m_logPath; }

private:
    std::wstring m_logPath;
    bool m_prepared = false;
};

// The product version compiled into the program.
extern const wchar_t* const ProgramProductVersion;

// The program's product version, normalised: "1.0.7787.0".
std::wstring GetProductVersion();
// The third part of the product version as a number: 7787.
int32_t GetBuildNumber();

// The normalisation of a product version text: the parts between "." lose their leading
// zeros ("" or all zeros becomes "0") and the first three are each followed by ".".
// A null text is "0.0.0.0" (with a log).
std::wstring NormaliseProductVersion(const wchar_t* text);
// The third "."-separated part of a version as a number; 0 when there are fewer than
// three parts or the part is not a number.
int32_t BuildNumberFromVersion(const std::wstring& version);
