#include "Game/World/AreaTransitions.h"

#include "Core/Assert.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Spawnpoint.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/LoadingTips.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldDocks.h"
#include "Game/World/WorldMap.h"
#include "Game/World/WorldPlayer.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"

#include <algorithm>
#include <cmath>

namespace
{
// The box lies within the bounds on x and y (shared edges count); a box without extent
// (an object with no body) is inside.
bool IsInside2D(const AABB& box, const AABB& bounds)
{
    if (box.min.x > box.max.x || box.min.y > box.max.y)
        return true;
    return box.min.x >= bounds.min.x && box.max.x <= bounds.max.x && box.min.y >= bounds.min.y &&
           box.max.y <= bounds.max.y;
}

// The camera's view lies within the bounds as far as it can: on an axis where the view is
// wider than the bounds (a small area seen whole) its centre inside them is enough, since
// the view could never fit there and the widened border would otherwise stay for good.
bool IsViewInside2D(const AABB& view, const AABB& bounds)
{
    auto insideOnAxis = [](float min, float max, float boundsMin, float boundsMax) {
        if (max - min > boundsMax - boundsMin)
        {
            const float centre = 0.5f * (min + max);
            return centre >= boundsMin && centre <= boundsMax;
        }
        return min >= boundsMin && max <= boundsMax;
    };
    if (view.min.x > view.max.x || view.min.y > view.max.y)
        return true;
    return insideOnAxis(view.min.x, view.max.x, bounds.min.x, bounds.max.x) &&
           insideOnAxis(view.min.y, view.max.y, bounds.min.y, bounds.max.y);
}

// Where value lies between min and max, as a fraction; the middle when the range has no
// size (an area of zero width or height, or none at all).
float EdgeFraction(float value, float min, float max)
{
    const float size = max - min;
    if (!(size > 0.0f) || !std::isfinite(size))
        return 0.5f;
    return (value - min) / size;
}

const int32_t UpperAtmosphereLayer = 2;
const int32_t FlyingUpMovementState = 1;
// How many cells a ship that came along with a walker may be lifted out of the new area's
// ground at the most.
const int32_t MaxShipLift = 24;

// Whether a solid cell of the grid, or a cell of one of its parts (balloons, propellers,
// guns), stands in the area's ground (a margin inside each cell, so that cells that only
// touch do not count).
bool StandsInGround(const WorldArea& area, const BlockGridObject& grid)
{
    const float inset = 0.05f;
    const Vector3 origin = grid.GetWorldBounds().min + grid.GetCollisionOffset();
    for (int32_t y = 0; y < grid.GetHeight(); ++y)
        for (int32_t x = 0; x < grid.GetWidth(); ++x)
        {
            const IntVector2 cell(x, y);
            if (!grid.GetBlockInstance(cell).IsSolid() && grid.GetPlaceableSlots().GetIndex(cell) < 0)
                continue;
            const Vector3 low = origin + Vector3(static_cast<float>(x) + inset, static_cast<float>(y) + inset, 0.0f);
            if (area.IsAreaBlocked(AABB(low, low + Vector3(1.0f - 2.0f * inset, 1.0f - 2.0f * inset, 0.0f))))
                return true;
        }
    return false;
}

// How far along the edge crossed (up or down a side edge, across a top or bottom one) the
// arrival moves so that no grid travelling with it, put at its offset from there, stands in
// the area's ground: none when none does. Across a top or bottom edge, the nearest
// whole-cell shift either way that keeps the arrival within the bounds along the edge (right
// first of two alike). Over a side edge the ship rises over what stands in its way: flown in
// level with an island's rock it arrives above the island, not under it. Only a hull that
// meets the ground with less than half its height (it came up against the underside) takes
// the nearest place either way (up first of two alike). None when the edge has no such
// place. The grids are left at the place found.
Vector3 ShiftClearOfGround(const WorldArea& area, const Vector<AreaTransitionTraveller>& travellers,
                           const Vector3& arrival, int32_t kind, const AABB& bounds)
{
    bool anyGrid = false;
    for (size_t i = 1; i < travellers.size(); ++i)
    {
        const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(travellers[i].object.object);
        anyGrid = anyGrid || (grid && !dynamic_cast<const WorldArea*>(grid));
    }
    const bool sideways = kind == AreaTransition_Left || kind == AreaTransition_Right;
    const bool across = kind == AreaTransition_Up || kind == AreaTransition_Down;
    if (!anyGrid || (!sideways && !across) || !bounds.IsValid())
        return Vector3();
    // Every grid put at its place for the shift; whether any of them stands in the ground.
    auto standsInGround = [&](const Vector3& shift) {
        bool blocked = false;
        for (size_t i = 1; i < travellers.size(); ++i)
        {
            BlockGridObject* grid = dynamic_cast<BlockGridObject*>(travellers[i].object.object);
            if (!grid || dynamic_cast<WorldArea*>(grid))
                continue;
            grid->SetPosition(arrival + travellers[i].offset + shift);
            blocked = blocked || StandsInGround(area, *grid);
        }
        return blocked;
    };
    if (!standsInGround(Vector3()))
        return Vector3();
    const Vector3 along = sideways ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f);
    const float at = sideways ? arrival.y : arrival.x;
    const float low = sideways ? bounds.min.y : bounds.min.x;
    const float high = sideways ? bounds.max.y : bounds.max.x;
    const int32_t reach = static_cast<int32_t>(std::ceil(std::min(high - low, 4096.0f)));
    // The nearest place clear of the ground the ways allowed, within the steps given.
    auto nearest = [&](int32_t steps, bool up, bool down, Vector3& shift) {
        for (int32_t step = 1; step <= steps; ++step)
        {
            const float distance = static_cast<float>(step);
            const bool upOpen = up && at + distance <= high;
            const bool downOpen = down && at - distance >= low;
            if (!upOpen && !downOpen)
                return false;
            if (upOpen && !standsInGround(along * distance))
            {
                shift = along * distance;
                return true;
            }
            if (downOpen && !standsInGround(along * -distance))
            {
                shift = along * -distance;
                return true;
            }
        }
        return false;
    };
    Vector3 shift;
    if (!sideways)
    {
        if (nearest(reach, true, true, shift))
            return shift;
    }
    else
    {
        int32_t tallest = 0;
        for (size_t i = 1; i < travellers.size(); ++i)
        {
            const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(travellers[i].object.object);
            if (grid && !dynamic_cast<const WorldArea*>(grid))
                tallest = std::max(tallest, grid->GetHeight());
        }
        if (nearest(tallest / 2, true, true, shift) || nearest(reach, true, false, shift) ||
            nearest(reach, false, true, shift))
            return shift;
    }
    standsInGround(Vector3());
    return Vector3();
}

