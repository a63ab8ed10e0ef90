// Feeds arbitrary bytes, as the achievements file, to the start of the local Steam client,
// then stores the achievements back. The stored file must hold exactly the readable names
// of the input, one a line in order; a second start from it must read and store the same
// bytes; and nothing read at start may be reported as newly stored.

#include "FuzzSupport.h"

#include "Core/IO/IOUtilities.h"
#include "Engine/Steam/SteamClient.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

namespace
{
const char* const StoreFileName = "Torvellan/Achievements.txt";

struct Listener : SteamClient::SteamCallbackListener
{
    void OnUserStatsReceived(const SteamClient::SteamUserStatsReceived& callback) override
    {
        if (callback.result == SteamClient::SteamResultOK)
            ++received;
    }
    void OnUserStatsStored(const SteamClient::SteamUserStatsStored& callback) override
    {
        if (callback.result == SteamClient::SteamResultOK)
            ++stored;
    }
    void OnUserAchievementStored(const SteamClient::SteamUserAchievementStored&) override { ++newlyStored; }

    int received = 0;
    int stored = 0;
    int newlyStored = 0;
};

// The file format, independently of the reader: lines end at "\n", one "\r" before it is
// dropped, and a line of 1 to 255 printable ASCII bytes without blanks is a name.
std::set<std::string> ReadableNames(const uint8_t* data, size_t size)
{
    std::set<std::string> names;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        bool readable = !line.empty() && line.size() <= 255;
        for (char c : line)
            readable = readable && c > ' ' && c <= '~';
        if (readable)
            names.insert(line);
        start = end + 1;
    }
    return names;
}

// Starts the client on whatever the file holds, stores, and gives the stored bytes.
std::string StartAndStore(Listener& listener)
{
    if (!SteamClient::SteamInit())
        __builtin_trap();
    SteamClient::SteamRequestCurrentStats();
    SteamClient::SteamRunCallbacks();
    if (listener.received != 1)
        __builtin_trap();
    if (!SteamClient::SteamStoreStats())
        __builtin_trap();
    SteamClient::SteamRunCallbacks();
    if (listener.stored != 1 || listener.newlyStored != 0)
        __builtin_trap();
    std::string bytes = FuzzSupport::ReadScratchFile(StoreFileName);
    SteamClient::SteamShutdown();
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > 0x10000)
        return 0;
    // The client makes its folder on start; the file goes in before the start that reads it.
    static const bool folderMade = [] {
        std::wstring folder;
        return GetAppDataPath(folder, L"Torvellan\\");
    }();
    if (!folderMade || FuzzSupport::WriteScratchFile(StoreFileName, data, size).empty())
        return 0;

    Listener first;
    SteamClient::SteamRegisterCallbacks(&first);
    const std::string stored = StartAndStore(first);
    SteamClient::SteamUnregisterCallbacks(&first);

    std::string expected;
    for (const std::string& name : ReadableNames(data, size))
        expected += name + "\n";
    if (stored != expected)
        __builtin_trap();

    Listener second;
    SteamClient::SteamRegisterCallbacks(&second);
    const std::string again = StartAndStore(second);
    SteamClient::SteamUnregisterCallbacks(&second);
    if (again != stored)
        __builtin_trap();
    return 0;
}
