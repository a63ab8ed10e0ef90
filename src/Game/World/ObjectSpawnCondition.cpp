/*
 * Loads one spawn rule from a Lua script and, on each request, tries to place a single object at
 * an edge of the current area, out of view. An attempt picks one of the permitted locations, works
 * out a point there, then builds a creature or an airship and hands it to the world. Failing at
 * any of these steps ends the attempt with false, and causes tied to the object itself are logged
 * only once, so repeated attempts don't flood the log. Until the world accepts an object, this
 * code must destroy it.
 */
#include "Game/World/ObjectSpawnCondition.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/Faction.h"
#include "Game/World/ObjectSpawner.h"
#include "Game/World/WorldCreature.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

namespace
{
const wchar_t* const AirshipObjectFile = L"../Data/Objects/Airship.lua";

// Causes of a failed attempt, each logged once per condition.
enum SpawnFailure
{
    Failure_NoObject = 0,
    Failure_NotAnAirship = 1,
    Failure_NotAdded = 2,
    Failure_NoSpawnType = 3,
};

struct NamedValue
{
    const char* name;
    int32_t value;
};

const NamedValue LocationNames[] = {
    {"OutsideArea_Left", OutsideArea_Left},
    {"OutsideArea_Right", OutsideArea_Right},
    {"OutsideArea_Top", OutsideArea_Top},
};

const NamedValue TypeNames[] = {
    {"Creature", ObjectSpawnType_Creature},
    {"AirShip", ObjectSpawnType_AirShip},
};

// Uninitialises before deleting: an initialised object may already have an active body
// whose user data points back at it.
void DiscardInitialisedObject(GameObject* object)
{
    // Null is accepted because the airship path also comes here when creation itself failed.
    if (!object)
        return;
    object->Uninitialize();
    delete object;
}
} // namespace

ObjectSpawnLocations ObjectSpawnLocationsFromName(const std::string& name)
{
    // The literal name is accepted quietly; any other unlisted name gives the same value but logs
    // an error.
    if (name == "Invalid")
        return ObjectSpawnLocation_Invalid;
    for (const NamedValue& entry : LocationNames)
        if (name == entry.name)
            return static_cast<ObjectSpawnLocations>(entry.value);
    LogError(L"ObjectSpawnLocations type not found for: %S", name.c_str());
    return ObjectSpawnLocation_Invalid;
}

ObjectSpawnTypes ObjectSpawnTypesFromName(const std::string& name)
{
    if (name == "Invalid")
        return ObjectSpawnType_Invalid;
    for (const NamedValue& entry : TypeNames)
        if (name == entry.name)
            return static_cast<ObjectSpawnTypes>(entry.value);
    LogError(L"ObjectSpawnTypes type not found for: %S", name.c_str());
    return ObjectSpawnType_Invalid;
}

// Runs the script in a space that lasts only for this constructor, so everything needed later is
// copied into members.
ObjectSpawnCondition::ObjectSpawnCondition(const std::wstring& fileName) : m_fileName(fileName)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromFile(space, fileName);

    m_spawnObjectFilename = globals.GetWString("spawnObjectFilename", std::wstring(), true);
    m_sizeRequirements = globals.GetVector2("sizeRequirements", Vector2(0.0f, 0.0f), true);
    m_minCount = globals.GetInt("minCount", 0, true);
    m_maxCount = globals.GetInt("maxCount", 0, true);
    m_spawnObjectType = ObjectSpawnTypesFromName(globals.GetString("spawnObjectType", std::string(), true));
    // Optional: a missing or empty name leaves the faction member as it was, and the spawn methods
    // read NumFactions there as "no override".
    if (globals.IsString("spawnFaction"))
    {
        std::wstring faction = globals.GetWString("spawnFaction", std::wstring(), false);
        if (!faction.empty())
            m_spawnFaction = FactionTypeFromName(faction);
    }

    ScriptTableAccessor locations;
    if (globals.GetTable("validSpawnLocations", locations))
    {
        ScriptTableIterator location(locations);
        // Entries are kept in script order with duplicates, so naming a location twice doubles its
        // share of the random picks.
        while (location.Next())
            m_validSpawnLocations.push_back(ObjectSpawnLocationsFromName(location.GetString(std::string(), true)));
    }

    ASSERT(!m_validSpawnLocations.empty(), L"Found no valid spawn locations for ObjectSpawnCondition '%s'",
           m_fileName.c_str());
}