// How far past the edge it crossed the point lies (zero on its way across the edge).
Vector3 PastTheEdge(const Vector3& position, int32_t kind, const AABB& bounds)
{
    if (!bounds.IsValid())
        return Vector3();
    switch (kind)
    {
    case AreaTransition_Up:
        return Vector3(0.0f, position.y - bounds.max.y, 0.0f);
    case AreaTransition_Left:
        return Vector3(position.x - bounds.min.x, 0.0f, 0.0f);
    case AreaTransition_Down:
        return Vector3(0.0f, position.y - bounds.min.y, 0.0f);
    case AreaTransition_Right:
        return Vector3(position.x - bounds.max.x, 0.0f, 0.0f);
    default:
        return Vector3();
    }
}

// How far the body must move to lie within the bounds on x and y (nothing on an axis where
// it is larger than the bounds, or for a body without extent).
Vector3 IntoBounds(const AABB& body, const AABB& bounds)
{
    if (!bounds.IsValid() || !(body.min.x <= body.max.x) || !(body.min.y <= body.max.y))
        return Vector3();
    auto onAxis = [](float min, float max, float boundsMin, float boundsMax) {
        if (!std::isfinite(min) || !std::isfinite(max) || max - min > boundsMax - boundsMin)
            return 0.0f;
        if (min < boundsMin)
            return boundsMin - min;
        if (max > boundsMax)
            return boundsMax - max;
        return 0.0f;
    };
    return Vector3(onAxis(body.min.x, body.max.x, bounds.min.x, bounds.max.x),
                   onAxis(body.min.y, body.max.y, bounds.min.y, bounds.max.y), 0.0f);
}

