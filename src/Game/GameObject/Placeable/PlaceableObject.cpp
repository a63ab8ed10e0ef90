/*
 * Builds, draws, damages, repairs and breaks an object that stands on a block grid. The table
 * constructor or a copy supplies sprite sets and settings, SetSharedInfo supplies hit points and
 * colours, and Update then carries the object along with its grid. The health state ties the rest
 * together: SetHealthState picks the drawn set, hit points, cell state and tint, and ApplyDamage,
 * Repair and Break work through it. A lethal hit either breaks the object at once or leaves a
 * short countdown that Update finishes. Break decides between keeping a wreck on the grid and
 * leaving the world, then drops loot and creates a follow-up object.
 */
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableCluster.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldLoot.h"
#include "Game/World/WorldItems.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <cfloat>
#include <cmath>

PlaceableCluster::Creator PlaceableCluster::s_creator = nullptr;

namespace
{
// A sprite set from the sub-table key; null when the table has none.
SpriteCollection* ReadSpriteSet(ScriptTableAccessor& table, const char* key)
{
    if (!table.IsTable(key))
        return nullptr;
    ScriptTableAccessor setTable;
    if (!table.GetTable(key, setTable))
        return nullptr;
    return ENGINE_NEW SpriteCollection(setTable);
}

// Each object deletes its own sets in DeleteOwned, so a clone needs separate collections; sharing
// the pointer would delete one set twice. A null set stays null.
SpriteCollection* CopySpriteSet(const SpriteCollection* set)
{
    return set ? ENGINE_NEW SpriteCollection(*set) : nullptr;
}
} // namespace

// The reading order matters in places: isRotatable comes before LoadSpriteSets, which reads the
// wall and ceiling sets only for rotatable objects, and onDestroyCreateObj comes before
// onBrokenCreateObj, which falls back to it. Hit points stay 0 here, since they come from the
// item's record in SetSharedInfo.
PlaceableObject::PlaceableObject(ScriptTableAccessor& table) : SerializeObject(table), InteractiveObject(table)
{
    const int32_t width = table.GetInt("numCellsX", 0, true);
    const int32_t height = table.GetInt("numCellsY", 0, true);
    const bool autostartAnimations = table.GetBool("autostartAnimations", false, false);
    SetPlacementMap(table.GetString("placementMap", std::string(), true), width, height);
    m_isRotatable = table.GetBool("isRotatable", false, true);
    m_isLadder = table.GetBool("isLadder", false, false);
    m_replaceByGirders = table.GetBool("replaceByGirders", false, false);
    m_rightFacing = table.GetBool("rightFacing", true, false);
    m_cursorOffset = table.GetVector3("cursorOffset", Vector3(), false);
    m_isBuildingObject = table.GetBool("isBuildingObject", true, true);
    LoadSpriteSets(table, autostartAnimations);
    m_primaryColourParameter = table.GetString("primaryColourParameter", m_primaryColourParameter, false);
    m_secondaryColourParameter = table.GetString("secondaryColourParameter", m_secondaryColourParameter, false);
    m_colourizeFlagParameter = table.GetString("colourizeFlagParameter", m_colourizeFlagParameter, false);
    m_damageEffectFile = table.GetWString("damageEffect", std::wstring(), false);
    if (!m_damageEffectFile.empty())
        m_damageEffectOffset = table.GetVector2("damageEffectOffset", Vector2(), false);
    m_onDestroyCreateObj = table.GetWString("onDestroyCreateObj", std::wstring(), false);
    m_onBrokenCreateObj = table.GetWString("onBrokenCreateObj", m_onDestroyCreateObj, false);
    m_explodeEffectOffset = table.GetVector3("explodeEffectOffset", Vector3(), false);
    if (table.IsTable("damageGameEffects"))
    {
        ScriptTableAccessor effects;
        if (table.GetTable("damageGameEffects", effects))
            m_damageFlasher.Load(effects);
    }
    m_interactive = table.GetBool("interactive", false, false);
    m_isRepairable = table.GetBool("isRepairable", true, false);
    m_placementRange = table.GetFloat("placementRange", 16.0f, false);
    m_conductsElectricity = table.GetBool("conductsElectricity", false, false);
    m_isDamagedByElectricity = table.GetBool("isDamagedByElectricity", false, false);

    // White until the item's record is applied.
    m_sharedInfo.primaryColour = SharedPlaceableInfo::DefaultColour;
    m_sharedInfo.secondaryColour = SharedPlaceableInfo::DefaultColour;
    // The state is already Intact, so this changes no hit points; it selects the drawn set, tints
    // it, and reports a missing one.
    SetHealthState(Intact);
}

