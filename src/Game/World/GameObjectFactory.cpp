#include "Game/World/GameObjectFactory.h"

#include "Core/Containers/ContainerUtils.h"
#include "Core/IO/FileUtilities.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/GameObject.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"

#include <algorithm>

namespace
{
// Files whose objects build their state when they are created: each request runs the
// file again.
const wchar_t* const NoCacheFiles[] = {
    L"../Data/Objects/Airship.lua",
    L"../Data/Objects/DisabledPhysicsAirship.lua",
    L"../Data/Objects/AirShips/CorpseShips/SkyWhaleRightCorpseShip.lua",
    L"../Data/Objects/AirShips/CorpseShips/SkyWhaleLeftCorpseShip.lua",
    L"../Data/Objects/AirShips/CorpseShips/RockWhaleRightCorpseShip.lua",
    L"../Data/Objects/AirShips/CorpseShips/RockWhaleLeftCorpseShip.lua",
    L"../Data/Objects/AirShips/CorpseShips/LeviathanLeftCorpseShip.lua",
    L"../Data/Objects/AirShips/CorpseShips/LeviathanRightCorpseShip.lua",
    L"../Data/Objects/AirShips/CorpseShips/SquidShip.lua",
    L"../Data/Objects/AirShips/CorpseShips/SquidShipFlip.lua",
    L"../Data/Objects/AirShips/CorpseShips/MammonRightCorpseShip.lua",
    L"../Data/Objects/AirShips/CorpseShips/MammonLeftCorpseShip.lua",
    L"../Data/Objects/WorldArea.lua",
};

// The data folder as seen from the program's folder.
const wchar_t DataFolderPrefix[] = L"../Data/";
} // namespace

GameObjectFactory::GameObjectFactory()
{
    for (const wchar_t* file : NoCacheFiles)
        m_noCacheFiles.push_back(file);
}

GameObjectFactory::~GameObjectFactory()
{
    DeleteAllAndClear(m_prototypes);
}

bool GameObjectFactory::IsNoCacheFile(const wchar_t* path) const
{
    if (!path)
        return false;
    for (const std::wstring& file : m_noCacheFiles)
        if (file == path)
            return true;
    return false;
}

bool GameObjectFactory::IsDataObjectFile(const std::wstring& path, std::wstring& reason)
{
    reason.clear();
    std::wstring spelled(path);
    std::replace(spelled.begin(), spelled.end(), L'\\', L'/');
    const std::wstring prefix(DataFolderPrefix);
    if (spelled.compare(0, prefix.size(), prefix) != 0 || spelled.size() == prefix.size())
    {
        reason = L"it is not a file of the data folder";
        return false;
    }
    // Every segment after the data folder must name a folder or the file itself: no way
    // back up, no absolute part, no empty or "." segment, no drive.
    size_t start = prefix.size();
    while (start <= spelled.size())
    {
        size_t end = spelled.find(L'/', start);
        if (end == std::wstring::npos)
            end = spelled.size();
        const std::wstring segment = spelled.substr(start, end - start);
        if (segment.empty() || segment == L"." || segment == L".." || segment.find(L':') != std::wstring::npos ||
            segment.find(L'\0') != std::wstring::npos)
        {
            reason = L"it leaves the data folder";
            return false;
        }
        start = end + 1;
    }
    if (!FileExists(spelled.c_str()) || Platform::DirectoryExists(spelled))
    {
        reason = L"the data set holds no such file";
        return false;
    }
    return true;
}

bool GameObjectFactory::AcceptsSavedObjectFile(const std::wstring& path, std::wstring& reason)
{
    reason.clear();
    if (m_acceptedSavedFiles.count(path) != 0)
        return true;
    if (!IsDataObjectFile(path, reason))
        return false;
    m_acceptedSavedFiles.insert(path);
    return true;
}

GameObject* GameObjectFactory::CreateObject(const wchar_t* path)
{
    if (!path)
        path = L"";
    if (IsNoCacheFile(path))
        return LoadObjectFromFile(path);

    std::wstring key(path);
    auto found = m_prototypes.find(key);
    if (found == m_prototypes.end())
        found = m_prototypes.emplace(key, LoadObjectFromFile(path)).first;
    GameObject* prototype = found->second;
    return prototype ? prototype->Clone() : nullptr;
}

GameObject* GameObjectFactory::LoadObjectFromFile(const wchar_t* path)
{
    return CreateFromFile(m_objectTypes, path);
}