void RaiseMilestone(WorldPlayer* player, const wchar_t* milestone)
{
    GameplayEventChannel::RaiseInGame(GameplayEvent(GameplayEventType::Milestone, player->GetPlayerObject(), milestone));
}

void SetSoundEffectsPaused(bool paused)
{
    AudioManager* audio = AudioManager::Find();
    if (audio && audio->IsEnabled())
        audio->SetMixerStripPaused(paused, AUDIO_MIXER_SOUNDEFFECTS);
}
} // namespace

AreaTransitions::AreaTransitions(GameWorld& world) : m_world(world)
{
}

AreaTransitions::~AreaTransitions()
{
    delete m_tips;
    m_tips = nullptr;
}

void AreaTransitions::SetLoadingTips(LoadingTips* tips)
{
    if (tips != m_tips)
        delete m_tips;
    m_tips = tips;
}

void AreaTransitions::Update()
{
    // A transition asked for in one frame runs at the end of the next, after the loading
    // page has been drawn once.
    if (m_transition.IsPending() && m_transitionRunning)
        TransitionBetweenAreas();
    if (m_transition.IsPending())
        m_transitionRunning = true;
    UpdateAreaOverhang();
}

void AreaTransitions::CancelRequest()
{
    if (m_transition.IsPending())
        EndTransitionRequest();
}

void AreaTransitions::ShowLoadingNewAreaPage()
{
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    UIPage* page = ui->GetPage(LoadingNewAreaPagePath);
    if (page && page->IsVisible())
        return;
    ui->ShowPage(LoadingNewAreaPagePath);
    const std::wstring tip = m_tips ? m_tips->SelectTip() : std::wstring();
    if (!tip.empty())
        PlayerMessages::ShowInformation(tip, LoadingTipSeconds);
}

void AreaTransitions::StartAreaTransition(GameObject* player, int32_t kind, bool withShip, int32_t targetX, int32_t targetY)
{
    if (!player)
    {
        ASSERT(false, L"Trying to start an area transition without a player.");
        return;
    }
    if (WorldArea* area = m_world.GetCurrentArea())
        area->OnAreaTransition();
    const Vector3 playerPosition = player->GetPosition();
    m_transition.travellers.clear();
    m_transition.playerPosition = playerPosition;
    m_transition.travellers.push_back(AreaTransitionTraveller{player->GetReference(), Vector3()});
    if (withShip)
    {
        auto addTraveller = [this, &playerPosition](GameObject* object) {
            if (object && !m_transition.HasTraveller(object->GetId()))
                m_transition.travellers.push_back(
                    AreaTransitionTraveller{object->GetReference(), object->GetPosition() - playerPosition});
        };
        if (WorldPlayer* traveller = dynamic_cast<WorldPlayer*>(player))
        {
            GameObject* ride = m_world.FindObjectById(traveller->GetRiddenShipId());
            if (ride && !dynamic_cast<WorldArea*>(ride))
                addTraveller(ride);
        }
        WorldDocks* docks = m_world.GetDocks();
        if (BlockGridObject* ship = docks ? docks->GetActiveShip() : nullptr)
        {
            ship->OnAreaTransition();
            addTraveller(ship);
            for (GameObjectId riderId : ship->GetRiderIds())
                addTraveller(m_world.FindObjectById(riderId));
        }
    }
    m_transition.kind = kind;
    m_transition.target = IntVector2(targetX, targetY);
    m_transition.destinationName.clear();
    ShowLoadingNewAreaPage();
}