PlaceableObject::PlaceableObject(const wchar_t* name) : SerializeObject(name)
{
    // Made by code (tests, tools): one solid cell and no sprites, which is not reported.
    SetPlacementMap("1", 1, 1);
    m_spritesReported = true;
}

// The grid, cluster and picking record belong to the source's place in the world and are not taken
// over. The sprite pointers in use start null because they must point into the copy's own sets,
// which the body arranges.
PlaceableObject::PlaceableObject(const PlaceableObject& other)
    : SerializeObject(other), InteractiveObject(other), m_grid(nullptr), m_spriteOffset(other.m_spriteOffset),
      m_sprites(CopySpriteSet(other.m_sprites)), m_leftWallSprites(CopySpriteSet(other.m_leftWallSprites)),
      m_rightWallSprites(CopySpriteSet(other.m_rightWallSprites)),
      m_ceilingSprites(CopySpriteSet(other.m_ceilingSprites)), m_brokenSprites(CopySpriteSet(other.m_brokenSprites)),
      m_leftWallBrokenSprites(CopySpriteSet(other.m_leftWallBrokenSprites)),
      m_rightWallBrokenSprites(CopySpriteSet(other.m_rightWallBrokenSprites)),
      m_ceilingBrokenSprites(CopySpriteSet(other.m_ceilingBrokenSprites)), m_lootSpawned(other.m_lootSpawned),
      m_isVisible(other.m_isVisible), m_currentSprites(nullptr), m_scale(other.m_scale), m_rotation(other.m_rotation),
      m_position(other.m_position), m_blockgridIndex(other.m_blockgridIndex), m_coordExtent(other.m_coordExtent),
      m_offsetFromGrid(other.m_offsetFromGrid), m_bottomLeftCoords(other.m_bottomLeftCoords),
      m_placementMap(other.m_placementMap), m_isRotatable(other.m_isRotatable), m_normal(other.m_normal),
      m_rightFacing(other.m_rightFacing), m_activeSprites(nullptr), m_activeBrokenSprites(nullptr),
      m_hitPoints(other.m_hitPoints), m_healthState(other.m_healthState), m_isHighlighted(other.m_isHighlighted),
      m_sharedInfo(other.m_sharedInfo), m_isLadder(other.m_isLadder), m_replaceByGirders(other.m_replaceByGirders),
      m_cursorOffset(other.m_cursorOffset), m_primaryColourParameter(other.m_primaryColourParameter),
      m_secondaryColourParameter(other.m_secondaryColourParameter),
      m_colourizeFlagParameter(other.m_colourizeFlagParameter), m_rotationIndex(other.m_rotationIndex),
      m_damageEffect(nullptr), m_damageEffectOffset(other.m_damageEffectOffset),
      m_damageEffectFile(other.m_damageEffectFile), m_damageFlasher(other.m_damageFlasher),
      m_isBuildingObject(other.m_isBuildingObject), m_cluster(nullptr),
      m_onBrokenCreateObj(other.m_onBrokenCreateObj), m_onDestroyCreateObj(other.m_onDestroyCreateObj),
      m_explodeEffectOffset(other.m_explodeEffectOffset), m_interactive(other.m_interactive),
      m_isRepairable(other.m_isRepairable), m_ownedByPlayer(other.m_ownedByPlayer), m_pickingRecord(),
      m_placementRange(other.m_placementRange), m_damageImmunityTime(other.m_damageImmunityTime),
      m_isInvulnerable(other.m_isInvulnerable), m_isPartOfRuin(other.m_isPartOfRuin),
      m_pendingBreak(other.m_pendingBreak), m_pendingBreakTime(other.m_pendingBreakTime),
      m_conductsElectricity(other.m_conductsElectricity), m_isDamagedByElectricity(other.m_isDamagedByElectricity),
      m_generated(other.m_generated), m_spritesReported(other.m_spritesReported)
{
    // The copy starts with the floor sets, even when the source is mounted on a wall or ceiling.
    m_activeSprites = m_sprites;
    m_currentSprites = m_sprites;
    m_activeBrokenSprites = m_brokenSprites;
    if (other.m_damageEffect)
    {
        m_damageEffect = dynamic_cast<PositionalGameEffect*>(other.m_damageEffect->Clone());
        if (m_damageEffect)
            m_damageEffect->Deactivate();
    }
    // The copy starts intact, whatever the source's state.
    SetHealthState(Intact);
    // Leaving a worse state gives just 1 hit point, so a copy of a broken object would start
    // nearly dead; applying the record again fills it to the intact maximum. This has to follow
    // the state change, because SetSharedInfo fills for the current state.
    if (other.HasItemSetup())
        SetSharedInfo(other.m_sharedInfo.itemName, other.m_sharedInfo);
}

