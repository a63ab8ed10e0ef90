/*
 * Keeps lists of the creatures, ships and other dangerous objects of a world, sums their danger,
 * removes what has been out of sight too long or exceeds the active scenario's limits, and runs
 * the scenario that suits the player's whereabouts. Gameplay events fill the lists, which hold raw
 * pointers, so tracking drops dead entries before it reads an object. Update tracks with the
 * scenario chosen in the frame before, then chooses again and updates the scenarios, which so see
 * fresh counts. The scenarios and the storm modeler are owned here and replaced together when the
 * current area changes.
 */
#include "Game/AI/GameDirector/GameDirector.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/AI/GameDirector/ExploringScenario.h"
#include "Game/AI/GameDirector/MeteorStormModeler.h"
#include "Game/AI/GameDirector/SpawnWhenAlarmedScenario.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// The director made last. Only this one reacts to gameplay events, and once it is destroyed none
// is active, even if an older one still exists.
GameDirector* s_active = nullptr;

// The tables of a direction file, by scenario slot.
const char* const ScenarioKeys[GameDirector::Slot_Count] = {
    "onFootExteriorScenario", "onFootCaveScenario", "onFootRuinScenario", "flyingShipScenario"};

// The values index LiveMessages in FindCullCandidate, so both must keep the same order.
enum CullKind
{
    Cull_Creature = 0,
    Cull_Ship = 1,
    Cull_Object = 2
};

// Empty boxes (an inverted one or a point) neither overlap nor are apart.
bool IsOpenBox(const AABB& box)
{
    return box.min.x < box.max.x && box.min.y < box.max.y;
}
}

GameDirector::GameDirector(GameWorld* world) : m_world(world)
{
    // Classes have to be registered before a direction file is read, since BuildScenarios can only
    // make scenarios from this registry.
    RegisterBlueprint(m_scenarioClasses, "ExploringScenario", &CreateBlueprint<GameScenario, ExploringScenario>);
    RegisterBlueprint(m_scenarioClasses, "SpawnWhenAlarmedScenario",
                      &CreateBlueprint<GameScenario, SpawnWhenAlarmedScenario>);
    s_active = this;
    GameplayEventChannel::Game().Subscribe(this);
}

GameDirector::~GameDirector()
{
    DeleteScenarios();
    // A director made later may have taken over, and it must stay the active one.
    if (s_active == this)
        s_active = nullptr;
}

GameDirector* GameDirector::GetActive()
{
    return s_active;
}

// For creatures, arriving ships and dangerous objects, event.amount becomes the entry's last-seen
// time; a newly spawned ship uses its own spawn time. The casts drop a subject whose class does
// not fit the event type.
void GameDirector::OnGameplayEvent(const GameplayEvent& event)
{
    if (s_active != this || !event.subject)
        return;
    switch (event.type)
    {
    case GameplayEventType::CreatureSpawned:
        if (event.world == m_world)
            if (Creature* creature = dynamic_cast<Creature*>(event.subject))
                AddCreature(creature->GetId(), creature, event.amount);
        break;
    case GameplayEventType::ShipSpawned:
        if (event.world == m_world)
            if (Airship* ship = dynamic_cast<Airship*>(event.subject))
                RegisterShip(ship);
        break;
    case GameplayEventType::ShipArrived:
        // A ship flown in over an edge was made in another area: it is listed as it arrives,
        // last seen then.
        if (event.world == m_world)
            if (Airship* ship = dynamic_cast<Airship*>(event.subject))
                RegisterShip(ship, event.amount);
        break;
    case GameplayEventType::DangerousObjectSpawned:
        // An object made outside any world is the running game's.
        if (!event.world || event.world == m_world)
            AddDangerousObject(event.subject->GetId(), event.subject, false, event.amount);
        break;
    default:
        break;
    }
}

GameScenario* GameDirector::GetScenario(ScenarioSlot slot) const
{
    return slot >= 0 && slot < Slot_Count ? m_scenarios[slot] : nullptr;
}