void AreaTransitions::StartObjectTeleport(GameObject* object, const std::wstring& destination)
{
    if (!object)
    {
        ASSERT(false, L"Trying to teleport a NULL object.");
        return;
    }
    if (WorldArea* area = m_world.GetCurrentArea())
        area->OnAreaTransition();
    m_transition.travellers.clear();
    m_transition.playerPosition = object->GetPosition();
    m_transition.travellers.push_back(AreaTransitionTraveller{object->GetReference(), Vector3()});
    m_transition.kind = AreaTransition_Teleport;
    m_transition.target = SpecialAreaCoords;
    m_transition.destinationName = destination;
    ShowLoadingNewAreaPage();
}

void AreaTransitions::EndTransitionRequest()
{
    m_transition.Reset();
    if (UIManager* ui = UIManager::Find())
        ui->HidePage(LoadingNewAreaPagePath);
    m_transitionRunning = false;
    SetSoundEffectsPaused(false);
}

bool AreaTransitions::TransitionBetweenAreas()
{
    SetSoundEffectsPaused(true);
    const bool moved = PerformTransition();
    EndTransitionRequest();
    // The new area's startup script runs once the request is over, so a transition it
    // asks for is kept for the next frame rather than cleared with this one.
    WorldArea* area = m_world.GetCurrentArea();
    if (moved && area)
        area->GetStartupScript().Run();
    return moved;
}

bool AreaTransitions::PerformTransition()
{
    if (!m_world.GetWorldMap() || !m_transition.IsPending())
        return false;
    WorldMap& map = *m_world.GetWorldMap();
    const AreaCoords from = map.GetCurrentCoords();
    const int32_t kind = m_transition.kind;
    if (from == InvalidAreaCoords && kind != AreaTransition_Teleport)
    {
        LogError(L"Trying to transition from an invalid area: (%d, %d)", from.x, from.y);
        return false;
    }

    // What travels was chosen a frame ago: whatever went away since stays behind, but
    // the player must still be there.
    Vector<AreaTransitionTraveller> travellers;
    for (size_t i = 0; i < m_transition.travellers.size(); ++i)
    {
        const AreaTransitionTraveller& traveller = m_transition.travellers[i];
        if (m_world.IsObjectAlive(traveller.object))
            travellers.push_back(traveller);
        else if (i == 0)
        {
            LogError(L"The player of an area transition is gone: the transition is not made.");
            return false;
        }
    }

    // The destination is found before anything changes: a transition that cannot be
    // made leaves the map, the area cache, the docks and every traveller as they were.
    const std::wstring destinationName = m_transition.destinationName;
    AreaCoords destination = SpecialAreaCoords;
    if (destinationName.empty())
    {
        destination = map.ResolveTransition(from, kind, m_transition.target);
        if (kind < AreaTransition_Up || kind > AreaTransition_ToCoords)
            return false;
        if (!map.IsInGrid(destination))
        {
            LogError(L"Invalid area coords:  (%d, %d)", destination.x, destination.y);
            return false;
        }
    }
    else if (!map.GetSpecialArea(destinationName))
    {
        ASSERT(false, L"areaInfo is NULL");
        return false;
    }

    Vector<GameObject*> keep;
    for (const AreaTransitionTraveller& traveller : travellers)
        keep.push_back(traveller.object.object);

    if (from != InvalidAreaCoords)
    {
        if (WorldDocks* docks = m_world.GetDocks())
            docks->LeaveArea(from, keep);
        if (m_areaOverhang.active)
            RestoreAreaOverhang();
        if (AreaCacheManager* cache = AreaCacheManager::Find())
            cache->SaveArea(&m_world, &keep);
    }
    const WorldArea* leftArea = m_world.GetCurrentArea();
    const AABB oldBounds = leftArea ? leftArea->GetBoundsWithBorder() : AABB();

    for (const AreaTransitionTraveller& traveller : travellers)
        traveller.object.object->BeginTransition();

    if (destinationName.empty())
    {
        map.SetCurrentArea(destination);
        map.CheckRoundTheWorld();
    }
    else
    {
        map.EnterSpecialArea(destinationName);
    }

    const AreaInfo* info = map.GetCurrentAreaInfo();
    if (info)
    {
        const AreaInfo entered = *info;
        AreaCacheManager* cache = AreaCacheManager::Find();
        const std::wstring* cachedPath = cache ? cache->GetCachePath(entered.coords) : nullptr;
        bool cached = false;
        if (cachedPath)
        {
            const std::wstring path = *cachedPath;
            cached = m_world.LoadArea(AreaFileKind::Archive, path, &keep, entered.coords);
            // A cache file that cannot be read must not leave the player in an empty
            // world: the area is made again from its own file.
            if (!cached)
                LogError(L"Cached area '%s' could not be read; the area is made again from '%s'", path,
                         entered.areaFile);
        }
        if (!cached &&
            !m_world.LoadArea(static_cast<AreaFileKind>(entered.areaType), entered.areaFile, &keep, entered.coords))
            LogError(L"Area could not be loaded: %s", entered.areaFile);
        // A protected area (a town) that the player left gets its blocks back; one read
        // fresh from its file has them already.
        if (WorldArea* area = m_world.GetCurrentArea())
            area->RestoreProtectedBlocks(!cached);
    }

    PlaceTravellers(travellers, oldBounds);

    for (const AreaTransitionTraveller& traveller : travellers)
    {
        if (kind == AreaTransition_Teleport || kind == AreaTransition_ToCoords)
            if (PhysicalObject* physical = dynamic_cast<PhysicalObject*>(traveller.object.object))
                physical->SetVelocity(Vector3());
    }
    for (const AreaTransitionTraveller& traveller : travellers)
        traveller.object.object->EndTransition(1);
    RunTransitionAchievementChecks(from, destination);
    return true;
}

