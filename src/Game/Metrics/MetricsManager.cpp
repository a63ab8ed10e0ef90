/*
 * Keeps metrics profiles in memory and moves them to disk in two ways. Sync replaces a pending
 * file with everything not yet committed, as a copy that outlives the process, while Commit
 * appends the same lines to the profiles file and empties the memory. Init reads the pending file
 * back, so lines left by an earlier run go out with the next Commit. A user has to log in after
 * Init before profiles can be made, and each profile is stamped with the game session and seed
 * current at that moment.
 */
#include "Game/Metrics/MetricsManager.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/IO/IOUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Metrics/MetricsJson.h"
#include "Game/Metrics/MetricsSettings.h"
#include "Platform/FileSystem.h"

namespace Metrics
{
namespace
{
// Far beyond what one session makes; a larger file is not ours.
const size_t MaxPendingBytes = 64 * 1024 * 1024;

// The newline is left out because RecoverPendingCopy has already split the text at it.
bool IsLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}
} // namespace

MetricsManager::~MetricsManager()
{
    DeleteProfiles();
}

bool MetricsManager::Init(const wchar_t* configPath)
{
    // A repeated call succeeds without reading the settings or the pending file again, so
    // recovered lines are not doubled.
    if (m_initialised)
        return true;
    MetricsSettings settings;
    ReadMetricsSettings(configPath, settings);
    if (!settings.enabled)
        return false;
    std::wstring appFolder;
    if (!GetAppDataPath(appFolder, L"Torvellan\\"))
        return false;
    m_folder = appFolder + settings.folder + L"\\";
    m_initialised = true;
    // Comes after m_folder is set, since the pending file lies in that folder.
    RecoverPendingCopy();
    return true;
}

// Writes nothing: profiles neither synced nor committed by now are lost. The pending file stays on
// disk for the next Init.
void MetricsManager::Uninit()
{
    Logout();
    m_recovered.clear();
    m_initialised = false;
    m_folder.clear();
}

bool MetricsManager::Login(const wchar_t* userName, const wchar_t* /*password*/)
{
    if (!m_initialised || !userName || !userName[0])
        return false;
    // Switching users discards the previous user's profiles in memory, since profile lines are
    // written under the current user name.
    if (m_loggedIn)
        Logout();
    m_userName = userName;
    m_loggedIn = true;
    return true;
}

// Recovered lines are kept, as they were written out under their own user already. The session
// counter also runs on, so a later login does not reuse a number.
void MetricsManager::Logout()
{
    DeleteProfiles();
    m_loggedIn = false;
    m_userName.clear();
    m_gameSession = 0;
    m_gameSeed = 0;
}

bool MetricsManager::StartNewGameSession(int32_t seed)
{
    if (!IsReady())
        return false;
    // Starting over an open session simply replaces it. Profiles of the earlier one stay in memory
    // for Sync and Commit, but the lookups no longer find them.
    m_gameSession = ++m_lastGameSession;
    m_gameSeed = seed;
    return true;
}

bool MetricsManager::CloseGameSession()
{
    // Session number 0 means that none is open.
    if (!IsReady() || m_gameSession == 0)
        return false;
    m_gameSession = 0;
    m_gameSeed = 0;
    return true;
}

bool MetricsManager::Sync()
{
    if (!IsReady())
        return false;
    const std::wstring path = GetPendingFilePath();
    const std::string lines = UncommittedLines();
    // With nothing uncommitted, a leftover pending file is removed; otherwise the next Init would
    // recover lines that were already committed.
    if (lines.empty())
        return !Platform::FileExists(path) || Platform::RemoveFile(path);
    if (!MakeFolder())
        return false;
    // The whole file is swapped at once, so an interrupted save does not leave half a file in
    // place of the previous copy.
    if (Platform::ReplaceFileAtomically(path, lines.data(), lines.size()) != Platform::FileReplaceResult::Replaced)
    {
        LogError(L"Metrics profiles could not be saved to %s.\n", path);
        return false;
    }
    return true;
}

bool MetricsManager::Commit()
{
    if (!IsReady())
        return false;
    const std::string lines = UncommittedLines();
    if (lines.empty())
        return true;
    const std::wstring path = GetProfilesFilePath();
    if (!MakeFolder())
        return false;
    if (!Platform::AppendToFileDurably(path, lines.data(), lines.size()))
    {
        LogError(L"Metrics profiles could not be committed to %s.\n", path);
        return false;
    }
    // Memory is emptied only after the append has succeeded, so a failed Commit can be tried
    // again. Pointers to profiles handed out earlier are invalid from here on.
    m_recovered.clear();
    DeleteProfiles();
    return true;
}

