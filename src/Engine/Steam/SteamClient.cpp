/*
 * Keeps the player's achieved names in memory and in a text file, and queues its answers until
 * SteamRunCallbacks hands them to the listeners. Requests work only while s_state exists, which is
 * between SteamInit and SteamShutdown. Setting an achievement changes only the achieved set;
 * SteamStoreStats is what writes it out and queues the notices. The listener slots live outside
 * that state, so listeners may register before the service starts and stay registered after it
 * stops. Nothing here locks, so the calls belong on one thread.
 */
#include "Engine/Steam/SteamClient.h"

#include "Core/Assert.h"
#include "Core/IO/IOUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/STL/STLTypes.h"
#include "Platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
const size_t MaxNameBytes = 255;
const int MaxListeners = 4;

struct SteamState
{
    std::wstring filePath;
    // Achieved now, and as last written to the file.
    Set<std::string> achieved;
    Set<std::string> stored;
    bool statsRequested = false;
    bool statsStored = false;
    int32_t storedResult = SteamClient::SteamResultOK;
    Vector<std::string> achievementsStored;
};

SteamState* s_state = nullptr;
bool s_clientAvailable = true;
SteamClient::SteamCallbackListener* s_listeners[MaxListeners] = {};

bool IsValidName(const char* name)
{
    return name && name[0] && std::strlen(name) <= MaxNameBytes;
}

// An API name is printable ASCII without blanks.
bool IsNameLine(const std::string& line)
{
    if (line.empty() || line.size() > MaxNameBytes)
        return false;
    for (char c : line)
    {
        if (c <= ' ' || c > '~')
            return false;
    }
    return true;
}

void LoadAchievements(SteamState& state)
{
    FILE* file = Platform::OpenFile(state.filePath, "rb");
    if (!file)
    {
        // A file that does not exist yet is normal for a player without stored achievements, so
        // only other errors are logged.
        if (errno != ENOENT)
            LogError(L"Achievements file %s could not be opened; no achievement is marked achieved.\n",
                     state.filePath);
        return;
    }
    std::string content;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        content.append(buffer, n);
    bool readError = std::ferror(file) != 0;
    std::fclose(file);
    // Parsing waits until the whole file has been read, so a failure halfway leaves both sets
    // empty instead of half filled.
    if (readError)
    {
        LogError(L"Achievements file %s could not be read; no achievement is marked achieved.\n", state.filePath);
        return;
    }

    int unreadable = 0;
    size_t start = 0;
    while (start < content.size())
    {
        size_t end = content.find('\n', start);
        // The last line may lack its line feed. With "A\r\nB" the first pass takes 0 to 2 and
        // drops the carriage return, the second starts at 3 and runs to the size, 4; start then
        // becomes 5 and the loop ends.
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (IsNameLine(line))
            state.achieved.insert(line);
        else if (!line.empty())
            ++unreadable;
        start = end + 1;
    }
    if (unreadable)
        LogError(L"Achievements file %s holds %d unreadable lines; they are ignored.\n", state.filePath, unreadable);
    // What came from the file counts as stored already, so the next SteamStoreStats does not
    // announce it as new.
    state.stored = state.achieved;
}

bool WriteAchievements(const SteamState& state)
{
    std::string content;
    for (const std::string& name : state.achieved)
    {
        content += name;
        content += '\n';
    }
    switch (Platform::ReplaceFileAtomically(state.filePath, content.data(), content.size()))
    {
    case Platform::FileReplaceResult::Replaced: return true;
    case Platform::FileReplaceResult::TemporaryNotCreated:
        LogError(L"Achievements file %s could not be written.\n", state.filePath + L".tmp");
        return false;
    case Platform::FileReplaceResult::NotReplaced: break;
    }
    LogError(L"Achievements file %s could not be written.\n", state.filePath);
    return false;
}
} // namespace