Vector3 AreaTransitions::ComputeArrivalPosition(const Vector3& position, int32_t kind, const AABB& oldBounds,
                                          const AABB& newBounds) const
{
    const Spawnpoint* spawnPoint = m_world.FindPlayerSpawnPoint();
    Vector3 arrival = spawnPoint ? spawnPoint->GetPosition() : Vector3();
    arrival.z = position.z;
    const bool edge = kind >= AreaTransition_Up && kind <= AreaTransition_Right;
    if (edge && !newBounds.IsValid())
        return arrival;
    const float tx = EdgeFraction(position.x, oldBounds.min.x, oldBounds.max.x);
    const float ty = EdgeFraction(position.y, oldBounds.min.y, oldBounds.max.y);
    const float acrossX = newBounds.min.x + tx * (newBounds.max.x - newBounds.min.x);
    const float acrossY = newBounds.min.y + ty * (newBounds.max.y - newBounds.min.y);
    switch (kind)
    {
    case AreaTransition_Up:
        arrival.x = acrossX;
        arrival.y = newBounds.min.y;
        break;
    case AreaTransition_Left:
        arrival.x = newBounds.max.x;
        arrival.y = acrossY;
        break;
    case AreaTransition_Down:
        arrival.x = acrossX;
        arrival.y = newBounds.max.y;
        break;
    case AreaTransition_Right:
        arrival.x = newBounds.min.x;
        arrival.y = acrossY;
        break;
    case AreaTransition_Teleport:
    case AreaTransition_ToCoords:
        break;
    default:
        LogError(L"Invalid transition type sent to GameWorld TransitionBetweenAreas.");
        break;
    }
    return arrival;
}

bool AreaTransitions::HasGroundBelow(const WorldArea& area, const Vector3& point, float inward,
                                     const AABB& bounds) const
{
    // The area's own cells: its grid is in place before it joins the world's object list.
    // (Cell lookups take world points: they allow for the collision offset themselves.)
    IntVector2 first, last;
    const float lowest = std::max(bounds.min.y, point.y - ArrivalGroundDrop);
    area.GetCellCoords(Vector3(std::min(point.x, point.x + inward) - 0.5f, lowest, 0.0f), first);
    area.GetCellCoords(Vector3(std::max(point.x, point.x + inward) + 0.5f, point.y, 0.0f), last);
    IntVector2 end(last.x + 1, last.y + 1);
    if (!area.ClampCellRange(first, end))
        return false;
    for (int32_t y = first.y; y < end.y; ++y)
        for (int32_t x = first.x; x < end.x; ++x)
            if (area.GetBlockInstance(IntVector2(x, y)).IsSolid())
                return true;
    return false;
}

