#include "Core/Assert.h"

#include "Core/IO/IOUtilities.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Set while an entry is being written, so that a failure inside the error log's own
// folder lookup cannot come back here without end.
bool g_writingEntry = false;
bool g_stopOnInvariantFailure = false;
} // namespace

void LogErrorText(const std::wstring& text)
{
    if (g_writingEntry)
        return;
    g_writingEntry = true;
    std::wstring path;
    if (GetAppDataPath(path, L"Torvellan\\"))
    {
        path += L"ErrorLog.txt";
        LogFile log;
        log.SetTimestamp(true);
        if (log.Open(path, "a"))
            log.WriteText(text);
    }
    g_writingEntry = false;
}

void ReportAssertion(const char* file, int line, const std::wstring& message)
{
    std::wstring wideFile = NarrowToWide(file);
    LogErrorText(FormatWide(L"%s(%d): %s\n", wideFile, line, message));
}

void ReportInvariantFailure(const char* file, int line, const std::wstring& message)
{
    ReportAssertion(file, line, message);
    if (!g_stopOnInvariantFailure)
        return;
    // The error log lies in a scratch folder: the reason goes where the run is watched.
    std::fprintf(stderr, "Invariant failed: %s(%d): %s\n", file, line, WideToUtf8(message).c_str());
    std::abort();
}

void SetStopOnInvariantFailure(bool stop)
{
    g_stopOnInvariantFailure = stop;
}
