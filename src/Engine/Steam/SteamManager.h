#pragma once
// The Steam link: starts and stops the service, pumps its callbacks once per frame (the
// last engine component) and sets achievements. Unlocks are refused until the player's
// statistics have arrived; when the service is not running nothing is ever reported.

#include "Core/Singleton/Singleton.h"
#include "Engine/Component.h"
#include "Engine/Steam/SteamClient.h"

#include <cstdint>

class SteamManager : public Singleton<SteamManager>, public Component, public SteamClient::SteamCallbackListener
{
public:
    SteamManager();
    ~SteamManager() override;

    void Init() override;
    void Shutdown() override;
    void Update(float dt) override;

    // Sets the achievement and stores the statistics; the result is the store's. False
    // without reaching the service while the statistics have not been received.
    bool UnlockAchievement(const wchar_t* apiName);

    bool IsInitialised() const { return m_initialised; }
    uint32_t GetAppId() const { return m_appId; }
    bool HasReceivedStats() const { return m_statsReceived; }

    // Statistics of this application with a good result fill the achievement table.
    void OnUserStatsReceived(const SteamClient::SteamUserStatsReceived& callback) override;
    void OnUserStatsStored(const SteamClient::SteamUserStatsStored& callback) override;
    void OnUserAchievementStored(const SteamClient::SteamUserAchievementStored& callback) override;

private:
    bool m_initialised = false;
    uint32_t m_appId = 0;
    bool m_statsReceived = false;
};