// Turns a fraction r into a point on the chosen edge: r slides along the edge, while the distance
// from it is fixed by the object's size.
bool ObjectSpawnCondition::ComputeEdgePosition(ObjectSpawnLocations location, const AABB& bounds, float r,
                                               Vector3& out) const
{
    // Written as negated comparisons so that a NaN bound is rejected along with a flat or inverted
    // box.
    if (!(bounds.max.x > bounds.min.x) || !(bounds.max.y > bounds.min.y))
        return false;
    // Half the object's size plus 20 units of clearance: a width of 60 gives 30 + 20 = 50.
    const float mx = m_sizeRequirements.x * 0.5f + 20.0f;
    const float my = m_sizeRequirements.y * 0.5f + 20.0f;
    // Deliberately unchecked: along an edge shorter than the object plus the margins hi
    // lies below lo, and the place still falls between them.
    const float loY = bounds.min.y + my;
    const float hiY = bounds.max.y - my;
    switch (location)
    {
    case OutsideArea_Left:
        // With a height of 40, my is 40; for an area from y 0 to 200, lo is 40 and hi 160, so r =
        // 0.25 gives y = 70.
        out = Vector3(bounds.min.x - mx, loY + (hiY - loY) * r, 0.0f);
        return true;
    case OutsideArea_Right:
        out = Vector3(bounds.max.x + mx, loY + (hiY - loY) * r, 0.0f);
        return true;
    case OutsideArea_Top:
    {
        const float loX = bounds.min.x + mx;
        const float hiX = bounds.max.x - mx;
        out = Vector3(loX + (hiX - loX) * r, bounds.max.y - my, 0.0f);
        return true;
    }
    default:
        return false;
    }
}

// Tries one random point only. False means no usable area, a location without an edge, or a point
// in view; out may already be written in the last case.
bool ObjectSpawnCondition::FindSpawnPosition(GameWorld* world, ObjectSpawnLocations location, Vector3& out) const
{
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    const AABB bounds = area ? area->GetWorldBounds() : AABB::Empty();
    if (!(bounds.max.x > bounds.min.x) || !(bounds.max.y > bounds.min.y))
        return false;
    const float r = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
    if (!ComputeEdgePosition(location, bounds, r, out))
        return false;
    const float w = m_sizeRequirements.x;
    const float h = m_sizeRequirements.y;
    // The full diagonal, not half of it, so the test keeps extra distance from the view: a 30 by
    // 40 object uses a radius of 50.
    const float radius = std::sqrt(w * w + h * h);
    return !GameView::IsSphereInView(out, radius);
}

// One call makes at most one object. A place in view gives false without trying the other
// locations and without logging, as a later call may succeed.
bool ObjectSpawnCondition::TrySpawn(GameWorld* world, ObjectSpawner* spawner)
{
    if (!world || m_validSpawnLocations.empty())
        return false;

    ObjectSpawnLocations location = m_validSpawnLocations[0];
    // Drawn only when there is a choice, so a single location uses up no random number here.
    if (m_validSpawnLocations.size() > 1)
        location = m_validSpawnLocations[static_cast<size_t>(RandomNext()) % m_validSpawnLocations.size()];

    Vector3 position(0.0f, 0.0f, 0.0f);
    switch (location)
    {
    case OutsideArea_Left:
    case OutsideArea_Right:
    case OutsideArea_Top:
        if (!FindSpawnPosition(world, location, position))
            return false;
        break;
    default:
        LogError(L"Unknown creature spawn location '%S'", location == ObjectSpawnLocation_Invalid ? "Invalid" : "");
        break;
    }

    switch (m_spawnObjectType)
    {
    case ObjectSpawnType_Creature:
        return SpawnCreature(world, spawner, position);
    case ObjectSpawnType_AirShip:
        return SpawnAirship(world, spawner, position);
    default:
        ReportFailure(Failure_NoSpawnType);
        return false;
    }
}

