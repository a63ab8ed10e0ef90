/*
 * Picks things to spawn from a weighted list and places them in the world. Load keeps the entries
 * that suit the danger value, the story section and the area's gas, and SetIntensity later changes
 * their weights. TrySpawn draws one entry, checks it against the caller's permissions and passes
 * it to Spawn, which finds a free point and then creates and configures the object before adding
 * it to the world. The selector holds plain pointers that the spawner owns and deletes.
 * Suitability is judged only while loading, so a change in danger or story needs another Load.
 */
#include "Game/AI/GameDirector/EnemySpawner.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/GameDirector/OverlapCheckQueryCallback.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/Projectile/ProjectileBehaviourModifier.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

namespace
{
constexpr float DegreesToRadians = 3.1415927f / 180.0f;
constexpr uint8_t FirestoneBlockType = 19;
constexpr uint8_t IronSpikesType = 61;

// A zone without width or height counts as not given, and FindSpawnPoint then takes a point
// outside the view.
bool IsZoneValid(const AABB& zone)
{
    return zone.min.x < zone.max.x && zone.min.y < zone.max.y;
}

// A grid cell that is not player-built (the air placement's grid lookup).
bool IsNotPlayerBuilt(BlockInstance cell)
{
    return !cell.IsPlayerBuilt();
}

// The current area's cell at the point; false outside the grid or without an area.
bool GetAreaCell(GameWorld* world, const Vector3& point, BlockInstance& cell)
{
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    if (!area)
        return false;
    IntVector2 coords;
    if (!area->GetCellCoords(point, coords))
        return false;
    cell = area->GetBlockInstance(coords);
    return true;
}

// Whether the ground ray's hit may carry a spawned thing: a world area's surface, not
// built by the player, and not burning or spiked underneath.
bool PassesGroundTest(GameWorld* world, const ClosestObjectRayCastCallback& ray)
{
    // The cast also turns down a fixture without an object, since casting null gives null.
    GameObject* owner = PhysicalObject::GetObjectOfFixture(ray.hitFixture);
    if (!dynamic_cast<WorldArea*>(owner))
        return false;
    const Vector3 hit(ray.hitPoint.x, ray.hitPoint.y, 0.0f);
    const Vector3 normal(ray.hitNormal.x, ray.hitNormal.y, 0.0f);
    BlockInstance outside;
    // The hit lies on the surface, so the cells are sampled half a unit to either side of it: a
    // hit at (5, 10) with normal (0, 1) reads (5, 10.5) outside and (5, 9.5) inside. A sample
    // beyond the grid refuses nothing.
    if (GetAreaCell(world, hit + normal * 0.5f, outside) && outside.IsPlayerBuilt())
        return false;
    BlockInstance inside;
    if (GetAreaCell(world, hit - normal * 0.5f, inside))
    {
        const uint8_t foreground = inside.GetForegroundType();
        if (foreground == FirestoneBlockType || foreground == IronSpikesType)
            return false;
    }
    return true;
}

// Uninitialises and deletes an object the world would not take.
void Refused(GameObject* object, const std::wstring& file)
{
    LogError(L"The world refused the spawned object of '%s'", file.c_str());
    GameWorld::DiscardObject(object);
}
} // namespace

// Gives null for a value outside 0 to 5, so a caller has to check before using the text.
const char* SpawnTypeToName(int32_t type)
{
    switch (type)
    {
    case 0: return "Invalid";
    case 1: return "Ship";
    case 2: return "Projectile";
    case 3: return "Creature";
    case 4: return "PhysicalObject";
    case 5: return "MaxSpawnTypes";
    default:
        LogError(L"Invalid mode: %d", type);
        return nullptr;
    }
}

EnemySpawner::EnemySpawner() {}

EnemySpawner::~EnemySpawner()
{
    ClearSpawnList();
}

void EnemySpawner::ClearSpawnList()
{
    for (const auto& selection : m_selector.GetSelections())
        delete selection.value;
    // The old selector still holds the deleted pointers; replacing it keeps them from being drawn
    // or deleted again.
    m_selector = RandomSelector<SpawnListEntry*>();
}

