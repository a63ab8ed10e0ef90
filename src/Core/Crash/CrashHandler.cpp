/*
 * Hands the log path and product version to the platform's crash writer, then installs the
 * handlers that use it. The path is built once in InstallHandlers and kept in m_logPath, and
 * m_prepared lets the destructor know that there is something to release. The version functions
 * form a chain: the compiled text is normalised, and the build number is parsed from the
 * normalised text.
 */
#include "Core/Crash/CrashHandler.h"

#include "Core/Assert.h"
#include "Core/IO/IOUtilities.h"
#include "Core/String/StringUtilities.h"
#include "Platform/FileSystem.h"
#include "Platform/PlatformCrash.h"

const wchar_t* const ProgramProductVersion = L"1.0.7787.0";

CrashHandler::~CrashHandler()
{
    // The handlers stay in place to the end of the process; only the memory they borrowed
    // goes back before the memory manager does.
    if (m_prepared)
    {
        Platform::RemoveThreadCrashStack();
        Platform::ReleaseCrashWriter();
    }
}

void CrashHandler::InstallHandlers()
{
    m_logPath.clear();
    std::wstring folder;
    if (GetAppDataPath(folder, L"Torvellan\\"))
        m_logPath = folder + L"CrashLog.txt";
    else
        LogError(L"The crash log has no folder; crash reports go to the standard error stream.\n");

    // Runs before the handlers go in, so the path and version are already in place when a signal
    // arrives. An empty path stands for having no log folder.
    Platform::PrepareCrashWriter(m_logPath.empty() ? std::string() : Platform::ToOsPath(m_logPath),
                                 WideToUtf8(GetProductVersion()));
    m_prepared = true;
    Platform::InstallProcessCrashHandlers();
}

void CrashHandler::InstallMainThreadHandlers()
{
    Platform::InstallThreadCrashHandlers();
}

void CrashHandler::WriteCrashReport()
{
    Platform::WriteCrashReportHere("report requested");
}

std::wstring NormaliseProductVersion(const wchar_t* text)
{
    if (!text)
    {
        LogError(L"Can't obtain ProductVersion from resources\n");
        return L"0.0.0.0";
    }
    std::wstring result;
    std::wstring source(text);
    size_t start = 0;
    int part = 0;
    for (;;)
    {
        size_t dot = source.find(L'.', start);
        std::wstring piece = source.substr(start, dot == std::wstring::npos ? std::wstring::npos : dot - start);
        // An empty piece and one of zeros alone both find no digit here and become "0". The "."
        // follows each of the first three pieces even when the text ends there, so "01.002" gives
        // "1.2.".
        size_t firstDigit = piece.find_first_not_of(L'0');
        result += firstDigit == std::wstring::npos ? std::wstring(L"0") : piece.substr(firstDigit);
        if (part < 3)
            result += L'.';
        ++part;
        if (dot == std::wstring::npos)
            break;
        start = dot + 1;
    }
    return result;
}

int32_t BuildNumberFromVersion(const std::wstring& version)
{
    Vector<std::wstring> parts = SplitString(version);
    if (parts.size() < 3)
        return 0;
    int value = 0;
    if (!ParseInt(parts[2], value))
        return 0;
    return value;
}

std::wstring GetProductVersion()
{
    return NormaliseProductVersion(ProgramProductVersion);
}

int32_t GetBuildNumber()
{
    return BuildNumberFromVersion(GetProductVersion());
}