bool MetricsManager::ForceDeleteSavedProfiles()
{
    if (!m_initialised)
        return false;
    // Dropped from memory too, or the next Sync would write them back. Profiles made in this run
    // are not touched.
    m_recovered.clear();
    const std::wstring path = GetPendingFilePath();
    Platform::RemoveFile(path + L".tmp");
    return !Platform::FileExists(path) || Platform::RemoveFile(path);
}

MetricsProfile* MetricsManager::GetProfile(const wchar_t* name)
{
    if (!IsReady() || !name)
        return nullptr;
    // Parameters are ignored: the first profile of this name in the current session wins.
    for (MetricsProfile* profile : m_profiles)
        if (profile->GetGameSession() == m_gameSession && profile->GetName() == name)
            return profile;
    return nullptr;
}

MetricsProfile* MetricsManager::CreateProfile(const wchar_t* name)
{
    if (!IsReady())
        return nullptr;
    // Adds a profile even if the name is taken; GetProfile then keeps returning the older one.
    return AddProfile(name, Vector<SearchParameter>());
}

MetricsProfile* MetricsManager::FindOrCreateProfile(const wchar_t* name, const wchar_t* paramName,
                                                    const wchar_t* paramValue)
{
    SearchParameters params;
    if (!params.AddParam(paramName, paramValue))
        return nullptr;
    return FindOrCreateProfile(name, params);
}

MetricsProfile* MetricsManager::FindOrCreateProfile(const wchar_t* name, const SearchParameters& params)
{
    if (!IsReady() || !name || !name[0])
        return nullptr;
    // A profile is reused only if session, name and parameters agree, so the same name with other
    // parameters gets a profile of its own.
    for (MetricsProfile* profile : m_profiles)
    {
        if (profile->GetGameSession() == m_gameSession && profile->GetName() == name &&
            params.Matches(profile->GetParams()))
            return profile;
    }
    return AddProfile(name, params.GetParams());
}

MetricsProfile* MetricsManager::AddProfile(const wchar_t* name, const Vector<SearchParameter>& params)
{
    if (!name || !name[0])
        return nullptr;
    MetricsProfile* profile = ENGINE_NEW MetricsProfile(name, params, m_gameSession, m_gameSeed);
    if (!profile)
        return nullptr;
    // The list owns the profile; callers receive a borrowed pointer that lasts until Commit,
    // Logout or Uninit.
    m_profiles.push_back(profile);
    return profile;
}

void MetricsManager::DeleteProfiles()
{
    DeleteAllAndClear(m_profiles);
}

void MetricsManager::RecoverPendingCopy()
{
    const std::wstring path = GetPendingFilePath();
    std::string text;
    switch (Platform::ReadWholeFile(path, MaxPendingBytes, text))
    {
    case Platform::FileReadResult::Read: break;
    case Platform::FileReadResult::Missing: return;
    case Platform::FileReadResult::TooLarge:
    case Platform::FileReadResult::Failed:
        LogError(L"Saved metrics profiles %s could not be read; they are not committed.\n", path);
        return;
    }

    int unreadable = 0;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then moves past the end
        // and the loop stops.
        if (end == std::string::npos)
            end = text.size();
        // Trimmed, so that a line saved back reads back the same.
        size_t first = start;
        size_t last = end;
        while (first < last && IsLineSpace(text[first]))
            ++first;
        while (last > first && IsLineSpace(text[last - 1]))
            --last;
        start = end + 1;
        if (first == last)
            continue;
        const std::string line = text.substr(first, last - first);
        Vector<JsonMember> members;
        std::string error;
        // Parsing only checks the line. Its text is kept rather than turned back into a profile,
        // so it is later written out unchanged.
        if (ParseJsonObject(line, members, error))
            m_recovered.push_back(line);
        else
            ++unreadable;
    }
    if (unreadable)
        LogError(L"Saved metrics profiles %s hold %d unreadable lines; they are ignored.\n", path, unreadable);
}

std::string MetricsManager::UncommittedLines() const
{
    std::string lines;
    // Recovered lines come first, which keeps older entries ahead of new ones. Sync needs them
    // here as well, because it replaces the file they came from.
    for (const std::string& line : m_recovered)
    {
        lines += line;
        lines += '\n';
    }
    for (const MetricsProfile* profile : m_profiles)
    {
        profile->AppendJson(lines, m_userName);
        lines += '\n';
    }
    return lines;
}

bool MetricsManager::MakeFolder() const
{
    if (Platform::CreateDirectoryRecursive(m_folder))
        return true;
    LogError(L"Metrics folder %s could not be created.\n", m_folder);
    return false;
}
} // namespace Metrics