PlaceableObject::~PlaceableObject()
{
    DeleteOwned();
}

void PlaceableObject::DeleteOwned()
{
    SpriteCollection** sets[NumSpriteSets] = {&m_sprites,        &m_leftWallSprites,       &m_rightWallSprites,
                                              &m_ceilingSprites, &m_brokenSprites,         &m_leftWallBrokenSprites,
                                              &m_rightWallBrokenSprites, &m_ceilingBrokenSprites};
    for (SpriteCollection** set : sets)
    {
        delete *set;
        *set = nullptr;
    }
    // These three only point at sets deleted above, so they are cleared and not deleted
    // themselves.
    m_currentSprites = nullptr;
    m_activeSprites = nullptr;
    m_activeBrokenSprites = nullptr;
    if (m_damageEffect)
    {
        m_damageEffect->Uninitialize();
        delete m_damageEffect;
        m_damageEffect = nullptr;
    }
}

void PlaceableObject::GetAllSpriteSets(SpriteCollection* sets[NumSpriteSets]) const
{
    sets[0] = m_sprites;
    sets[1] = m_leftWallSprites;
    sets[2] = m_rightWallSprites;
    sets[3] = m_ceilingSprites;
    sets[4] = m_brokenSprites;
    sets[5] = m_leftWallBrokenSprites;
    sets[6] = m_rightWallBrokenSprites;
    sets[7] = m_ceilingBrokenSprites;
}

// A missing intact set is logged, while a missing broken set is accepted silently, because an
// object may have no broken look.
void PlaceableObject::LoadSpriteSets(ScriptTableAccessor& table, bool autostartAnimations)
{
    m_sprites = ReadSpriteSet(table, "sprites");
    if (!m_sprites)
        LogError(L"Sprites not specified for placeable object: %s", GetNameString().c_str());
    m_brokenSprites = ReadSpriteSet(table, "brokenSprites");
    if (m_isRotatable)
    {
        m_leftWallSprites = ReadSpriteSet(table, "leftWallSprites");
        if (!m_leftWallSprites)
            LogError(L"leftWallSprites not specified for placeable object: %s", GetNameString().c_str());
        m_rightWallSprites = ReadSpriteSet(table, "rightWallSprites");
        if (!m_rightWallSprites)
            LogError(L"rightWallSprites not specified for placeable object: %s", GetNameString().c_str());
        m_ceilingSprites = ReadSpriteSet(table, "ceilingSprites");
        if (!m_ceilingSprites)
            LogError(L"ceilingSprites not specified for placeable object: %s", GetNameString().c_str());
        m_leftWallBrokenSprites = ReadSpriteSet(table, "leftWallBrokenSprites");
        m_rightWallBrokenSprites = ReadSpriteSet(table, "rightWallBrokenSprites");
        m_ceilingBrokenSprites = ReadSpriteSet(table, "ceilingBrokenSprites");
    }
    SpriteCollection* sets[NumSpriteSets];
    GetAllSpriteSets(sets);
    // With autostartAnimations, only the intact floor set is left alone and the others are
    // stopped; without it, every set present is stopped.
    for (SpriteCollection* set : sets)
        if (set && (set != m_sprites || !autostartAnimations))
            set->StopAnimations();
    m_activeSprites = m_sprites;
    m_currentSprites = m_sprites;
    m_activeBrokenSprites = m_brokenSprites;
}