// Nulls each pointer it frees, so a second run in a row does nothing. The active scenario is
// dropped without a call to Deactivate.
void GameDirector::DeleteScenarios()
{
    for (GameScenario*& scenario : m_scenarios)
    {
        delete scenario;
        scenario = nullptr;
    }
    // The active scenario was one of them.
    m_activeScenario = nullptr;
    delete m_meteorStormModeler;
    m_meteorStormModeler = nullptr;
}

// The script space lives only for this call, so a scenario has to copy what it needs out of its
// table while it loads.
void GameDirector::LoadDirectionFile(const std::wstring& path, const AreaInfo* area)
{
    m_directionFile = path;
    ScriptSpace space;
    // Has to come before the file runs, because spawn lists refer to SpawnType values as they are
    // built.
    space.ExportEnum("SpawnType", &SpawnTypeToName, 1, 5);
    ScriptTableAccessor globals;
    const bool ran = globals.InitFromFile(space, path.c_str());
    if (ran && !globals.IsInitialized())
        LogError(L"Could not access environment");
    if (!ran || !globals.IsInitialized())
    {
        // The old scenarios go even when the new file fails; otherwise those of the area just left
        // would keep running here.
        DeleteScenarios();
        return;
    }
    // Zeroed before the build because ExploringScenario::Load starts its perceived danger from the
    // director's level, and the previous area's danger would otherwise carry over.
    m_totalDanger = 0.0f;
    BuildScenarios(globals, area);
}

void GameDirector::BuildScenarios(ScriptTableAccessor& globals, const AreaInfo* area)
{
    DeleteScenarios();
    for (int32_t slot = 0; slot < Slot_Count; ++slot)
    {
        ScriptTableAccessor table;
        // A missing table, a class that cannot be made or a refused Load each leave only this slot
        // null; the remaining slots are still filled.
        if (!globals.GetTable(ScenarioKeys[slot], table))
            continue;
        GameScenario* scenario = CreateFromBlueprint(m_scenarioClasses, table);
        if (!scenario)
            continue;
        if (!scenario->Load(table, area, m_world, this))
        {
            delete scenario;
            continue;
        }
        m_scenarios[slot] = scenario;
    }
    ScriptTableAccessor storm;
    if (globals.GetTable("meteorStormModeler", storm))
        m_meteorStormModeler = MeteorStormModeler::Create(m_world, storm, m_directionFile);
}

void GameDirector::RefreshForCurrentArea(bool force)
{
    WorldMap* map = m_world ? m_world->GetWorldMap() : nullptr;
    const AreaCoords coords = map ? map->GetCurrentCoords() : InvalidAreaCoords;
    if (!force && coords == m_lastAreaCoords)
        return;
    // Stored before the file is read, so an area with a missing or failing direction file is tried
    // once and not again every frame.
    m_lastAreaCoords = coords;
    WorldArea* area = m_world ? m_world->GetCurrentArea() : nullptr;
    const std::wstring path = area ? area->GetDescriptor().GetGameDirection() : std::wstring();
    if (path.empty())
    {
        DeleteScenarios();
        return;
    }
    LoadDirectionFile(path, map ? map->GetCurrentAreaInfo() : nullptr);
}

// The first player with a living character wins. Null is an ordinary answer: no scenario is then
// selected and nothing is culled for exceeding a limit.
Character* GameDirector::FindPlayer() const
{
    if (!m_world)
        return nullptr;
    for (WorldPlayer* player : m_world->GetPlayers())
        if (player)
            if (Character* character = dynamic_cast<Character*>(player->GetPlayerObject()))
                if (!character->IsDestroyed())
                    return character;
    return nullptr;
}