namespace SteamClient
{
bool SteamInit()
{
    if (s_state)
        return true;
    if (!s_clientAvailable)
        return false;
    std::wstring folder;
    if (!GetAppDataPath(folder, L"Torvellan\\"))
        return false;
    SteamState* state = ENGINE_NEW SteamState();
    if (!state)
        return false;
    state->filePath = folder + L"Achievements.txt";
    LoadAchievements(*state);
    s_state = state;
    return true;
}

void SteamShutdown()
{
    // Nothing is written here, so achievements set since the last successful SteamStoreStats go
    // with the state. Without a running service this deletes null, which does nothing.
    delete s_state;
    s_state = nullptr;
}

bool SteamIsInitialised()
{
    return s_state != nullptr;
}

void SteamRunCallbacks()
{
    if (!s_state)
        return;
    // Take what is queued now; whatever a listener asks for arrives on the next pass.
    bool received = s_state->statsRequested;
    bool storedStats = s_state->statsStored;
    int32_t storedResult = s_state->storedResult;
    Vector<std::string> achievements;
    achievements.swap(s_state->achievementsStored);
    s_state->statsRequested = false;
    s_state->statsStored = false;

    // From here on the loop uses only the local copies of the queue, so a listener may make new
    // requests while it runs without changing what is being delivered.
    const uint64_t gameId = SteamLocalAppId;
    for (int i = 0; i < MaxListeners; ++i)
    {
        SteamCallbackListener* listener = s_listeners[i];
        if (!listener)
            continue;
        if (received)
            listener->OnUserStatsReceived(SteamUserStatsReceived{gameId, SteamResultOK});
        if (storedStats)
            listener->OnUserStatsStored(SteamUserStatsStored{gameId, storedResult});
        for (const std::string& name : achievements)
        {
            SteamUserAchievementStored callback;
            callback.gameId = gameId;
            // Names are at most 255 bytes, so clearing all 256 first leaves a terminating zero
            // after the copied ones.
            std::memset(callback.achievementName, 0, sizeof(callback.achievementName));
            std::memcpy(callback.achievementName, name.data(), name.size());
            listener->OnUserAchievementStored(callback);
        }
    }
}

void SteamRegisterCallbacks(SteamCallbackListener* listener)
{
    if (!listener)
        return;
    // Every slot is searched before one is filled, because unregistering can leave a gap ahead of
    // the slot the listener already holds.
    for (SteamCallbackListener* registered : s_listeners)
        if (registered == listener)
            return;
    for (SteamCallbackListener*& slot : s_listeners)
    {
        if (!slot)
        {
            slot = listener;
            return;
        }
    }
    ASSERT(false, L"Too many Steam callback listeners.");
}

void SteamUnregisterCallbacks(SteamCallbackListener* listener)
{
    for (SteamCallbackListener*& slot : s_listeners)
        if (slot == listener)
            slot = nullptr;
}

uint32_t SteamGetAppID()
{
    return s_state ? SteamLocalAppId : 0;
}

bool SteamIsLoggedOn()
{
    return s_state != nullptr;
}

bool SteamRequestCurrentStats()
{
    if (!s_state)
        return false;
    s_state->statsRequested = true;
    return true;
}

bool SteamSetAchievement(const char* name)
{
    if (!s_state || !IsValidName(name))
        return false;
    s_state->achieved.insert(name);
    return true;
}

bool SteamGetAchievement(const char* name, bool* achieved)
{
    // An unknown name is no error: the call succeeds and reports it as not achieved.
    if (!s_state || !IsValidName(name) || !achieved)
        return false;
    *achieved = s_state->achieved.count(name) != 0;
    return true;
}

const char* SteamGetAchievementDisplayAttribute(const char* name, const char* key)
{
    if (!s_state || !IsValidName(name) || !key)
        return nullptr;
    if (std::strcmp(key, "name") == 0)
        return name;
    return "";
}

bool SteamStoreStats()
{
    if (!s_state)
        return false;
    bool ok = WriteAchievements(*s_state);
    // Queued after a failed write as well, with the result telling which. Several stores before
    // the next pass share one notice that carries the last result, while the stored names add up.
    s_state->statsStored = true;
    s_state->storedResult = ok ? SteamResultOK : SteamResultFail;
    if (ok)
    {
        // With A and B achieved and only A stored, B alone is queued. After a failed write the
        // stored set stays as it was, so the next successful store still announces B.
        for (const std::string& name : s_state->achieved)
            if (!s_state->stored.count(name))
                s_state->achievementsStored.push_back(name);
        s_state->stored = s_state->achieved;
    }
    return ok;
}

void SetSteamClientAvailable(bool available)
{
    s_clientAvailable = available;
}
} // namespace SteamClient