bool ObjectSpawnCondition::SpawnCreature(GameWorld* world, ObjectSpawner* spawner, const Vector3& position)
{
    GameObject* object = world->CreateObject(m_spawnObjectFilename, &position, 0.0f);
    if (!object)
    {
        ReportFailure(Failure_NoObject);
        return false;
    }
    // Once this succeeds the object must no longer be deleted here; on refusal it is still ours to
    // discard.
    if (!world->AddObject(object))
    {
        ReportFailure(Failure_NotAdded);
        DiscardInitialisedObject(object);
        return false;
    }
    // An object of another class still counts as spawned, but gets neither the spawner nor the
    // faction.
    if (WorldCreature* creature = dynamic_cast<WorldCreature*>(object))
    {
        creature->SetObjectSpawner(spawner);
        if (m_spawnFaction != FactionType::NumFactions)
        {
            creature->GetFaction().SetFactionId(m_spawnFaction);
            creature->GetFaction().ClearRelations();
        }
    }
    return true;
}

// Unlike a creature, the airship starts from a fixed object file, and the condition's own file
// supplies its contents. Spawner, faction and velocity are all set before the world receives it.
bool ObjectSpawnCondition::SpawnAirship(GameWorld* world, ObjectSpawner* spawner, const Vector3& position)
{
    GameObject* object = world->CreateObject(AirshipObjectFile, &position, 0.0f);
    BlockGridObject* airship = dynamic_cast<BlockGridObject*>(object);
    // The cast gives null for a null object too, so object itself is checked below to tell a
    // failed creation from one of the wrong kind.
    if (!airship || !airship->IsAirship())
    {
        ReportFailure(object ? Failure_NotAnAirship : Failure_NoObject);
        DiscardInitialisedObject(object);
        return false;
    }
    airship->GetLuaText().LoadFromLuaFile(m_spawnObjectFilename);
    airship->SetObjectSpawner(spawner);
    if (m_spawnFaction != FactionType::NumFactions)
        airship->SetFaction(m_spawnFaction);

    const Vector<WorldPlayer*>& players = world->GetPlayers();
    if (!players.empty() && players.front())
    {
        // Heads for the first player at a speed of 50: an offset of (300, 400, 0) normalises to
        // (0.6, 0.8, 0) and gives a velocity of (30, 40, 0). Without players no velocity is set.
        Vector3 towards = players.front()->GetPlayerObject()->GetPosition() - airship->GetPosition();
        towards.Normalise();
        airship->SetVelocity(towards * 50.0f);
    }
    if (!world->AddObject(airship))
    {
        ReportFailure(Failure_NotAdded);
        DiscardInitialisedObject(airship);
        return false;
    }
    return true;
}

void ObjectSpawnCondition::ReportFailure(int cause)
{
    // Each cause owns one bit, so Failure_NotAdded (2) maps to 4. Causes must stay distinct and
    // below 32 for the shift to work.
    const uint32_t bit = 1u << cause;
    if (m_reportedFailures & bit)
        return;
    m_reportedFailures |= bit;
    switch (cause)
    {
    case Failure_NoObject:
        LogError(L"Object spawner could not create '%s' (condition '%s')", m_spawnObjectType == ObjectSpawnType_AirShip ? AirshipObjectFile : m_spawnObjectFilename.c_str(), m_fileName.c_str());
        break;
    case Failure_NotAnAirship:
        LogError(L"Object spawner: '%s' does not make an airship (condition '%s')", AirshipObjectFile, m_fileName.c_str());
        break;
    case Failure_NotAdded:
        LogError(L"Object spawner: the world refused the object of '%s' (condition '%s')", m_spawnObjectFilename.c_str(), m_fileName.c_str());
        break;
    default:
        LogError(L"Object spawner: condition '%s' names no object type to spawn", m_fileName.c_str());
        break;
    }
}