// Fills the entry from one table of the list, turning degrees into radians and giving the optional
// keys their defaults.
void EnemySpawner::LoadSpawnList(ScriptTableAccessor& table, SpawnListEntry& entry)
{
    entry.spawnFile = table.GetWString("spawnFile", std::wstring(), true);
    entry.minDangerPercent = table.GetFloat("minDangerPercent", 0.0f, false);
    entry.maxDangerPercent = table.GetFloat("maxDangerPercent", 1.0f, false);

    const float weight = table.GetFloat("weight", 1.0f, false);
    // Both bounds fall back on the plain weight, so an entry that gives only "weight" keeps it at
    // every intensity.
    const float minWeight = table.GetFloat("minWeight", weight, false);
    const float maxWeight = table.GetFloat("maxWeight", weight, false);
    const float startIntensity = table.GetFloat("startIntensity", 0.0f, false);
    const float endIntensity = table.GetFloat("endIntensity", 1.0f, false);
    // The slope is the weight range per unit of intensity, whatever the two intensities.
    entry.weightAtIntensity0 = minWeight + (maxWeight - minWeight) * (0.0f - startIntensity);
    // With minWeight 1, maxWeight 3 and the default intensities the two ends are 1 and 3. A
    // startIntensity of 1 would make the first end 1 + 2 * (0 - 1) = -1, which HasSelectableEntry
    // does not count as selectable.
    entry.weightAtIntensity1 = minWeight + (maxWeight - minWeight) * (2.0f - endIntensity);

    entry.minPlaceSize = table.GetVector3("minPlaceSize", Vector3(), true);
    entry.allowInAir = table.GetBool("allowInAir", false, false);
    entry.allowOnGround = table.GetBool("allowOnGround", false, false);
    entry.allowInCave = table.GetBool("allowInCave", false, false);
    entry.allowInExterior = table.GetBool("allowInExterior", false, false);
    entry.allowInBuilding = table.GetBool("allowInBuilding", false, false);
    entry.allowInRuin = table.GetBool("allowInRuin", false, false);
    entry.spawnType = static_cast<SpawnType>(table.GetInt("spawnType", 0, true));

    const std::wstring faction = table.GetWString("faction", std::wstring(), false);
    // Invalid tells Create to leave the created object's own faction alone.
    entry.faction = faction.empty() ? FactionType::Invalid : FactionTypeFromName(faction);

    entry.direction = table.GetVector3("direction", Vector3(), false);
    entry.direction.Normalise();
    entry.directionVariance = table.GetFloat("directionVariance", 0.0f, false) * DegreesToRadians;
    entry.minSpeed = table.GetFloat("minSpeed", 0.0f, false);
    entry.maxSpeed = table.GetFloat("maxSpeed", 0.0f, false);
    entry.maxMeteorStormIntensity = table.GetFloat("maxMeteorStormIntensity", 1.0f, false);

    entry.obstructionTestDir = table.GetVector2("obstructionTestDir", Vector2(0.0f, 1.0f), false);
    // Scaled to length 1 so that obstructionTestDist is the true length of the ray: (3, 4) becomes
    // (0.6, 0.8). A zero direction is left as it is, to avoid dividing by zero.
    const float length = std::sqrt(entry.obstructionTestDir.x * entry.obstructionTestDir.x +
                                   entry.obstructionTestDir.y * entry.obstructionTestDir.y);
    if (length > 0.0f)
        entry.obstructionTestDir = Vector2(entry.obstructionTestDir.x / length, entry.obstructionTestDir.y / length);
    // The default of 0 switches the clearance ray in FindSpawnPoint off.
    entry.obstructionTestDist = table.GetFloat("obstructionTestDist", 0.0f, false);

    entry.placementZone = AABB();
    {
        ScriptTableAccessor zone;
        if (table.GetTable("placementZone", zone))
        {
            entry.placementZone.min = zone.GetVector3("lowerBound", entry.placementZone.min, true);
            entry.placementZone.max = zone.GetVector3("upperBound", entry.placementZone.max, true);
        }
    }

    entry.maxTravelRange = table.GetFloat("maxTravelRange", 200.0f, false);
    entry.narrativeTimeLineStart = table.GetWString("narrativeTimeLineStart", L"Begin", false);
    entry.narrativeTimeLineEnd = table.GetWString("narrativeTimeLineEnd", L"End", false);
    entry.allowSpawnInGas = table.GetBool("allowSpawnInGas", false, false);
    entry.alwaysSpawnFromAreaBottom = table.GetBool("alwaysSpawnFromAreaBottom", false, false);
}