// The order of the tests decides: steering a ship outranks the position, and the cell's own state
// outranks the kind of area. The slot returned may be empty, which means no scenario runs there.
GameScenario* GameDirector::SelectScenario() const
{
    Character* player = FindPlayer();
    if (!player)
        return nullptr;
    if (player->GetControlledAirship())
        return m_scenarios[Slot_FlyingShip];
    // m_world needs no test here, since FindPlayer finds nobody without a world.
    WorldArea* area = m_world->GetCurrentArea();
    IntVector2 cell;
    if (!area || !area->GetCellCoords(player->GetCenterSegmentPosition(), cell))
        return m_scenarios[Slot_OnFootExterior];
    const BlockInstance block = area->GetBlockInstance(cell);
    if (block.IsValidSpawnCell())
        return m_scenarios[Slot_OnFootExterior];
    if (block.IsEmptyIslandCell())
        return m_scenarios[Slot_OnFootCave];
    // Tested before the kind of area, so a player-built block counts as exterior even inside a
    // ruin.
    if (block.IsPlayerBuilt())
        return m_scenarios[Slot_OnFootExterior];
    // The ruin flag matters only for cells that fail all the tests above; an empty island cell in
    // a ruin area has already been given the cave scenario.
    return area->GetDescriptor().IsRuinArea() ? m_scenarios[Slot_OnFootRuin] : m_scenarios[Slot_OnFootCave];
}

void GameDirector::Update(float dt)
{
    RefreshForCurrentArea(false);
    Track();
    if (m_meteorStormModeler)
        m_meteorStormModeler->Update(dt);
    GameScenario* selected = SelectScenario();
    // After a reload m_activeScenario is null, so the new scenario is activated even if it sits in
    // the same slot as before.
    if (selected != m_activeScenario)
    {
        if (m_activeScenario)
            m_activeScenario->Deactivate();
        m_activeScenario = selected;
        if (m_activeScenario)
            m_activeScenario->Activate();
    }
    // The inactive scenarios are updated too, because an ExploringScenario winds its activation
    // ramp down in that state.
    for (GameScenario* scenario : m_scenarios)
        if (scenario)
            scenario->Update(dt);
}

int32_t GameDirector::GetActiveScenarioSlot() const
{
    // Without this test a null active scenario would match the first empty slot and be reported as
    // that slot.
    if (!m_activeScenario)
        return -1;
    for (int32_t slot = 0; slot < Slot_Count; ++slot)
        if (m_scenarios[slot] == m_activeScenario)
            return slot;
    return -1;
}

// Passes the id and the pointer to the world without dereferencing the pointer, as the object may
// already be gone.
bool GameDirector::IsLive(const DirectorEntry& entry) const
{
    return m_world && entry.object && m_world->IsObjectAlive(entry.id, entry.object);
}

// Fills the gap with the last entry, so the order is not kept: removing index 1 of A, B, C, D
// leaves A, D, C. A loop must look at the same index again afterwards. The index must be valid.
void GameDirector::RemoveAt(Vector<DirectorEntry>& entries, size_t index)
{
    entries[index] = entries.back();
    entries.pop_back();
}

void GameDirector::DropGone(Vector<DirectorEntry>& entries)
{
    for (size_t i = 0; i < entries.size();)
    {
        if (IsLive(entries[i]))
            ++i;
        else
            RemoveAt(entries, i);
    }
}

