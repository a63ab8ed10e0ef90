#pragma once
// The application-data folder and the append-style log file.

#include <cstdio>
#include <string>

// out = the local application-data folder + "/" + subFolder, created when missing.
// Callers pass "Torvellan\\" and append file or folder names to out.
bool GetAppDataPath(std::wstring& out, const wchar_t* subFolder);

// The local time as "%Y-%m-%d %H-%M-%S"; empty when it cannot be formatted.
std::wstring GetTimestampString();

class LogFile
{
public:
    LogFile() {}
    virtual ~LogFile();

    // Closes a previous stream, then opens path with mode.
    bool Open(const std::wstring& path, const char* mode);
    void Close();
    bool IsOpen() const { return m_stream != nullptr; }

    void SetTimestamp(bool timestamp) { m_timestamp = timestamp; }
    bool HasTimestamp() const { return m_timestamp; }

    // Formats (at most 4096 characters with the terminator) and writes one entry.
    template <typename... Args>
    bool Write(const wchar_t* format, const Args&... args);

    // Writes text unchanged (with the time stamp and a line feed when the flag is set).
    bool WriteText(const std::wstring& text);

private:
    FILE* m_stream = nullptr;
    bool m_timestamp = false;
};

#include "Core/WideFormat.h"

template <typename... Args>
bool LogFile::Write(const wchar_t* format, const Args&... args)
{
    if (!IsOpen() || !format)
        return false;
    return WriteText(FormatWide(format, args...));
}