float AreaTransitions::LiftOutOfGround(const WorldArea& area, const Vector3& feet) const
{
    IntVector2 cell;
    if (!area.GetCellCoords(feet, cell))
        return feet.y;
    if (!area.GetBlockInstance(cell).IsSolid())
        return feet.y;
    while (cell.y + 1 < area.GetHeight() && area.GetBlockInstance(IntVector2(cell.x, cell.y + 1)).IsSolid())
        ++cell.y;
    // The top of that column's ground, where the cells' bodies are.
    return area.GetWorldBounds().min.y + area.GetCollisionOffset().y + static_cast<float>(cell.y + 1);
}

float AreaTransitions::StepOverGround(const WorldArea& area, const Vector3& feet, float inward) const
{
    // The collision offset moves the cells off the area's bounds: on one side the ground
    // ends short of the edge, and who arrives there would stand over air beside it.
    // The cell under the feet, possibly outside the grid (the lookup still gives it).
    IntVector2 cell;
    area.GetCellCoords(feet, cell);
    const AABB grid = area.GetWorldBounds();
    const int32_t column = cell.x;
    const int32_t row = std::min(cell.y, area.GetHeight() - 1);
    const int32_t step = inward < 0.0f ? -1 : 1;
    const int32_t reach = static_cast<int32_t>(std::ceil(std::fabs(inward)));
    for (int32_t k = 0; k <= reach; ++k)
    {
        const int32_t x = column + k * step;
        if (x < 0 || x >= area.GetWidth())
            continue;
        for (int32_t y = row; y >= 0; --y)
            if (area.GetBlockInstance(IntVector2(x, y)).IsSolid())
                return k == 0 ? feet.x : grid.min.x + area.GetCollisionOffset().x + static_cast<float>(x) + 0.5f;
    }
    return feet.x;
}