// Rebuilds the sums from zero, then thins each list in two steps: entries unseen for longer than
// RemovalDelay go, and after that at most one more if the scenario's limit is reached. Without an
// active scenario it returns at once, and the lists and sums stay as they were.
void GameDirector::Track()
{
    if (!m_activeScenario || !m_world)
        return;
    const float now = m_world->GetWorldTime();
    m_crewedShipCount = 0;
    m_totalDanger = 0.0f;
    m_threatDanger = 0.0f;
    m_creatureThreatDanger = 0.0f;
    m_shipThreatDanger = 0.0f;

    // Has to precede the loop, which reads the objects directly. The unchecked cast there relies
    // on AddCreature taking nothing but Creature pointers.
    DropGone(m_creatures);
    for (DirectorEntry& entry : m_creatures)
    {
        const Creature* creature = static_cast<const Creature*>(entry.object);
        const float danger = creature->GetDangerLevel();
        if (creature->IsAggressive())
        {
            // An aggressive character counts toward m_threatDanger and another aggressive creature
            // only toward m_creatureThreatDanger, while m_totalDanger takes in the calm ones too.
            if (creature->IsCharacter())
                m_threatDanger += danger;
            else
                m_creatureThreatDanger += danger;
        }
        entry.inView = creature->IsInView();
        if (entry.inView)
            entry.lastSeen = now;
        m_totalDanger += danger;
    }

    DropGone(m_ships);
    for (DirectorEntry& entry : m_ships)
    {
        const Airship* ship = static_cast<const Airship*>(entry.object);
        const float danger = ship->GetDangerLevel();
        if (ship->GetCrew().IsThreatToPlayer())
        {
            // Unlike a creature, a threatening ship enters both sums, so adding the two together
            // would count it twice.
            m_threatDanger += danger;
            m_shipThreatDanger += danger;
        }
        entry.inView = ship->IsInView();
        if (entry.inView)
            entry.lastSeen = now;
        m_totalDanger += danger;
        if (IsHostileCrewedShip(*ship))
            ++m_crewedShipCount;
    }

    DropGone(m_otherObjects);
    for (DirectorEntry& entry : m_otherObjects)
    {
        entry.inView = entry.object->IsInView();
        if (entry.inView)
            entry.lastSeen = now;
        m_totalDanger += entry.object->GetDangerLevel();
    }

    for (size_t i = 0; i < m_creatures.size();)
    {
        const DirectorEntry& entry = m_creatures[i];
        const Creature* creature = static_cast<const Creature*>(entry.object);
        // A creature the director did not spawn stays, however long it has been out of view.
        if (!entry.inView && creature->IsDirectorSpawned() && creature->IsDespawnable() &&
            now - entry.lastSeen > RemovalDelay)
        {
            // entry refers into the list, so the object must be destroyed before RemoveAt
            // overwrites that place.
            m_world->DestroyObject(entry.object);
            RemoveAt(m_creatures, i);
        }
        else
            ++i;
    }
    // A list exactly at its limit qualifies too, since the scenario cannot spawn another creature
    // until one goes; CullCreature is then stricter about what it removes.
    if (m_activeScenario && static_cast<int64_t>(m_creatures.size()) >= m_activeScenario->GetMaxCreatures())
        CullCreature();

    for (size_t i = 0; i < m_ships.size();)
    {
        const DirectorEntry& entry = m_ships[i];
        if (IsShipRemovable(entry) && now - entry.lastSeen > RemovalDelay)
        {
            static_cast<Airship*>(entry.object)->GetCrew().DestroyWithShip();
            RemoveAt(m_ships, i);
        }
        else
            ++i;
    }
    if (m_activeScenario && m_crewedShipCount >= m_activeScenario->GetMaxActiveShips())
        CullShip();

    for (size_t i = 0; i < m_otherObjects.size();)
    {
        const DirectorEntry& entry = m_otherObjects[i];
        if (!entry.inView && entry.object->IsDespawnable() && now - entry.lastSeen > RemovalDelay)
        {
            m_world->DestroyObject(entry.object);
            RemoveAt(m_otherObjects, i);
        }
        else
            ++i;
    }
    if (m_activeScenario && static_cast<int64_t>(m_otherObjects.size()) >= m_activeScenario->GetMaxOtherObjects())
        CullObject();
}

