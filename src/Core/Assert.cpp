#include "Core/Assert.h"

#include "Core/IO/IOUtilities.h"

namespace
{
// Set while an entry is being written, so that a failure inside the error log's own
// folder lookup cannot come back here without end.
bool g_writingEntry = false;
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
