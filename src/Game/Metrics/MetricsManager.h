#pragma once
// The metrics service, kept in local files: nothing is sent anywhere. Its settings come
// from the file given to Init (see MetricsSettings.h); its files live in the settings'
// folder of the program's application-data folder ("Torvellan/Metrics/" by default):
//
//   "Profiles.jsonl": every committed profile, one JSON object a line, only ever appended;
//   "Pending.jsonl":  the profiles not committed yet as of the last Sync, replaced whole.
//
// A pending copy left by a run that ended before its commit is read at Init and committed
// with the next Commit. Any non-empty user name logs in; the password is not kept.
//
// Profiles belong to the logged-in account and to the game session open when they were
// made: lookups see only the current session's profiles. A profile pointer stays valid
// until the next Commit, Logout or Uninit.

#include "Core/STL/STLTypes.h"
#include "Game/Metrics/MetricsProfile.h"
#include "Game/Metrics/SearchParameters.h"

#include <cstdint>
#include <string>

namespace Metrics
{
class MetricsManager
{
public:
    MetricsManager() {}
    virtual ~MetricsManager();

    // Reads the settings file and any pending copy. False (and not initialised) when the
    // settings disable the service or the application-data folder cannot be found. True at
    // once when already initialised.
    bool Init(const wchar_t* configPath);
    // Logs out (uncommitted profiles are dropped; the pending copy stays on the disk).
    void Uninit();
    bool IsInitialized() const { return m_initialised; }

    // Any non-empty user name is accepted while initialised; an account already logged in
    // is logged out first. The password is neither checked nor kept.
    bool Login(const wchar_t* userName, const wchar_t* password);
    bool IsLoggedIn() const { return m_loggedIn; }
    // Drops the uncommitted profiles and closes the game session.
    void Logout();

    // Opens a game session (closing an open one); profiles made from now on carry the seed.
    bool StartNewGameSession(int32_t seed);
    // False when no game session is open.
    bool CloseGameSession();

    // Replaces the pending copy with the profiles not committed yet (and any recovered
    // ones); removes it when there are none. False, logged, when the file cannot be written.
    bool Sync();
    // Appends every uncommitted profile (recovered ones first) to the profile file as
    // durable lines, then drops them from memory. On failure, logged, the file is as before
    // and nothing is dropped.
    bool Commit();
    // Removes the pending copy (never the profile file) and forgets the recovered profiles.
    // True when no pending copy is left.
    bool ForceDeleteSavedProfiles();

    // The first profile of the name in the current game session; null when there is none.
    MetricsProfile* GetProfile(const wchar_t* name);
    // A new profile without parameters, even when one of the name exists.
    MetricsProfile* CreateProfile(const wchar_t* name);
    MetricsProfile* FindOrCreateProfile(const wchar_t* name, const wchar_t* paramName, const wchar_t* paramValue);
    MetricsProfile* FindOrCreateProfile(const wchar_t* name, const SearchParameters& params);

    // The service's folder, with a trailing separator; empty until initialised.
    const std::wstring& GetFolder() const { return m_folder; }
    std::wstring GetProfilesFilePath() const { return m_folder + L"Profiles.jsonl"; }
    std::wstring GetPendingFilePath() const { return m_folder + L"Pending.jsonl"; }
    const Vector<MetricsProfile*>& GetProfiles() const { return m_profiles; }
    size_t GetRecoveredCount() const { return m_recovered.size(); }

private:
    MetricsManager(const MetricsManager&) = delete;
    MetricsManager& operator=(const MetricsManager&) = delete;

    bool IsReady() const { return m_initialised && m_loggedIn; }
    MetricsProfile* AddProfile(const wchar_t* name, const Vector<SearchParameter>& params);
    void DeleteProfiles();
    void RecoverPendingCopy();
    // The recovered lines and every profile, one line each.
    std::string UncommittedLines() const;
    bool MakeFolder() const;

    bool m_initialised = false;
    std::wstring m_folder;
    bool m_loggedIn = false;
    std::wstring m_userName;
    // 0 while no game session is open; each session gets the next number.
    uint32_t m_gameSession = 0;
    uint32_t m_lastGameSession = 0;
    int32_t m_gameSeed = 0;
    Vector<MetricsProfile*> m_profiles;
    // Lines of a pending copy from an earlier run, checked to be JSON objects.
    Vector<std::string> m_recovered;
};
} // namespace Metrics
