#include "Core/Assert.h"

#include "Core/ErrorLogFrame.h"
#include "Core/IO/IOUtilities.h"
#include "Platform/FileSystem.h"
#include "Platform/PlatformClock.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Set while an entry is being written, so that a failure inside the error log's own
// folder lookup cannot come back here without end.
bool g_writingEntry = false;
bool g_stopOnInvariantFailure = false;

// A text written again in a later frame while it is still recent (a check that fails every
// frame) is not written again: it is counted, and the count goes to the log as one line,
// "<text> (repeated N times)", every SummaryMilliseconds while it goes on, when its slot is
// needed for another text, when it comes back after a quiet spell, and on a flush. Within
// one frame every entry is written, in order (a table read with several keys missing).
const size_t RepeatSlotCount = 32;
const size_t RepeatTextLength = 1024;
const uint32_t QuietMilliseconds = 5000;
const uint32_t SummaryMilliseconds = 30000;

struct RepeatSlot
{
    bool used;
    uint64_t hash;
    size_t length;
    uint32_t lastSeen;
    uint32_t lastWritten;
    uint32_t repeats; // not written since lastWritten
    uint32_t frame;   // the frame of its last full entry
    wchar_t text[RepeatTextLength];
};

RepeatSlot g_repeatSlots[RepeatSlotCount];
uint32_t g_frame = 0;
// The log the slots belong to (another data folder starts a log of its own).
wchar_t g_repeatLogPath[1024];

const int64_t DefaultSizeLimit = 16 * 1024 * 1024;
int64_t g_sizeLimit = DefaultSizeLimit;

uint64_t HashText(const std::wstring& text)
{
    uint64_t hash = 14695981039346656037ull;
    for (wchar_t c : text)
    {
        hash ^= static_cast<uint64_t>(static_cast<uint32_t>(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool SamePath(const std::wstring& path)
{
    return path.size() < sizeof(g_repeatLogPath) / sizeof(g_repeatLogPath[0]) &&
           path.compare(g_repeatLogPath) == 0;
}

void RememberPath(const std::wstring& path)
{
    const size_t capacity = sizeof(g_repeatLogPath) / sizeof(g_repeatLogPath[0]);
    const size_t length = path.size() < capacity ? path.size() : 0;
    path.copy(g_repeatLogPath, length);
    g_repeatLogPath[length] = L'\0';
}

// Writes one entry, first starting the log afresh (the full one kept beside it as
// ErrorLog.old.txt) when the entry would take it past the size limit.
void WriteEntry(const std::wstring& folder, const std::wstring& text)
{
    const std::wstring path = folder + L"ErrorLog.txt";
    const int64_t size = Platform::GetFileSize(path);
    const int64_t entryBytes = static_cast<int64_t>(text.size()) * 4 + 21;
    bool rolled = false;
    if (size > 0 && size + entryBytes > g_sizeLimit)
    {
        const std::wstring old = folder + L"ErrorLog.old.txt";
        Platform::RemoveFile(old);
        rolled = Platform::RenameFile(path, old) || Platform::RemoveFile(path);
    }
    LogFile log;
    log.SetTimestamp(true);
    if (!log.Open(path, "a"))
        return;
    if (rolled)
        log.WriteText(FormatWide(L"The error log reached its limit of %lld bytes; the entries before this one are in "
                                 L"ErrorLog.old.txt.",
                                 static_cast<long long>(g_sizeLimit)));
    log.WriteText(text);
}

std::wstring SlotText(const RepeatSlot& slot)
{
    std::wstring text(slot.text);
    if (!text.empty() && text.back() == L'\n')
        text.pop_back();
    if (slot.length >= RepeatTextLength)
        text += L"...";
    return text;
}

void WriteRepeats(const std::wstring& folder, RepeatSlot& slot, uint32_t now)
{
    if (slot.repeats > 0)
        WriteEntry(folder, SlotText(slot) + FormatWide(slot.repeats == 1 ? L" (repeated %u time)" : L" (repeated %u times)",
                                                        slot.repeats));
    slot.repeats = 0;
    slot.lastWritten = now;
}

// The data folder of the error log, or false without one.
bool ErrorLogFolder(std::wstring& folder)
{
    if (!GetAppDataPath(folder, L"Torvellan\\"))
        return false;
    if (!SamePath(folder))
    {
        ForgetErrorLogRepeats();
        RememberPath(folder);
    }
    return true;
}
} // namespace

void LogErrorText(const std::wstring& text)
{
    if (g_writingEntry)
        return;
    g_writingEntry = true;
    std::wstring folder;
    if (ErrorLogFolder(folder))
    {
        const uint32_t now = Platform::GetMilliseconds();
        const uint64_t hash = HashText(text);
        RepeatSlot* slot = nullptr;
        RepeatSlot* oldest = nullptr;
        for (RepeatSlot& candidate : g_repeatSlots)
        {
            if (candidate.used && candidate.hash == hash && candidate.length == text.size())
            {
                slot = &candidate;
                break;
            }
            // The first free slot, else the one seen longest ago.
            if (!oldest || (oldest->used && (!candidate.used || now - candidate.lastSeen > now - oldest->lastSeen)))
                oldest = &candidate;
        }
        if (slot && slot->frame == g_frame && slot->repeats == 0)
        {
            // Again within the frame of its full entry: written in full, in its place.
            slot->lastSeen = now;
            WriteEntry(folder, text);
        }
        else if (slot && now - slot->lastSeen < QuietMilliseconds)
        {
            slot->lastSeen = now;
            ++slot->repeats;
            if (now - slot->lastWritten >= SummaryMilliseconds)
                WriteRepeats(folder, *slot, now);
        }
        else
        {
            if (!slot)
                slot = oldest;
            if (slot->used)
                WriteRepeats(folder, *slot, now);
            slot->used = true;
            slot->hash = hash;
            slot->length = text.size();
            const size_t kept = text.size() < RepeatTextLength ? text.size() : RepeatTextLength - 1;
            text.copy(slot->text, kept);
            slot->text[kept] = L'\0';
            slot->lastSeen = now;
            slot->lastWritten = now;
            slot->repeats = 0;
            slot->frame = g_frame;
            WriteEntry(folder, text);
        }
    }
    g_writingEntry = false;
}

void FlushErrorLogRepeats()
{
    if (g_writingEntry)
        return;
    g_writingEntry = true;
    std::wstring folder;
    if (ErrorLogFolder(folder))
    {
        const uint32_t now = Platform::GetMilliseconds();
        for (RepeatSlot& slot : g_repeatSlots)
            if (slot.used)
                WriteRepeats(folder, slot, now);
    }
    g_writingEntry = false;
}

void NoteErrorLogFrame()
{
    ++g_frame;
}

void ForgetErrorLogRepeats()
{
    for (RepeatSlot& slot : g_repeatSlots)
    {
        slot.used = false;
        slot.repeats = 0;
    }
}

void SetErrorLogSizeLimit(int64_t bytes)
{
    g_sizeLimit = bytes > 0 ? bytes : DefaultSizeLimit;
}

int64_t GetErrorLogSizeLimit()
{
    return g_sizeLimit;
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