// The player's ties to the ship are tested first, so they protect it even outside the area. After
// that a ship may go if it lies wholly outside the area, seen or not, or if it is out of view, has
// an enemy AI and still has a crew. An empty ship inside the area therefore stays.
bool GameDirector::IsShipRemovable(const DirectorEntry& entry) const
{
    const Airship* ship = static_cast<const Airship*>(entry.object);
    if (!ship || !ship->IsDespawnable())
        return false;
    // Whatever is the player's stays: the active ship, a ship the docks keep a record of,
    // and a ship the player rides or steers.
    if (ship->IsPlayerActiveShip())
        return false;
    if (const DockManager* docks = DockManager::Find())
    {
        DockShipRecord record;
        if (docks->GetActiveShipId() == ship->GetId() ||
            (ship->GetDockId() >= 0 && docks->FindRecordByDockId(ship->GetDockId(), record)))
            return false;
    }
    if (const Character* player = FindPlayer())
    {
        const Vector<GameObjectId>& riders = ship->GetRiders();
        if (player->GetControlledAirship() == ship ||
            std::find(riders.begin(), riders.end(), player->GetId()) != riders.end())
            return false;
    }
    const WorldArea* area = m_world ? m_world->GetCurrentArea() : nullptr;
    if (area)
    {
        const AABB shipBox = ship->GetWorldAABB();
        const AABB areaBox = area->GetBoundsWithBorder();
        // With an empty box on either side the ship falls through to the view and crew rule below.
        // The comparisons are strict, so a ship ending at x = 100 where the area begins at 100 is
        // not apart.
        if (IsOpenBox(shipBox) && IsOpenBox(areaBox))
        {
            const bool apart = shipBox.max.x < areaBox.min.x || areaBox.max.x < shipBox.min.x ||
                               shipBox.max.y < areaBox.min.y || areaBox.max.y < shipBox.min.y;
            if (apart)
                return true;
        }
    }
    return !entry.inView && ship->GetEnemyShipAI() && !ship->GetCrew().IsEmpty();
}

// Distance and age each add up to 100, so the score runs from 0 to 200. Half of CullDistance and a
// quarter of CullAge give 50 + 25 = 75. A spawn time later than now counts as age 0.
float GameDirector::CullScore(const GameObject* object, const Vector3& playerPosition, float now) const
{
    const Vector3 position = object->GetPosition();
    const float dx = position.x - playerPosition.x;
    const float dy = position.y - playerPosition.y;
    const float dz = position.z - playerPosition.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The time term is the object's age: the longer it has been about, the sooner it goes.
    const float age = now - object->GetSpawnTime();
    return std::min(distance / CullDistance, 1.0f) * 100.0f + std::min(std::max(age, 0.0f) / CullAge, 1.0f) * 100.0f;
}

// Returns the index of the highest score, or -1 without a player or a candidate. The conditions
// are those of the timed removal in Track without the delay, so something over the limit can go as
// soon as it is out of view.
int32_t GameDirector::FindCullCandidate(const Vector<DirectorEntry>& entries, int32_t kind, float& score) const
{
    static const wchar_t* const LiveMessages[] = {
        L"This function assumes that all of the creatures are valid here.",
        L"This function assumes that all of the ships are valid here.",
        L"This function assumes that all of the game objects are valid here."};
    const Character* player = FindPlayer();
    if (!player)
        return -1;
    const Vector3 playerPosition = player->GetPosition();
    const float now = m_world->GetWorldTime();
    int32_t best = -1;
    score = 0.0f;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const DirectorEntry& entry = entries[i];
        if (!IsLive(entry))
        {
            // Track has already dropped the dead entries, so one found here is unexpected. It is
            // skipped because scoring it would read an object that is gone.
            ASSERT(false, LiveMessages[kind]);
            continue;
        }
        bool candidate = false;
        if (kind == Cull_Creature)
        {
            const Creature* creature = static_cast<const Creature*>(entry.object);
            candidate = !entry.inView && creature->IsDirectorSpawned() && creature->IsDespawnable();
        }
        else if (kind == Cull_Ship)
            candidate = IsShipRemovable(entry);
        else
            candidate = !entry.inView && entry.object->IsDespawnable();
        if (!candidate)
            continue;
        // The test of best below lets the first candidate win even with a score of 0, which a
        // comparison of scores alone would refuse.
        const float value = CullScore(entry.object, playerPosition, now);
        // On equal scores the earlier entry stays the winner.
        if (best < 0 || value > score)
        {
            best = static_cast<int32_t>(i);
            score = value;
        }
    }
    return best;
}

// Removes at most one creature per call and needs an active scenario, which Track checks before
// calling.
void GameDirector::CullCreature()
{
    float score = 0.0f;
    const int32_t best = FindCullCandidate(m_creatures, Cull_Creature, score);
    if (best < 0)
        return;
    // Over the limit the best candidate goes whatever its score; exactly at the limit it needs 100
    // or more. With a limit of 3 and a best score of 40, one of four creatures is removed, but
    // three are left alone.
    if (static_cast<int64_t>(m_creatures.size()) == m_activeScenario->GetMaxCreatures() && score < 100.0f)
        return;
    m_world->DestroyObject(m_creatures[best].object);
    RemoveAt(m_creatures, static_cast<size_t>(best));
}