// Fills the map row by row from the bottom. For "111333" with size 3 x 2, index 4 is '3' and lands
// at x = 4 % 3 = 1, y = 4 / 3 = 1, so the upper row is furniture above a solid lower row. A size
// out of range, such as 65 x 2, becomes 1 x 1 and uses just the first character.
void PlaceableObject::SetPlacementMap(const std::string& map, int32_t width, int32_t height)
{
    // The size comes from data and sizes an allocation: keep it sane.
    if (width < 0 || height < 0 || width > MaxMapSide || height > MaxMapSide)
    {
        LogError(L"Invalid placement map size (%d x %d) on placeable %s", width, height, GetNameString().c_str());
        width = 1;
        height = 1;
    }
    // Both sides are at most 64 by now, so the product is at most 4096 and cannot overflow.
    const int32_t cells = width * height;
    // If either side is 0 the map becomes 0 x 0, so 0 x 5 does not keep a height of 5.
    if (cells < 1)
        m_placementMap.Resize(0, 0);
    else
        m_placementMap.Resize(width, height);
    if (static_cast<int64_t>(map.size()) != cells)
        ASSERT(false, L"Placeable object num cells (%d) does not match the string length (%d).", cells,
               static_cast<int32_t>(map.size()));
    // Cells the string does not reach, and unknown characters, are not part of the object.
    const int32_t count = std::min<int32_t>(cells, static_cast<int32_t>(map.size()));
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t kind = CellKindOfCharacter(map[static_cast<size_t>(i)]);
        if (kind < 0)
        {
            LogError(L"Invalid cell string: %c", static_cast<wchar_t>(static_cast<unsigned char>(map[i])));
            kind = CellNone;
        }
        m_placementMap.Get(i % width, i / width) = kind;
    }
}

GameObject* PlaceableObject::Clone() const
{
    return ENGINE_NEW PlaceableObject(*this);
}

// The damage effect is made here because creating it needs a world, which the constructor lacks. A
// clone that already received a copy of the effect keeps it. The position is stored first, since
// the effect is created at m_position.
void PlaceableObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    SerializeObject::Initialize(id, world, position, rotation);
    if (position)
        m_position = *position;
    m_rotation = rotation;
    if (!m_damageEffect && !m_damageEffectFile.empty())
        CreateDamageEffect(m_damageEffectFile);
}

// The effect is not added to the world: this object owns it, updates it, queues it for drawing and
// deletes it. An object of another type is uninitialized and deleted here, as nothing else holds
// it.
void PlaceableObject::CreateDamageEffect(const std::wstring& file)
{
    GameWorld* world = GetWorld();
    if (!world)
        return;
    GameObject* object = world->CreateObject(file, &m_position, 0.0f);
    if (!object)
        return;
    m_damageEffect = dynamic_cast<PositionalGameEffect*>(object);
    if (!m_damageEffect)
    {
        LogError(L"Damage effect is not a game effect: %s", file.c_str());
        object->Uninitialize();
        delete object;
        return;
    }
    // Stays inactive until ApplyDamage brings the hit points below the maximum.
    m_damageEffect->Deactivate();
}

bool PlaceableObject::IsInPausedWorld() const
{
    const GameWorld* world = GetWorld();
    return world && world->IsPaused();
}