void AreaTransitions::PlaceTravellers(const Vector<AreaTransitionTraveller>& travellers, const AABB& oldBounds)
{
    WorldArea* area = m_world.GetCurrentArea();
    const AABB newBounds = area ? area->GetBoundsWithBorder() : AABB();
    Vector3 arrival = ComputeArrivalPosition(m_transition.playerPosition, m_transition.kind, oldBounds, newBounds);
    // Who walks off a side edge on foot arrives at the same height on the new area's edge;
    // where no ground lies below the first steps in (a generated area's edges are open sky)
    // the player would only fall through the area, so it arrives at the area's spawn point.
    const bool sideways = m_transition.kind == AreaTransition_Left || m_transition.kind == AreaTransition_Right;
    const float inward = m_transition.kind == AreaTransition_Right ? ArrivalGroundReach : -ArrivalGroundReach;
    // The player walks unless it stands on, or steers, something that travels with it (its
    // active ship comes along across the edges wherever it was left, and a rider stays the
    // ship's rider for a while after stepping off it).
    bool onFoot = travellers.size() == 1;
    if (!onFoot && !travellers.empty())
        if (const WorldPlayer* walker = dynamic_cast<const WorldPlayer*>(travellers[0].object.object))
        {
            onFoot = true;
            for (size_t i = 1; i < travellers.size(); ++i)
            {
                const GameObject* other = travellers[i].object.object;
                if (other && (walker->IsStandingOn(other->GetId()) || walker->GetControlledShip() == other))
                    onFoot = false;
            }
        }
    // A ship flown or ridden over the edge arrives where the crossing puts it, its crew with
    // it, but never set into the new area's ground, where it could not move again: when it
    // would stand in it, the arrival moves along the edge to the nearest place clear of it.
    if (area && !onFoot)
        arrival += ShiftClearOfGround(*area, travellers, arrival, m_transition.kind, newBounds);
    // What comes along with a walker keeps its place against the edge crossed: it moves as
    // the edge does, with the walker's way past the edge (which the arrival, put on the new
    // area's edge, leaves out) and none of the walker's own steps below (onto the spawn point,
    // over or out of the ground). A ship left beside an edge is back in its place after a
    // walk over the edge and back.
    Vector3 carried = arrival;
    if (onFoot)
        carried += PastTheEdge(m_transition.playerPosition, m_transition.kind, oldBounds);
    bool atSpawnPoint = false;
    if (area && sideways && onFoot && !HasGroundBelow(*area, arrival, inward, newBounds))
        if (const Spawnpoint* spawnPoint = m_world.FindPlayerSpawnPoint())
        {
            arrival = Vector3(spawnPoint->GetPosition().x, spawnPoint->GetPosition().y, arrival.z);
            atSpawnPoint = true;
        }
    // A walker arriving where the ground ends short of the edge steps in over it; one who
    // dropped a little before crossing (long frames, or the air between the ground's end
    // and the edge) would arrive with its feet inside the new area's ground: it stands on
    // top of it instead.
    if (area && sideways && onFoot && !atSpawnPoint)
    {
        arrival.x = StepOverGround(*area, arrival, inward);
        arrival.y = LiftOutOfGround(*area, arrival);
    }
    // The ship that comes along with a walker keeps its place against the edge, but it was
    // left over other ground: where the new area's ground stands in its way it is lifted
    // clear, a cell at a time, with whoever rides it. Set into the ground, a ship with little
    // lift to spare never frees itself.
    Vector3 shipLift;
    if (area && onFoot)
        for (size_t i = 1; i < travellers.size(); ++i)
        {
            BlockGridObject* ship = dynamic_cast<BlockGridObject*>(travellers[i].object.object);
            if (!ship || dynamic_cast<WorldArea*>(ship))
                continue;
            ship->SetPosition(carried + travellers[i].offset);
            for (int32_t lift = 0; lift < MaxShipLift && StandsInGround(*area, *ship); ++lift)
            {
                shipLift.y += 1.0f;
                ship->SetPosition(carried + travellers[i].offset + shipLift);
            }
            break;
        }
    for (const AreaTransitionTraveller& traveller : travellers)
        traveller.object.object->SetPosition(&traveller == &travellers[0] ? arrival
                                                                            : carried + traveller.offset + shipLift);
    // The player arrives with its body inside the area's own bounds: standing on the top
    // edge it came down through, or with its feet below the bottom after sinking along it
    // in the area left, its body would be outside at once, and the next frame would send it
    // on over another edge and back, as long as it stayed there. Over a side edge it stays
    // astride the edge crossed and only comes up or down into the area. The crew and the
    // ship it steers or stands on move with it; what comes along with a walker keeps its
    // place against the edge.
    const bool overAnEdge = m_transition.kind >= AreaTransition_Up && m_transition.kind <= AreaTransition_Right;
    if (area && overAnEdge && !travellers.empty())
    {
        Vector3 inside = IntoBounds(travellers[0].object.object->GetAABB(), area->GetOwnBoundsWithBorder());
        if (sideways)
            inside.x = 0.0f;
        if (inside.x != 0.0f || inside.y != 0.0f)
            for (size_t i = 0; i < (onFoot ? 1u : travellers.size()); ++i)
            {
                GameObject* object = travellers[i].object.object;
                object->SetPosition(object->GetPosition() + inside);
            }
        // Moved in with its pilot, a ship that came up under an island's rock (its pilot's
        // body below the bottom edge) was lifted into the rock, where it never moved again:
        // it keeps clear of the ground from where it now stands.
        if (!onFoot && (inside.x != 0.0f || inside.y != 0.0f))
        {
            const Vector3 pilot = travellers[0].object.object->GetPosition();
            const Vector3 clear = ShiftClearOfGround(*area, travellers, pilot, m_transition.kind, newBounds);
            for (size_t i = 0; i < travellers.size(); ++i)
                travellers[i].object.object->SetPosition(pilot + clear + (i == 0 ? Vector3() : travellers[i].offset));
        }
    }
    AABB reach;
    for (const AreaTransitionTraveller& traveller : travellers)
    {
        GameObject* object = traveller.object.object;
        // Put down at the spawn point, the walker does not carry its run off the ground.
        if (atSpawnPoint)
            if (PhysicalObject* physical = dynamic_cast<PhysicalObject*>(object))
                physical->SetVelocity(Vector3());
        if (!area)
            continue;
        const AABB box = object->GetAABB();
        if (IsInside2D(box, newBounds))
            continue;
        if (!m_areaOverhang.active)
        {
            m_areaOverhang.active = true;
            reach = newBounds;
        }
        m_areaOverhang.objects.push_back(object->GetId());
        reach.Merge(box);
        // The area reaches out to the farthest arrival, on its side only and rounded out to
        // whole cells: grown on every side alike, it would move the far edge too, and who
        // walked off the ground there would fall out of the bottom instead of leaving on
        // that side.
        AABB widened = area->GetOwnBoundsWithBorder();
        widened.min.x -= std::ceil(std::max(0.0f, widened.min.x - reach.min.x));
        widened.min.y -= std::ceil(std::max(0.0f, widened.min.y - reach.min.y));
        widened.max.x += std::ceil(std::max(0.0f, reach.max.x - widened.max.x));
        widened.max.y += std::ceil(std::max(0.0f, reach.max.y - widened.max.y));
        area->SetOverhangBounds(widened);
    }
}