bool EnemySpawner::IsEntrySuitable(const SpawnListEntry& entry, GameWorld* world, float dangerValue)
{
    // Both bounds are inclusive. Written as a negated test, it also rejects a danger value that is
    // not a number.
    if (!(entry.minDangerPercent <= dangerValue && dangerValue <= entry.maxDangerPercent))
        return false;
    QuestManager* quests = QuestManager::Find();
    // Without a quest manager the story section can't be checked, and no entry is suitable.
    if (!quests || !quests->IsCurrentNarrativeSectionBetween(entry.narrativeTimeLineStart, entry.narrativeTimeLineEnd))
        return false;
    // A null world skips the gas test instead of failing it.
    if (!entry.allowSpawnInGas && world && world->GetCurrentAreaGasGrid())
        return false;
    return true;
}

// Replaces the whole list. Entries handed out earlier by SelectEntry are deleted here, so no
// caller may keep one across a Load.
void EnemySpawner::Load(ScriptTableAccessor& spawnList, float dangerValue, GameWorld* world)
{
    ClearSpawnList();
    spawnList.ForEachTableEntry(
        [&](ScriptTableAccessor& element) {
            SpawnListEntry* entry = ENGINE_NEW SpawnListEntry();
            if (!entry)
                return;
            LoadSpawnList(element, *entry);
            // Kept entries start with their weight at intensity 0, and SetIntensity moves them
            // from there. Unsuitable ones are deleted at once, as nothing else would hold them.
            if (IsEntrySuitable(*entry, world, dangerValue))
                m_selector.AddSelection(entry, entry->weightAtIntensity0);
            else
                delete entry;
        },
        []() { LogError(L"Error getting scenario desc"); });
    m_selector.UpdateProbabilities();
}

// Takes ownership: ClearSpawnList deletes the entry, so it must be allocated like those in Load
// and added only once. Null is ignored. Unlike Load and SetIntensity, this does not call
// UpdateProbabilities.
void EnemySpawner::AddEntry(SpawnListEntry* entry)
{
    if (entry)
        m_selector.AddSelection(entry, entry->weightAtIntensity0);
}

bool EnemySpawner::HasSelectableEntry() const
{
    for (const auto& selection : m_selector.GetSelections())
    {
        if (selection.weight > 0.0f)
            return true;
    }
    return false;
}

// The entry still belongs to the spawner and stays valid until the list is cleared or loaded
// again.
const SpawnListEntry* EnemySpawner::SelectEntry() const
{
    // With no weight above 0 the selector would fall back on its last entry, which may
    // be one the weights have switched off: nothing is drawn then.
    if (!HasSelectableEntry())
        return nullptr;
    return m_selector.Select();
}

void EnemySpawner::SetIntensity(float intensity)
{
    // The selector keeps its entries in order; rebuilding it with the new weights keeps
    // that order and the entries' ownership.
    RandomSelector<SpawnListEntry*> reweighted;
    // The new weight is asked of the entry and not built on the selector's current one, so
    // repeated calls do not add up.
    for (const auto& selection : m_selector.GetSelections())
        reweighted.AddSelection(selection.value, selection.value->GetWeight(intensity));
    reweighted.UpdateProbabilities();
    m_selector = reweighted;
}