void GameDirector::CullShip()
{
    float score = 0.0f;
    const int32_t best = FindCullCandidate(m_ships, Cull_Ship, score);
    if (best < 0)
        return;
    // The limit is compared with the hostile crewed ships, not with the length of the list, which
    // also holds other ships.
    if (m_crewedShipCount == m_activeScenario->GetMaxActiveShips() && score < 100.0f)
        return;
    static_cast<Airship*>(m_ships[best].object)->GetCrew().DestroyWithShip();
    RemoveAt(m_ships, static_cast<size_t>(best));
}

void GameDirector::CullObject()
{
    float score = 0.0f;
    const int32_t best = FindCullCandidate(m_otherObjects, Cull_Object, score);
    if (best < 0)
        return;
    // The same rule as for creatures: at the limit, an object that is both fairly near and fairly
    // new is spared.
    if (static_cast<int64_t>(m_otherObjects.size()) == m_activeScenario->GetMaxOtherObjects() && score < 100.0f)
        return;
    m_world->DestroyObject(m_otherObjects[best].object);
    RemoveAt(m_otherObjects, static_cast<size_t>(best));
}

// Only forgets the entries; the objects themselves are not destroyed. The scenarios stay until the
// next update reloads them.
void GameDirector::ClearRegistrations()
{
    m_creatures.clear();
    m_ships.clear();
    m_otherObjects.clear();
    // The lists are cleared when an area loads: the next update reads its direction file
    // afresh, even when the area is the one the director last read.
    m_lastAreaCoords = InvalidAreaCoords;
}

// Does not look for an existing entry, so each object is to be added once; a second entry would
// add its danger again.
void GameDirector::AddDangerousObject(GameObjectId id, GameObject* object, bool inView, float lastSeen)
{
    if (!object)
        return;
    DirectorEntry entry;
    entry.id = id;
    entry.object = object;
    entry.inView = inView;
    entry.lastSeen = lastSeen;
    m_otherObjects.push_back(entry);
}

void GameDirector::AddCreature(GameObjectId id, Creature* creature, float spawnTime)
{
    if (!creature)
        return;
    DirectorEntry entry;
    entry.id = id;
    entry.object = creature;
    // Counting the spawn as the last sighting gives a creature that never comes into view the full
    // RemovalDelay before the timed removal applies.
    entry.lastSeen = spawnTime;
    m_creatures.push_back(entry);
}

bool GameDirector::IsHostileCrewedShip(const Airship& ship)
{
    // A captain commands the ships of a side hostile to the player, and only those.
    return !ship.GetCrew().IsEmpty() && ship.GetCaptain() && !ship.IsPlayerActiveShip();
}

void GameDirector::RegisterShip(Airship* ship)
{
    if (ship)
        RegisterShip(ship, ship->GetSpawnTime());
}

void GameDirector::RegisterShip(Airship* ship, float lastSeen)
{
    if (!ship)
        return;
    // A ship initialised again (every load of a quicksave does it) keeps its one entry; an
    // entry left by an earlier object of that id now follows this one.
    for (DirectorEntry& entry : m_ships)
    {
        if (entry.id == ship->GetId())
        {
            // The same object registered again changes nothing, so repeated registration does not
            // put off its removal.
            if (entry.object != ship)
            {
                entry.object = ship;
                entry.inView = false;
                entry.lastSeen = lastSeen;
            }
            return;
        }
    }
    DirectorEntry entry;
    entry.id = ship->GetId();
    entry.object = ship;
    entry.lastSeen = lastSeen;
    m_ships.push_back(entry);
}

// Answers from the chosen scenario alone, not from the player's position: a cave or ruin scenario
// can give true, and an empty slot gives false.
bool GameDirector::IsOutside() const
{
    return m_activeScenario && m_activeScenario->IsActive();
}
