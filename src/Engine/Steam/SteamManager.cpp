/*
 * Connects the achievement table to the Steam service as one of its callback listeners. Init
 * starts the service and asks for the statistics, Update delivers the answer, and
 * OnUserStatsReceived then copies flags and texts into the table. Unlocking is refused while
 * m_statsReceived is false. An unlock goes the other way: it is set, stored and followed by a new
 * request, so the table's flag changes on a later Update.
 */
#include "Engine/Steam/SteamManager.h"

#include "Core/Assert.h"
#include "Engine/Steam/AchievementManager.h"

#include <string>

namespace
{
const size_t MaxNameBytes = 255;

// The API name as the service spells it (at most 255 bytes).
std::string ToServiceName(const wchar_t* apiName)
{
    std::string name = WideToUtf8(apiName);
    // The service refuses names above this limit, so a longer one is cut to fit.
    if (name.size() > MaxNameBytes)
        name.resize(MaxNameBytes);
    return name;
}

// Copies text into a fixed field of capacity characters, always terminated.
void CopyToField(const char* text, wchar_t* field, size_t capacity)
{
    std::wstring wide = text ? NarrowToWide(text) : std::wstring();
    // The copy below writes no terminator, so one place is kept for it: a field of 128 takes at
    // most 127 characters. The capacity must be at least 1, or the subtraction wraps around.
    size_t length = wide.size() < capacity - 1 ? wide.size() : capacity - 1;
    wide.copy(field, length);
    field[length] = 0;
}
} // namespace

SteamManager::SteamManager()
{
    SteamClient::SteamRegisterCallbacks(this);
}

SteamManager::~SteamManager()
{
    SteamClient::SteamUnregisterCallbacks(this);
}

void SteamManager::Init()
{
    m_initialised = SteamClient::SteamInit();
    if (!m_initialised)
        return;
    // Must be known before the first callback, because OnUserStatsReceived ignores one whose game
    // id differs.
    m_appId = SteamClient::SteamGetAppID();
    if (SteamClient::SteamIsLoggedOn())
        SteamClient::SteamRequestCurrentStats();
}

void SteamManager::Shutdown()
{
    SteamClient::SteamShutdown();
}

void SteamManager::Update(float)
{
    if (m_initialised)
        SteamClient::SteamRunCallbacks();
}

bool SteamManager::UnlockAchievement(const wchar_t* apiName)
{
    if (!m_statsReceived)
        return false;
    if (!CHECK(apiName != nullptr, L"UnlockAchievement needs an achievement name."))
        return false;
    std::string name = ToServiceName(apiName);
    SteamClient::SteamSetAchievement(name.c_str());
    bool stored = SteamClient::SteamStoreStats();
    if (m_initialised && SteamClient::SteamIsLoggedOn())
        SteamClient::SteamRequestCurrentStats();
    return stored;
}

void SteamManager::OnUserStatsReceived(const SteamClient::SteamUserStatsReceived& callback)
{
    if (callback.gameId != static_cast<uint64_t>(m_appId) || callback.result != SteamClient::SteamResultOK)
        return;
    m_statsReceived = true;
    AchievementManager* achievements = AchievementManager::GetInstance();
    if (!achievements || !achievements->GetEntries())
        return;
    AchievementEntry* entries = achievements->GetEntries();
    for (int32_t i = 0; i < achievements->GetCount(); ++i)
    {
        AchievementEntry& entry = entries[i];
        // An entry without an API name gets an empty name, which the service refuses: its flag
        // stays as it was and its texts become empty.
        std::string name = ToServiceName(entry.apiName ? entry.apiName : L"");
        bool achieved = false;
        if (SteamClient::SteamGetAchievement(name.c_str(), &achieved))
            entry.unlocked = achieved;
        CopyToField(SteamClient::SteamGetAchievementDisplayAttribute(name.c_str(), "name"), entry.displayName,
                    sizeof(entry.displayName) / sizeof(entry.displayName[0]));
        CopyToField(SteamClient::SteamGetAchievementDisplayAttribute(name.c_str(), "desc"), entry.description,
                    sizeof(entry.description) / sizeof(entry.description[0]));
    }
}

void SteamManager::OnUserStatsStored(const SteamClient::SteamUserStatsStored&) {}

void SteamManager::OnUserAchievementStored(const SteamClient::SteamUserAchievementStored&) {}