// Makes one draw per call and does not draw again when the entry is refused. True means that
// something was spawned or an empty entry was drawn; false means that nothing was permitted,
// drawn, placed or created.
bool EnemySpawner::TrySpawn(bool creaturesAllowed, GameWorld* world, bool shipsAllowed, bool otherObjectsAllowed,
                            float meteorIntensity)
{
    if (!creaturesAllowed && !shipsAllowed && !otherObjectsAllowed)
        return false;
    const SpawnListEntry* entry = SelectEntry();
    if (!entry)
        return false;
    // A weighted "nothing": the turn is spent.
    if (entry->spawnFile.empty())
        return true;
    if (meteorIntensity > entry->maxMeteorStormIntensity)
        return false;
    // Projectiles have no flag of their own here: they pass as long as at least one of the three
    // flags is set.
    if ((entry->spawnType == SpawnType::Ship && !shipsAllowed) ||
        (entry->spawnType == SpawnType::Creature && !creaturesAllowed) ||
        (entry->spawnType == SpawnType::PhysicalObject && !otherObjectsAllowed))
        return false;
    return Spawn(*entry, world) != nullptr;
}

// Picks a point in a frame around the view. The inner edge is the view grown by half the object's
// size, so an object centred there lies wholly out of sight; the outer edge is OffScreenMargin
// further out. Without players or a view the result is the zero point, which FindSpawnPoint tests
// like any other candidate.
Vector3 EnemySpawner::GetOffScreenPoint(GameWorld* world, const Vector3& halfSize)
{
    if (!world || world->GetPlayers().empty())
        return Vector3();
    AABB view;
    if (!GameView::GetViewRect(view))
        return Vector3();
    AABB inner = view;
    inner.min = inner.min - Vector3(halfSize.x, halfSize.y, 0.0f);
    inner.max = inner.max + Vector3(halfSize.x, halfSize.y, 0.0f);
    AABB outer = inner;
    outer.min = outer.min - Vector3(OffScreenMargin, OffScreenMargin, 0.0f);
    outer.max = outer.max + Vector3(OffScreenMargin, OffScreenMargin, 0.0f);

    // The four sides are equally likely, whatever their area. Top and bottom (0 and 1) span the
    // outer width and so include the corners; left and right (2 and 3) span only the inner height,
    // so the regions do not overlap.
    const int side = RandomNext() % 4;
    switch (side)
    {
    case 0:
        return Vector3(RandomRange(outer.min.x, outer.max.x), RandomRange(inner.max.y, outer.max.y), 0.0f);
    case 1:
        return Vector3(RandomRange(outer.min.x, outer.max.x), RandomRange(outer.min.y, inner.min.y), 0.0f);
    case 2:
        return Vector3(RandomRange(outer.min.x, inner.min.x), RandomRange(inner.min.y, inner.max.y), 0.0f);
    case 3:
        return Vector3(RandomRange(inner.max.x, outer.max.x), RandomRange(inner.min.y, inner.max.y), 0.0f);
    default:
        LogError(L"Invalid spawn region choice: %d", side);
        return Vector3();
    }
}

// Each allow flag only lifts its own refusal, so a cell that matches several kinds needs all of
// their flags, and one that matches none passes. Solid and player-built cells are refused whatever
// the flags, and so is a point outside the current area's grid.
bool EnemySpawner::PassesCellTest(GameWorld* world, const Vector3& point, const SpawnListEntry& entry)
{
    BlockInstance cell;
    if (!GetAreaCell(world, point, cell))
        return false;
    // A solid block whose foreground is destroyed counts as open space.
    if (IsSolidBlockType(cell.GetForegroundType()) && !cell.IsForegroundDestroyed())
        return false;
    if (!entry.allowInCave && cell.IsEmptyIslandCell())
        return false;
    if (!entry.allowInExterior && cell.IsValidSpawnCell())
        return false;
    if (!entry.allowInBuilding && cell.IsConstructed())
        return false;
    if (cell.IsPlayerBuilt())
        return false;
    if (!entry.allowInRuin && cell.IsRuin())
        return false;
    return true;
}

