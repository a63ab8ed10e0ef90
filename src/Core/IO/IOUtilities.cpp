/*
 * Finds and creates the application-data folder, formats the local time and writes log entries. A
 * LogFile owns its stream from Open until Close, which the destructor also calls.
 */
#include "Core/IO/IOUtilities.h"

#include "Core/Assert.h"
#include "Platform/FileSystem.h"

#include <ctime>

bool GetAppDataPath(std::wstring& out, const wchar_t* subFolder)
{
    std::wstring folder;
    if (!Platform::GetLocalAppDataFolder(folder))
    {
        // The error log needs this folder too: its writer refuses to re-enter, so this
        // report is dropped instead of recursing.
        ASSERT(false, L"Error getting path to AppData folder.");
        return false;
    }
    // A null subFolder leaves a path ending in a backslash. out is set even when creating the
    // folder then fails.
    out = folder + L"\\" + (subFolder ? subFolder : L"");
    return Platform::CreateDirectoryRecursive(out);
}

std::wstring GetTimestampString()
{
    std::time_t now = std::time(nullptr);
    std::tm local;
    if (!localtime_r(&now, &local))
        return L"";
    char buffer[64];
    if (std::strftime(buffer, sizeof(buffer), "%Y-%m-%d %H-%M-%S", &local) == 0)
        return L"";
    return NarrowToWide(buffer);
}

LogFile::~LogFile()
{
    Close();
}

bool LogFile::Open(const std::wstring& path, const char* mode)
{
    Close();
    m_stream = Platform::OpenFile(path, mode);
    return IsOpen();
}

void LogFile::Close()
{
    if (m_stream)
        std::fclose(m_stream);
    m_stream = nullptr;
}

bool LogFile::WriteText(const std::wstring& text)
{
    if (!IsOpen())
        return false;
    // A text that does not fit the 4096-character buffer is not written.
    if (text.size() >= 4096)
        return false;
    // The length limit applies to the text alone; the time stamp is added afterwards. A stamped
    // entry ends in a line feed, and one already there is not doubled.
    std::wstring line;
    if (m_timestamp)
    {
        line = GetTimestampString() + L" " + text;
        if (line.empty() || line.back() != L'\n')
            line += L'\n';
    }
    else
    {
        line = text;
    }
    std::string bytes = WideToUtf8(line);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), m_stream) == bytes.size();
    // The flush stands first so that it runs even after a short write.
    ok = (std::fflush(m_stream) == 0) && ok;
    return ok;
}