// The steps depend on each other: the grid gives the position, the position places the sprites,
// and the first sprite places the damage effect. The pending break comes last, as it can take the
// object off its grid. A paused world also holds the immunity and break timers.
void PlaceableObject::Update(float dt)
{
    if (IsInPausedWorld())
        return;
    if (m_damageImmunityTime > 0.0f)
        m_damageImmunityTime -= dt;
    // While on a grid, the position is recomputed on each update, so a value given to SetPosition
    // does not last; the offset from the grid is what moves a mounted object.
    if (m_grid)
        SetPosition(m_grid->GetPosition() + m_offsetFromGrid);
    if (m_currentSprites)
    {
        m_currentSprites->transform.SetScaleRotationTranslation(m_scale, m_position + m_spriteOffset,
                                                                Vector3(0.0f, 0.0f, 1.0f), m_rotation);
        m_currentSprites->Update(dt);
    }
    if (m_damageEffect)
    {
        Vector3 effectPosition = m_position;
        if (m_currentSprites && m_currentSprites->GetCount() > 0)
            effectPosition = m_currentSprites->GetFirstSprite()->GetPosition();
        else if (m_currentSprites)
            ASSERT(false, L"Index %d is out of range for the SpriteCollection", 0);
        // The offset is added along the world axes and is not turned with the object's rotation.
        effectPosition.x += m_damageEffectOffset.x;
        effectPosition.y += m_damageEffectOffset.y;
        m_damageEffect->SetPosition(effectPosition);
        m_damageEffect->SetRotation(m_rotation);
        m_damageEffect->Update(dt);
    }
    if (m_pendingBreak)
    {
        // The remaining time is tested after the subtraction, so the break can happen in the same
        // update. With 0.17 seconds and steps of 0.05 it goes 0.12, 0.07, 0.02, -0.03 and breaks
        // on the fourth update. The flag is cleared before Break so the break runs once.
        if (m_pendingBreakTime > 0.0f)
            m_pendingBreakTime -= dt;
        if (m_pendingBreakTime <= 0.0f)
        {
            m_pendingBreak = false;
            Break(BreakDamage);
        }
    }
}

bool PlaceableObject::IsDrawnInState() const
{
    if (m_healthState != Destroyed)
        return true;
    if (!m_isRepairable)
        return false;
    // Only a player holding a repair item sees wrecks; no player (the menu, a stored ship,
    // before the spawn) holds none.
    GameWorld* world = GetWorld();
    if (!world || world->GetPlayers().empty() || !world->GetPlayers().front())
        return false;
    return world->GetPlayers().front()->IsHoldingRepairTool();
}

void PlaceableObject::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    // The visibility flag covers only the sprites; the damage effect depends on the health state
    // alone.
    if (m_isVisible && m_currentSprites && IsDrawnInState())
        m_currentSprites->AddToRenderQueue(frustum, queue);
    if (m_damageEffect && m_healthState != Destroyed)
        m_damageEffect->AddToRenderQueue(frustum, queue);
}