// Works in stages: choose a candidate, settle it on the ground or else in the air, test the
// clearance ray, then look for room for the whole box. The point may have been written even when
// the result is false, so use it only on true.
bool EnemySpawner::FindSpawnPoint(const SpawnListEntry& entry, GameWorld* world, Vector3& point) const
{
    const Vector3 half = entry.minPlaceSize * 0.5f;
    Box2DManager* physics = Box2DManager::Find();

    if (entry.alwaysSpawnFromAreaBottom)
    {
        WorldArea* area = world ? world->GetCurrentArea() : nullptr;
        AABB view;
        if (!area || !GameView::GetViewRect(view))
            return false;
        const float margin = half.x + OffScreenMargin;
        // Here x may fall within the view's width, as the height is the lower bound of the
        // bordered area. This route skips the cell and overlap tests, but not the clearance ray.
        point = Vector3(RandomRange(view.min.x - margin, view.max.x + margin), area->GetBoundsWithBorder().min.y, 0.0f);
    }
    else
    {
        const AABB& zone = entry.placementZone;
        // The zone's bounds are used directly as world positions, not as offsets from the view or
        // a player.
        Vector3 candidate = IsZoneValid(zone) ? Vector3(RandomRange(zone.min.x, zone.max.x),
                                                        RandomRange(zone.min.y, zone.max.y), 0.0f)
                                              : GetOffScreenPoint(world, half);
        bool placed = false;
        if (entry.allowOnGround && physics)
        {
            ClosestObjectRayCastCallback ray;
            physics->RayCast(Vector2(candidate.x, candidate.y), Vector2(candidate.x, candidate.y - GroundRayLength),
                             &ray, GroundRayMask, false);
            if (ray.hitFixture && PassesGroundTest(world, ray))
            {
                // The centre goes half the height plus one unit above the hit: with ground at y =
                // 10 and a place size 4 high it is 13, and the box spans 11 to 15, one unit clear
                // of the ground.
                candidate = Vector3(ray.hitPoint.x, ray.hitPoint.y + 1.0f + half.y, 0.0f);
                placed = PassesCellTest(world, candidate, entry);
            }
        }
        // Ground comes first, and air is tried only if that fails. If the ground ray passed but
        // the cell test did not, the candidate has already moved, so the air test looks at the
        // point above the ground.
        if (!placed && entry.allowInAir)
        {
            Vector<BlockGridObject*> grids;
            FindBlockGridsAtPoint(world, candidate, &IsNotPlayerBuilt, grids);
            bool inArea = false;
            // A grid of another kind at the point is not enough: at least one has to be a world
            // area.
            for (BlockGridObject* grid : grids)
                inArea = inArea || dynamic_cast<WorldArea*>(grid) != nullptr;
            placed = inArea && PassesCellTest(world, candidate, entry);
        }
        point = candidate;
        if (!placed)
            return false;
    }

    // Looks for free space from the point along the entry's direction, straight up by default; any
    // hit ends the search without a second candidate.
    if (entry.obstructionTestDist > 0.0f && physics)
    {
        ClosestObjectRayCastCallback clearance;
        physics->RayCast(Vector2(point.x, point.y),
                         Vector2(point.x + entry.obstructionTestDir.x * entry.obstructionTestDist,
                                 point.y + entry.obstructionTestDir.y * entry.obstructionTestDist),
                         &clearance, ObstructionRayMask, false);
        if (clearance.hitFixture)
            return false;
    }

    // Without physics there is nothing to query, so the point is accepted as it stands.
    if (entry.alwaysSpawnFromAreaBottom || !physics)
        return true;
    // A blocked box moves up one unit per try, and after MaxOverlapTries the search gives up. Only
    // the overlap is tested again at the new height; the cell test and the clearance ray hold for
    // the first point.
    for (int attempt = 0; attempt < MaxOverlapTries; ++attempt)
    {
        AABB box;
        box.min = point - half;
        box.max = point + half;
        OverlapCheckQueryCallback query(box);
        physics->QueryAABB(Vector2(box.min.x, box.min.y), Vector2(box.max.x, box.max.y), &query);
        if (!query.IsOverlapping())
            return true;
        point.y += 1.0f;
    }
    return false;
}

