#pragma once
// Checks and the error log. Nothing in the engine throws or stops on a failed check:
// ASSERT appends one entry to "ErrorLog.txt" and execution goes on, so the caller must
// take a sound path afterwards (a default, a null result, a skipped step).
//
//   ASSERT(texture != nullptr, L"Texture %s not found", name);   // "%s" wide, "%S" narrow
//   LogError(L"AllocAligned is not implemented.");
//
// ASSERT and CHECK report on what comes from outside (a data value, a missing file, an
// unknown tag) as well as on callers. ASSERT_INVARIANT is kept for our own invariants,
// which no input may break: it reports the same way, and a program that asked for it
// (the fuzz targets) stops there, so that an input reaching one is found.
//
// std::wstring and std::string arguments may be passed directly.

#include "Core/WideFormat.h"

#include <cstdint>
#include <string>

// The source path as reports show it: relative to src/ ("Core/Memory/MemoryManager.cpp").
constexpr const char* SourceRelativePath(const char* path)
{
    const char* result = path;
    for (const char* p = path; *p; ++p)
    {
        if (p[0] == 's' && p[1] == 'r' && p[2] == 'c' && p[3] == '/' && (p == path || p[-1] == '/'))
            result = p + 4;
    }
    return result;
}

// Appends one entry holding text, unchanged, to the error log. A text the log has just
// written (the same check failing every frame) is counted instead of written again: the
// count follows as one line, "<text> (repeated N times)", at intervals while the repeats
// go on, once they stop and are followed by the same text later, when many other texts
// come between, and on FlushErrorLogRepeats. A log that would grow past the size limit
// starts afresh, the full one kept as "ErrorLog.old.txt", and its first line says so.
void LogErrorText(const std::wstring& text);
// Writes the counts of the repeats not yet in the log (at shutdown; before reading it).
void FlushErrorLogRepeats();
// Drops the counts without writing them (the log was removed).
void ForgetErrorLogRepeats();
// Bytes; 0 or less restores the default of 16 MiB.
void SetErrorLogSizeLimit(int64_t bytes);
int64_t GetErrorLogSizeLimit();

template <typename... Args>
void LogError(const wchar_t* format, const Args&... args)
{
    LogErrorText(FormatWide(format, args...));
}

// Writes "file(line): message\n" for a failed check.
void ReportAssertion(const char* file, int line, const std::wstring& message);

template <typename... Args>
void AssertFailed(const char* file, int line, const wchar_t* format, const Args&... args)
{
    ReportAssertion(file, line, FormatWide(format, args...));
}

// The arguments are not evaluated when the condition holds.
#define ASSERT(condition, ...)                                                                     \
    do                                                                                             \
    {                                                                                              \
        if (!(condition))                                                                          \
            ::AssertFailed(SourceRelativePath(__FILE__), __LINE__, __VA_ARGS__);                   \
    } while (0)

// Reports as ReportAssertion does; then stops the program when SetStopOnInvariantFailure
// asked for it.
void ReportInvariantFailure(const char* file, int line, const std::wstring& message);

// Off unless set, and only the fuzz targets set it: the game goes on after every report.
void SetStopOnInvariantFailure(bool stop);

template <typename... Args>
void InvariantFailed(const char* file, int line, const wchar_t* format, const Args&... args)
{
    ReportInvariantFailure(file, line, FormatWide(format, args...));
}

// ASSERT for an invariant of our own code (see above); the same report in every build.
#define ASSERT_INVARIANT(condition, ...)                                                           \
    do                                                                                             \
    {                                                                                              \
        if (!(condition))                                                                          \
            ::InvariantFailed(SourceRelativePath(__FILE__), __LINE__, __VA_ARGS__);                \
    } while (0)

// Reports when the condition fails and evaluates to the condition, for "if (!CHECK(...)) return;".
// As with ASSERT, the report's arguments (and the source path) are evaluated only on failure,
// so a check that holds costs the condition alone.
#define CHECK(condition, ...) (!!(condition) || ::CheckFailed(SourceRelativePath(__FILE__), __LINE__, __VA_ARGS__))

template <typename... Args>
bool CheckFailed(const char* file, int line, const wchar_t* format, const Args&... args)
{
    ReportAssertion(file, line, FormatWide(format, args...));
    return false;
}
