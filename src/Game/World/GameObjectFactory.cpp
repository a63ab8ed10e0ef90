/*
 * Creates objects from object files, choosing between three ways in CreateObject: a fresh run for
 * listed files, a clone of this factory's own prototype, or a request passed on to the prototype
 * source. Prototypes are loaded on first use and stay in m_prototypes until the factory is
 * destroyed. Paths named by saves are checked separately, with accepted ones remembered.
 */
#include "Game/World/GameObjectFactory.h"

#include "Core/Containers/ContainerUtils.h"
#include "Core/IO/FileUtilities.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/GameObject.h"
#include "Game/World/SavedFilePath.h"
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

} // namespace

GameObjectFactory::GameObjectFactory()
{
    for (const wchar_t* file : NoCacheFiles)
        m_noCacheFiles.push_back(file);
}

GameObjectFactory::~GameObjectFactory()
{
    // Only the prototypes are deleted; clones and freshly run objects belong to whoever asked for
    // them.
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
    return SavedFilePath::Accepts(path, SavedFileKind::ObjectFile, reason);
}

bool GameObjectFactory::AcceptsSavedObjectFile(const std::wstring& path, std::wstring& reason)
{
    // Cleared first, so a path accepted from memory does not leave an old reason behind.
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
    // Tested before the prototype source, so this factory runs listed files itself even when it
    // has a source.
    if (IsNoCacheFile(path))
        return LoadObjectFromFile(path);

    std::wstring key(path);
    auto found = m_prototypes.find(key);
    // A prototype already held here is preferred to the source. What the source returns is handed
    // straight on and not stored, so the next request goes to the source again.
    if (found == m_prototypes.end() && m_prototypeSource)
        return m_prototypeSource->CreateObject(path);
    // A null result is stored as well, so a file that failed is not run again by later requests.
    if (found == m_prototypes.end())
        found = m_prototypes.emplace(key, LoadObjectFromFile(path)).first;
    GameObject* prototype = found->second;
    return prototype ? prototype->Clone() : nullptr;
}

GameObject* GameObjectFactory::LoadObjectFromFile(const wchar_t* path)
{
    return CreateFromFile(m_objectTypes, path);
}