// Null covers a missing world, no free point and a failed creation alike, which TrySpawn reports
// as false.
GameObject* EnemySpawner::Spawn(const SpawnListEntry& entry, GameWorld* world)
{
    if (!world)
        return nullptr;
    Vector3 point;
    if (!FindSpawnPoint(entry, world, point))
        return nullptr;
    return Create(entry, world, point);
}

// In each case the object is configured before AddObject, so it enters the world with its final
// settings. If the world refuses it, Refused discards it and the result is null.
GameObject* EnemySpawner::Create(const SpawnListEntry& entry, GameWorld* world, const Vector3& point) const
{
    switch (entry.spawnType)
    {
    case SpawnType::Ship:
    {
        Airship* ship = world->CreateObjectOfType<Airship>(AirshipObjectFile, &point, 0.0f);
        if (!ship)
        {
            LogError(L"Could not create airship from file '%s'", AirshipObjectFile);
            return nullptr;
        }
        // For a ship the spawn file is not the object's own file: each ship is created from the
        // common airship file, and the entry's file is then loaded into its Lua text.
        ship->GetLuaText().LoadFromLuaFile(entry.spawnFile);
        if (entry.faction != FactionType::Invalid)
            ship->SetFaction(entry.faction);
        if (!world->AddObject(ship))
        {
            Refused(ship, entry.spawnFile);
            return nullptr;
        }
        return ship;
    }
    case SpawnType::Projectile:
    {
        // A zero direction means angle 0, a flight to the right.
        const float aim = (entry.direction.x == 0.0f && entry.direction.y == 0.0f)
                              ? 0.0f
                              : std::atan2(entry.direction.y, entry.direction.x);
        // One angle serves both the object's rotation and its velocity, so the projectile points
        // the way it flies even after the random spread.
        const float angle = aim + RandomCentredFloat() * entry.directionVariance;
        Projectile* projectile = world->CreateObjectOfType<Projectile>(entry.spawnFile, &point, angle);
        if (!projectile)
            return nullptr;
        const float speed = RandomRange(entry.minSpeed, entry.maxSpeed);
        projectile->SetVelocity(Vector3(std::cos(angle), std::sin(angle), 0.0f) * speed);
        // Nobody fired it.
        projectile->SetOwnerId(InvalidGameObjectId);
        projectile->SetOwnerBody(nullptr);
        if (ProjectileBehaviourModifier* modifier = projectile->GetBehaviourModifier())
            modifier->SetProjectile(projectile);
        // Comes from the entry's maxTravelRange, 200 when the table gives none.
        projectile->SetMaxRange(entry.maxTravelRange);
        if (!world->AddObject(projectile))
        {
            Refused(projectile, entry.spawnFile);
            return nullptr;
        }
        return projectile;
    }
    case SpawnType::Creature:
    {
        Creature* creature = world->CreateObjectOfType<Creature>(entry.spawnFile, &point, 0.0f);
        if (!creature)
            return nullptr;
        creature->SetDirectorSpawned(true);
        if (entry.faction != FactionType::Invalid)
        {
            // The relations are cleared after the new faction is set, and only when the entry
            // names one; otherwise the creature keeps both as created.
            creature->GetFaction().SetFactionId(entry.faction);
            creature->GetFaction().ClearRelations();
        }
        if (!world->AddObject(creature))
        {
            Refused(creature, entry.spawnFile);
            return nullptr;
        }
        return creature;
    }
    case SpawnType::PhysicalObject:
    {
        PhysicalObject* object = world->CreateObjectOfType<PhysicalObject>(entry.spawnFile, &point, 0.0f);
        if (!object)
            return nullptr;
        if (!world->AddObject(object))
        {
            Refused(object, entry.spawnFile);
            return nullptr;
        }
        return object;
    }
    default:
        // Also reached by an entry whose type is Invalid, which TrySpawn lets through to this
        // point.
        LogError(L"Invalid spawn type %i specified in game director.", static_cast<int>(entry.spawnType));
        return nullptr;
    }
}