AABB PlaceableObject::GetAABB() const
{
    // The minimum lies above the maximum, so merging this box into another by minimum and maximum
    // leaves the other unchanged.
    if (!m_currentSprites)
        return AABB(Vector3(FLT_MAX, FLT_MAX, FLT_MAX), Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    AABB box;
    m_currentSprites->GetBoundingBox(box);
    return box;
}

// The returned pointer refers to a string held by this object, and a later call may rewrite it;
// copy the text if it has to be kept.
const wchar_t* PlaceableObject::GetName() const
{
    GameWorld* world = GetWorld();
    WorldItems* items = world ? world->GetItems() : nullptr;
    if (items && items->GetItemDisplayName(GetNameString(), m_displayName))
        return m_displayName.c_str();
    return SerializeObject::GetName();
}

// Without a world or its items this returns quietly, and a failed lookup is logged; in both cases
// the current record stays in place.
void PlaceableObject::ApplyItemSetupInfo()
{
    GameWorld* world = GetWorld();
    WorldItems* items = world ? world->GetItems() : nullptr;
    if (!items)
        return;
    SharedPlaceableInfo info;
    if (items->FindPlaceableSetup(GetNameString(), info) != WorldItems::PlaceableSetupFound)
    {
        LogError(L"Could not convert the item: '%s' to the proper type", GetNameString().c_str());
        return;
    }
    SetSharedInfo(GetNameString(), info);
}

// Refills the hit points to the full value of the current state, so damage already taken is
// forgotten. The record is copied before the name is written, so itemName must not refer to this
// object's own stored item name, which that copy overwrites. Without a world, the record and hit
// points are still set and only the colouring is skipped.
void PlaceableObject::SetSharedInfo(const std::wstring& itemName, const SharedPlaceableInfo& info)
{
    SetHasItemSetup(true);
    m_sharedInfo = info;
    m_sharedInfo.itemName = itemName;
    m_hitPoints = GetHealthStateFactor(m_healthState);

    GameWorld* world = GetWorld();
    WorldItems* items = world ? world->GetItems() : nullptr;
    if (!items)
        return;
    const Vector4 primary = items->GetEquipColour(m_sharedInfo.primaryColour);
    const Vector4 secondary = items->GetEquipColour(m_sharedInfo.secondaryColour);
    SpriteCollection* sets[NumSpriteSets];
    GetAllSpriteSets(sets);
    // Colours the hidden sets as well, so a later change of health state or mounting shows the
    // item's colours without another call.
    for (SpriteCollection* set : sets)
        if (set)
            set->SetEffectColours(m_primaryColourParameter, primary, m_secondaryColourParameter, secondary);
}

void PlaceableObject::SetSpritesColour(const Vector4& colour)
{
    if (m_currentSprites)
        m_currentSprites->SetColor(colour);
}

// Reads the transform that Update last wrote, which includes the sprite offset, so after a move it
// shows the old place until the next update.
Vector3 PlaceableObject::GetSpriteCentre() const
{
    if (!m_currentSprites)
        return GetWorldCenter();
    Vector3 centre = Matrix44::GetTranslation(m_currentSprites->transform);
    if (m_grid)
        centre += m_grid->GetCollisionOffset();
    return centre;
}

GameObject* PlaceableObject::CreateObjectAt(const std::wstring& file, const Vector3& position)
{
    GameWorld* world = GetWorld();
    if (file.empty() || !world)
        return nullptr;
    // The explode offset is added to whatever offset the caller has already applied.
    const Vector3 at = position + m_explodeEffectOffset;
    GameObject* object = world->CreateObject(file, &at, 0.0f);
    if (!object)
        return nullptr;
    object->Activate();
    // The world may refuse the object. It then still belongs to this method, which must
    // uninitialize and delete it, and the caller gets null.
    if (!world->AddObject(object))
    {
        object->Uninitialize();
        delete object;
        return nullptr;
    }
    return object;
}

GameObject* PlaceableObject::GetResponsibleObject() const
{
    GameWorld* world = GetWorld();
    const ObjectReference& interactor = GetInteractor();
    // The reference is checked with the world before its raw pointer is handed out, because the
    // character may have gone since it began using the object.
    if (world && world->IsObjectAlive(interactor))
        return interactor.object;
    return m_cluster ? m_cluster->GetPilotObject() : nullptr;
}

float PlaceableObject::GetRequiredPower() const
{
    return m_healthState == Intact ? m_sharedInfo.maxLoad : 0.0f;
}

bool PlaceableObject::CanInteract() const
{
    return m_healthState == Intact && m_interactive;
}

// ---------------------------------------------------------------------------------------
// Health

float PlaceableObject::GetHealthStateFactor(int32_t state) const
{
    switch (state)
    {
    case Intact:
        return m_sharedInfo.hitPoints;
    case Broken:
        return m_sharedInfo.brokenHitPoints;
    // Together with SetHealthState, this means a wreck begins with 1 of 1 hit points, so it counts
    // as full and the next unblocked repair lifts it out of this state.
    case Destroyed:
        return 1.0f;
    default:
        LogError(L"Invalid health state: %d", state);
        return 1.0f;
    }
}

bool PlaceableObject::GetHealthStateColour(int32_t state, bool highlighted, Vector4& colour)
{
    switch (state)
    {
    case Intact:
    case Broken:
        colour = highlighted ? Vector4(2.0f, 1.8f, 1.6f, 1.0f) : Vector4(1.0f, 1.0f, 1.0f, 1.0f);
        return true;
    case Destroyed:
        colour = highlighted ? Vector4(2.0f, 1.8f, 1.6f, 0.8f) : Vector4(0.196078f, 0.196078f, 0.196078f, 0.8f);
        return true;
    default:
        LogError(L"Invalid health state: %d", state);
        return false;
    }
}

// Tints only the drawn set, so it has to run again whenever another set becomes the drawn one.
void PlaceableObject::ApplyHealthStateColour()
{
    Vector4 colour;
    if (GetHealthStateColour(m_healthState, m_isHighlighted, colour))
        SetSpritesColour(colour);
}

void PlaceableObject::SetHighlighted(bool highlighted)
{
    m_isHighlighted = highlighted;
    ApplyHealthStateColour();
}

// Asking for the current state again refreshes the sprites, cells and tint but leaves the hit
// points alone. Without a broken floor set, a request for Broken is redirected: an intact object
// goes to Destroyed and a destroyed one to Intact, so both damage and repair skip the middle
// state.
void PlaceableObject::SetHealthState(int32_t state)
{
    // Without a broken look the object goes straight between intact and destroyed.
    if (!m_brokenSprites && state == Broken)
        state = m_healthState == Destroyed ? Intact : Destroyed;
    switch (state)
    {
    case Intact:
        m_currentSprites = m_activeSprites;
        SetCellsDestroyed(false);
        break;
    case Broken:
        m_currentSprites = m_activeBrokenSprites;
        SetCellsDestroyed(false);
        break;
    case Destroyed:
        // A wreck without broken sprites keeps its intact set, told apart by the dark tint.
        m_currentSprites = m_activeBrokenSprites ? m_activeBrokenSprites : m_activeSprites;
        SetCellsDestroyed(true);
        break;
    default:
        LogError(L"Invalid health state: %d", state);
        return;
    }
    if (!m_currentSprites && !m_spritesReported)
    {
        // Reported once per object; every use of the drawn set copes without one.
        m_spritesReported = true;
        ASSERT(false, L"m_CurrentSprites should never be NULL");
    }
    if (state > m_healthState)
    {
        // Getting worse gives the new state its full hit points, and excess damage is not carried
        // over. With 40 broken hit points, an intact object hit from 10 down to -15 becomes broken
        // with 40, not 25. The immunity keeps hits in quick succession from taking it through two
        // states.
        m_healthState = state;
        m_hitPoints = GetHealthStateFactor(state);
        m_damageImmunityTime = DamageImmunityTime;
    }
    else if (state < m_healthState)
    {
        // Getting better starts the new state at 1 hit point, so the repair has to go on to fill
        // it.
        m_healthState = state;
        m_hitPoints = 1.0f;
    }
    ApplyHealthStateColour();
}

// ---------------------------------------------------------------------------------------
// Damage and repair

bool PlaceableObject::ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
{
    // A pending break also refuses hits, so the countdown is not restarted and the lethal hit is
    // reported only once.
    if (m_damageImmunityTime > 0.0f || m_isInvulnerable || m_healthState == Destroyed || m_pendingBreak)
        return false;
    if (!(damage.physicalDamage > 0.0f || damage.elementalDamage > 0.0f || damage.chemicalDamage > 0.0f ||
          damage.fallingDamage > 0.0f))
        return false;
    const float amount = CalculateDamage(damage, m_sharedInfo.armour, AttackTarget_Placeable);
    m_hitPoints -= amount;
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->ShowValue(hit.hitPosition, amount, damage, GetId(), false, IntVector2(-1, -1));
    // Read before any break, which would change the state and so the maximum.
    const float maximum = GetHealthStateFactor(m_healthState);
    if (m_damageEffect && m_hitPoints < maximum)
        m_damageEffect->Activate();
    if (hit.showDamageEffect)
    {
        PlayDamageGameEffect(DamageEffectInfo::AtHit(hit, damage, m_hitPoints <= 0.0f), m_damageFlasher);
    }
    if (m_hitPoints <= 0.0f)
    {
        // Dismantling breaks at once, and so does an ordinary hit when there is no object to
        // create. The choice of name follows the same rule as in Break, where an intact object
        // uses the broken one.
        const int32_t mode = damage.dismantleOnDestroy ? BreakDismantle : BreakDamage;
        const std::wstring& toCreate = m_healthState == Intact ? m_onBrokenCreateObj : m_onDestroyCreateObj;
        if (mode == BreakDamage && !toCreate.empty())
        {
            // The break waits a moment so that the hit shows before the object goes.
            m_pendingBreak = true;
            m_pendingBreakTime = DelayedBreakTime;
        }
        else
            Break(mode);
        // True is returned even when the break is still waiting; until then the health state is
        // unchanged and the hit points stay at or below 0.
        return true;
    }
    // The variation grows with the damage while intact: 75 of 100 hit points gives 0.25. A broken
    // object uses 1 throughout.
    if (m_damageEffect)
        m_damageEffect->SetVariation(m_healthState == Intact ? 1.0f - m_hitPoints / maximum : 1.0f);
    return false;
}

void PlaceableObject::Repair(float amount)
{
    if (!m_isRepairable)
        return;
    // Leaving the destroyed state makes the cells count as not destroyed again, so a wreck is not
    // restored while something stands in them.
    if (m_healthState == Destroyed && IsBlockedByObject())
        return;
    const float maximum = GetHealthStateFactor(m_healthState);
    // Repair is shown as a negative amount, and only when hit points are missing.
    if (m_hitPoints < maximum)
        if (GameEffectManager* effects = GameEffectManager::Find())
            effects->ShowValue(GetWorldCenter() + Vector3(-1.5f, 0.5f, 0.0f), -amount, DamageDesc(), GetId(), false,
                               IntVector2(-1, -1));
    // The surplus is dropped at the state's maximum. A broken object with 30 of 40 hit points
    // repaired by 25 stops at 40, turns intact, and continues from 1 hit point.
    m_hitPoints = std::min(std::max(m_hitPoints + amount, 0.0f), maximum);
    if (m_hitPoints >= maximum)
    {
        // One call moves up by at most one request: a destroyed object asks for Broken and does
        // not go on to Intact in the same call, unless SetHealthState redirects it.
        if (m_healthState == Broken)
            SetHealthState(Intact);
        else if (m_healthState == Destroyed)
            SetHealthState(Broken);
    }
    if (m_damageEffect)
    {
        // Asked again because the state may just have changed. An object newly intact with 1 of
        // 100 hit points gets a variation of 0.99 and does not count as full.
        const float full = GetHealthStateFactor(m_healthState);
        if (m_hitPoints >= full)
            m_damageEffect->Deactivate();
        else
            m_damageEffect->SetVariation(m_healthState == Intact ? 1.0f - m_hitPoints / full : 1.0f);
    }
}

// ---------------------------------------------------------------------------------------
// Breaking

void PlaceableObject::Break(int32_t mode)
{
    // The centre and the name to create are taken first, because the steps below can switch the
    // drawn set, leave the grid and change the state they are read from.
    const Vector3 centre = GetSpriteCentre();
    const std::wstring toCreate = m_healthState != Intact ? m_onDestroyCreateObj : m_onBrokenCreateObj;
    bool changed = false;
    bool skipLoot = false;
    const bool keptByProtectedGrid = m_grid && m_grid->IsProtected() && !m_ownedByPlayer && m_isRepairable;
    // Ordinary damage leaves a wreck of anything repairable. Dismantling and displacement do so
    // only on a protected grid, for a repairable object the player does not own. BreakRemove takes
    // the object away in every case.
    if (mode != BreakRemove && (keptByProtectedGrid || (mode == BreakDamage && m_isRepairable)))
    {
        // The wreck stays on its grid, to be repaired.
        const int32_t state = mode != BreakDamage ? Destroyed : (m_healthState == Intact ? Broken : Destroyed);
        // Damage goes one state down, from intact to broken and then to destroyed, while the other
        // modes go straight to destroyed. An object already destroyed stays as it is, so no
        // follow-up object is created.
        if (state != m_healthState)
        {
            SetHealthState(state);
            changed = true;
        }
        // A player's own wreck gives no loot while it stays on the grid; since the loot flag is
        // not set here, a later removal can still drop it.
        skipLoot = m_ownedByPlayer;
    }
    else
    {
        if (m_grid)
            RemoveFromGrid();
        changed = true;
        SetHealthState(Destroyed);
        // Deleted at the end of the world's update: callers may still touch the object
        // this frame.
        GameWorld* world = GetWorld();
        // An object already marked destroyed is not handed to the world a second time.
        if (world && !IsDestroyed())
            world->DestroyObject(this);
    }
    // Loot drops once in the object's life, so breaking, repairing and breaking again yields
    // nothing more. For an object the player does not own, the first break is enough, even if it
    // only becomes broken.
    if (!skipLoot && !m_lootSpawned)
    {
        m_lootSpawned = true;
        SpawnLoot(GetNameString().c_str(), centre + Vector3(0.0f, 2.0f, 0.0f));
    }
    // Only damage that changed something creates the follow-up object. CreateObjectAt adds the
    // explode offset to these 2 units, so an offset of (0, 1, 0) puts it 3 above the centre.
    if (mode == BreakDamage && changed)
        CreateObjectAt(toCreate, centre + Vector3(0.0f, 2.0f, 0.0f));
    // Called even when the state did not change, so an override must not take the call as proof of
    // a change.
    OnBroken(mode);
}