void AreaTransitions::RestoreAreaOverhang()
{
    WorldArea* area = m_world.GetCurrentArea();
    if (m_areaOverhang.active && area)
        area->SetOverhangBounds(AABB());
    m_areaOverhang.Reset();
}

void AreaTransitions::UpdateAreaOverhang()
{
    if (!m_areaOverhang.active)
        return;
    const WorldArea* area = m_world.GetCurrentArea();
    if (!area)
        return;
    const AABB saved = area->GetOwnBoundsWithBorder();
    for (GameObjectId id : m_areaOverhang.objects)
    {
        // An object that has gone away no longer holds the widening.
        const GameObject* object = m_world.FindObjectById(id);
        if (object && !IsInside2D(object->GetAABB(), saved))
            return;
    }
    // The camera's view: its position plus and minus half of what it shows.
    AABB view;
    if (GameView::GetCameraViewRect(GameView::GetCamera(), view) && !IsViewInside2D(view, saved))
        return;
    RestoreAreaOverhang();
}

void AreaTransitions::RunTransitionAchievementChecks(const IntVector2& left, const IntVector2& target)
{
    const Vector<WorldPlayer*>& players = m_world.GetPlayers();
    WorldMap* worldMap = m_world.GetWorldMap();
    if (players.empty() || !players[0] || !worldMap)
        return;
    WorldPlayer* player = players[0];
    const AreaInfo* current = worldMap->GetCurrentAreaInfo();
    const AreaInfo* atTarget = worldMap->GetAreaInfo(target);
    if (current && current->layerType == UpperAtmosphereLayer && !player->GetControlledShip())
    {
        player->SetRememberedAreaCoords(left);
        player->SetTrackingAchievement(true);
    }
    else if (player->IsTrackingAchievement() && atTarget && atTarget->layerType == UpperAtmosphereLayer &&
             target != player->GetRememberedAreaCoords())
    {
        RaiseMilestone(player, Milestones::ShiplessTravel);
        player->SetTrackingAchievement(false);
    }
    if (player->GetMovementState() == FlyingUpMovementState && target.y == left.y - 1)
    {
        if (player->IsTrackingAchievement())
        {
            player->SetTrackingAchievement(false);
            RaiseMilestone(player, Milestones::FlewUpAndBack);
        }
        else
        {
            player->SetTrackingAchievement(true);
        }
    }
}
