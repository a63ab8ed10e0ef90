#pragma once
// The Steam client, as a local service: the achievements of the player are kept in
// "Achievements.txt" in the program's application-data folder (one achieved API name a
// line, replaced as a whole through a temporary file). Requests are answered through
// callbacks delivered by SteamRunCallbacks, on the caller's thread:
//
//   SteamInit() queues nothing; SteamRequestCurrentStats() queues "statistics received",
//   SteamStoreStats() queues "statistics stored" and one "achievement stored" per newly
//   stored achievement. Each queued callback arrives on the next SteamRunCallbacks.

#include <cstdint>

namespace SteamClient
{
// The application id the local service reports; callbacks carry it as their game id.
const uint32_t SteamLocalAppId = 1;
const int32_t SteamResultOK = 1;
const int32_t SteamResultFail = 2;

struct SteamUserStatsReceived
{
    uint64_t gameId;
    int32_t result;
};

struct SteamUserStatsStored
{
    uint64_t gameId;
    int32_t result;
};

struct SteamUserAchievementStored
{
    uint64_t gameId;
    char achievementName[256];
};

class SteamCallbackListener
{
public:
    virtual void OnUserStatsReceived(const SteamUserStatsReceived& callback) = 0;
    virtual void OnUserStatsStored(const SteamUserStatsStored& callback) = 0;
    virtual void OnUserAchievementStored(const SteamUserAchievementStored& callback) = 0;

protected:
    ~SteamCallbackListener() {}
};

// Starts the service: false when it is not available (see SetSteamClientAvailable) or its
// folder cannot be found. Reads the stored achievements.
bool SteamInit();
void SteamShutdown();
bool SteamIsInitialised();
// Delivers the queued callbacks to every registered listener.
void SteamRunCallbacks();

// At most four listeners; registering one twice or unregistering an absent one does nothing.
void SteamRegisterCallbacks(SteamCallbackListener* listener);
void SteamUnregisterCallbacks(SteamCallbackListener* listener);

uint32_t SteamGetAppID();
bool SteamIsLoggedOn();
bool SteamRequestCurrentStats();
// Names are API names of at most 255 bytes.
bool SteamSetAchievement(const char* name);
bool SteamGetAchievement(const char* name, bool* achieved);
// "name" gives the achievement's display name (its API name here), "desc" its description
// (empty here); any other key gives "". Null when the service is not initialised.
const char* SteamGetAchievementDisplayAttribute(const char* name, const char* key);
// Writes the achievements to their file; false (with a log) when that fails.
bool SteamStoreStats();

// The switch of a machine without the client: while false, SteamInit fails. True at start.
void SetSteamClientAvailable(bool available);
} // namespace SteamClient
