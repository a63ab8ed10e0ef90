// Feeds arbitrary bytes to the metrics service's two readers: as "Metrics.json" (the
// settings must come out usable: a plain folder name) and as the pending copy a run left
// behind. What a start recovers from the copy is saved back as whole JSON lines, and a
// second start from that file recovers and saves exactly the same.

#include "FuzzSupport.h"

#include "Core/IO/IOUtilities.h"
#include "Core/WideFormat.h"
#include "Game/Metrics/MetricsJson.h"
#include "Game/Metrics/MetricsManager.h"
#include "Game/Metrics/MetricsSettings.h"
#include "Platform/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
const char* const PendingName = "Torvellan/Metrics/Pending.jsonl";

std::string ReadPending()
{
    std::string bytes;
    Platform::ReadWholeFile(NarrowToWide(FuzzSupport::ScratchFolder() + "/" + PendingName), 1 << 30, bytes);
    return bytes;
}

// Starts the service on the pending copy there is, saves, and gives the saved bytes.
std::string StartAndSync(size_t& recovered)
{
    Metrics::MetricsManager manager;
    if (!manager.Init(nullptr) || !manager.Login(L"fuzz", L""))
        __builtin_trap();
    recovered = manager.GetRecoveredCount();
    if (!manager.Sync())
        __builtin_trap();
    manager.Uninit();
    return ReadPending();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > 0x10000)
        return 0;
    static const bool folderMade = [] {
        std::wstring folder;
        return GetAppDataPath(folder, L"Torvellan\\Metrics\\");
    }();
    if (!folderMade)
        return 0;

    const std::string settingsPath = FuzzSupport::WriteScratchFile("Metrics.json", data, size);
    if (settingsPath.empty())
        return 0;
    Metrics::MetricsSettings settings;
    Metrics::ReadMetricsSettings(NarrowToWide(settingsPath).c_str(), settings);
    if (!Metrics::IsPlainFolderName(WideToUtf8(settings.folder)))
        __builtin_trap();

    if (FuzzSupport::WriteScratchFile(PendingName, data, size).empty())
        return 0;
    size_t firstCount = 0;
    const std::string saved = StartAndSync(firstCount);
    size_t lines = 0;
    size_t start = 0;
    while (start < saved.size())
    {
        const size_t end = saved.find('\n', start);
        if (end == std::string::npos)
            __builtin_trap();
        Vector<Metrics::JsonMember> members;
        std::string error;
        if (!Metrics::ParseJsonObject(saved.substr(start, end - start), members, error))
            __builtin_trap();
        ++lines;
        start = end + 1;
    }
    if (lines != firstCount)
        __builtin_trap();

    size_t secondCount = 0;
    if (StartAndSync(secondCount) != saved || secondCount != firstCount)
        __builtin_trap();
    return 0;
}
