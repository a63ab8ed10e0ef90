/*
 * Drills the block or damages the object the wielder aims at, and keeps the targeted cell marked
 * between strikes. Each update lets the recoil decay, asks StrikeTimer whether a strike falls due,
 * and hands that answer to one of three targeting methods chosen by the controller's aiming mode.
 * These cast a ray from the aim point and end in DrillCell for blocks or DamageObject for other
 * things. They run without a strike too, because DrillCell also moves the mark. The mark lives in
 * the grid, so the item remembers its world and cells and must take it off before forgetting them.
 */
#include "Game/Items/Weapons/JackHammerItem.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Weapons/RangedWeaponItem.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

namespace
{
// The aim recoil never turns the aim further than this either way (45 degrees).
const float MaxAimRecoil = 0.7853982f;
// The raster cells a drill's ray stops at: solid (0x01) and see-through (0x10).
const uint8_t DrillCellMask = 17;
// Where the ray toward a picked block ends, past the aim target.
const Vector3 PickedBlockRayShift(1.5f, -0.5f, 0.0f);

// The unit vector of v; v itself when it is zero.
Vector3 Unit(Vector3 v)
{
    // Depth is dropped first, so the unit length is measured in the plane the ray is cast in.
    v.z = 0.0f;
    v.Normalise();
    return v;
}

// What a drill's ray met: the nearest fixture that is not the wielder's and not a pickup.
struct DrillRay
{
    GameObject* object = nullptr;
    int32_t fixtureId = 0;
    Vector3 point;
    Vector3 normal;
};

DrillRay CastDrillRay(const Character* wielder, uint16_t ignored, const Vector3& from, const Vector3& to)
{
    DrillRay result;
    Box2DManager* physics = Box2DManager::Find();
    // Without physics the result has a null object, which callers treat as a ray that met nothing.
    if (!physics)
        return result;
    ClosestObjectRayCastCallback callback(wielder ? wielder->PhysicalObject::GetController() : nullptr, ignored);
    physics->RayCast(Vector2(from.x, from.y), Vector2(to.x, to.y), &callback, DrillCellMask, false);
    if (!callback.hitFixture)
        return result;
    result.object = PhysicalObject::GetObjectOfFixture(callback.hitFixture);
    // The fixture's number sits in the low 16 bits of its user data and is read as signed, so
    // 0xFFFF becomes -1.
    result.fixtureId = static_cast<int16_t>(callback.hitFixture->GetUserData().pointer & 0xFFFFu);
    result.point = Vector3(callback.hitPoint.x, callback.hitPoint.y, 0.0f);
    result.normal = Vector3(callback.hitNormal.x, callback.hitNormal.y, 0.0f);
    return result;
}
} // namespace

JackHammerSetupInfo::JackHammerSetupInfo() : StrikeWeaponSetupInfo(AUDIO_EVENT_SOUND_WEAPONSANDITEMS_JACKHAMMER)
{
    damage.attackType = AttackType_Mining;
}

void JackHammerSetupInfo::Load(ScriptTableAccessor& table)
{
    LoadTiming(table);
    // The reader is shown the stored value in degrees.
    recoilPerShot = table.GetFloat("recoilPerShotDegs", recoilPerShot * 180.0f / Pi, true) * Pi / 180.0f;
    // The dismantle flag is cleared after this call, so nothing read here can leave it set.
    LoadLooksAndEffect(table, AUDIO_EVENT_SOUND_WEAPONSANDITEMS_JACKHAMMER);
    // A drill breaks what it bores through; it never takes it apart.
    damage.dismantleOnDestroy = false;
}

JackHammerItem::JackHammerItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : WeaponItem(name, setupInfo)
{
    // Looked up once and passed to each ray as the category to ignore, so loose pickups do not
    // shield a target. Copies take the value over without a new lookup.
    if (Box2DManager* physics = Box2DManager::Find())
        m_pickupCategory = physics->GetCollisionFilter("Pickup").categoryBits;
    m_markedCells.min = IntVector2(-1, -1);
    m_markedCells.max = IntVector2(-1, -1);
}

JackHammerItem::JackHammerItem(const JackHammerItem& other)
    : WeaponItem(other), m_setup(other.m_setup), m_pickupCategory(other.m_pickupCategory)
{
    // The mark belongs to the original: a copy that took it over would remove it when the copy is
    // destroyed.
    m_markedCells.min = IntVector2(-1, -1);
    m_markedCells.max = IntVector2(-1, -1);
}

JackHammerItem::~JackHammerItem()
{
    UnmarkCells();
}

void JackHammerItem::LoadSetup(ScriptTableAccessor& table)
{
    WeaponItem::LoadSetup(table);
    ApplyColours();
}

void JackHammerItem::ApplySetupInfo(const JackHammerSetupInfo& setup)
{
    m_setup = setup;
    // Cleared again because the record may have been filled without Load.
    m_setup.damage.dismantleOnDestroy = false;
    SetEquipTraits(m_setup.traits);
    ApplyColours();
}

void JackHammerItem::ApplyColours()
{
    TintSprites(m_setup.primaryColour, m_setup.secondaryColour);
}

void JackHammerItem::UnmarkCells()
{
    // An invalid grid id stands for "no mark", which makes a repeated call harmless, such as
    // Unequip followed by the destructor.
    if (m_markedCells.grid.id == InvalidGameObjectId)
        return;
    BlockGridMarks::SetRequestMarked(m_markedWorld, m_markedCells, false);
    m_markedWorld = nullptr;
    m_markedCells = CellMarkRequest();
    m_markedCells.min = IntVector2(-1, -1);
    m_markedCells.max = IntVector2(-1, -1);
}

void JackHammerItem::Unequip(Character* character)
{
    // Only held items are updated: a mark left now would stay until the drill is held again.
    UnmarkCells();
    // The kick angle is stored on the character and this drill lets it decay only while it
    // updates, so it is reset before the drill is put away.
    if (character)
        character->SetAimKickAngle(0.0f);
    WeaponItem::Unequip(character);
}

void JackHammerItem::Update(float dt)
{
    WeaponItem::Update(dt);
    // Last update's mark comes off unless this update marks the same cell again, in which
    // case it is left alone: the cell's picture does not change, so nothing is redrawn.
    m_markPending = m_markedCells.grid.id != InvalidGameObjectId;
    UpdateTarget(dt);
    // Still pending means nothing confirmed the mark: the ray missed, the target is no block, or
    // UpdateTarget returned early for want of a wielder, a pause or a death.
    if (m_markPending)
        UnmarkCells();
    m_markPending = false;
}

void JackHammerItem::UpdateTarget(float dt)
{
    Character* wielder = GetWielder();
    if (!wielder)
        return;
    const GameWorld* world = wielder->GetWorld();
    if ((world && world->IsPaused()) || wielder->IsDyingOrDead())
        return;

    // The old kick decays before StrikeTimer adds a new one, so a fresh kick starts at full size.
    wielder->SetAimKickAngle(DecayAimRecoil(wielder->GetAimKickAngle(), dt));
    const bool strikeNow = StrikeTimer(dt);
    Vector3 aimTarget = wielder->GetAimTarget();
    aimTarget.z = 0.0f;
    const Vector3 aimPoint = wielder->GetAimPoint();
    const CharacterController* controller = wielder->GetController();
    // A wielder without a controller aims freely; the two picking modes need a target id from the
    // controller.
    const int32_t mode = controller ? controller->GetAimingMode() : AimSolid;
    switch (mode)
    {
    case AimPlaceable:
        HitPickedObject(aimPoint, aimTarget, strikeNow);
        break;
    case AimBackground:
    case AimPlatform:
        HitPickedBlock(aimPoint, aimTarget, strikeNow);
        break;
    case AimSolid:
        HitFreeAim(aimPoint, aimTarget, strikeNow);
        break;
    default:
        LogError(L"Invalid aiming mode: %d", mode);
        break;
    }
}

bool JackHammerItem::StrikeTimer(float dt)
{
    // The update that brings the timer to zero or below does not strike, and the overshoot is not
    // carried over. With 0.1 seconds between attacks and a dt of 0.04 the timer goes 0.06, 0.02,
    // -0.02, and the fourth update after a strike strikes again.
    if (m_attackTimer > 0.0f)
    {
        m_attackTimer -= dt;
        return false;
    }
    if (!IsInUse())
        return false;
    Character* wielder = GetWielder();
    // The interval is spent here, before a target is known, so drilling thin air has the same
    // rhythm, recoil and sound.
    m_attackTimer = m_setup.timeBetweenAttacks;
    if (!wielder->IsDyingOrDead())
        wielder->SetLegAnimationOverride(wielder->GetAimTarget() - wielder->GetAimPoint(),
                                         m_setup.timeBetweenAttacks * 0.5f, false);
    const float kick = wielder->GetRecoilMult() * (RandomCentredFloat() * m_setup.recoilPerShot);
    // The limit applies to the sum, so kicks cannot add up beyond it: 0.7 plus 0.2 is held at
    // about 0.785.
    wielder->SetAimKickAngle(Clamp(wielder->GetAimKickAngle() + kick, -MaxAimRecoil, MaxAimRecoil));
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(wielder->GetPosition(), Vector3(), 1.0f, m_setup.attackSound);
    return true;
}

void JackHammerItem::HitPickedObject(const Vector3& aimPoint, const Vector3& aimTarget, bool strikeNow)
{
    const Character* wielder = GetWielder();
    const CharacterController* controller = wielder->GetController();
    GameWorld* world = wielder->GetWorld();
    GameObject* object = controller && world ? world->FindObjectById(controller->GetTargetObjectId()) : nullptr;
    // An index of -1 means the target is the object itself. Otherwise the id names a grid and the
    // index one of its placeable slots, which may turn out empty.
    if (object && controller->GetTargetPlaceableIndex() != -1)
    {
        BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object);
        object = grid ? grid->GetPlaceableSlots().Get(controller->GetTargetPlaceableIndex()) : object;
    }
    if (!object)
        return;
    const DrillRay ray = CastDrillRay(wielder, m_pickupCategory, aimPoint, aimTarget);
    const Vector3 direction = Unit(aimTarget - aimPoint);
    int32_t fixtureId = 0;
    // Used when the ray meets nothing: the hit is then placed at the aim target, with the drilling
    // direction in place of a surface normal.
    Vector3 hitPosition = aimTarget, hitNormal = direction;
    if (ray.object)
    {
        // Whatever the ray meets first takes the hit instead of the picked object, so things in
        // between give cover.
        object = ray.object;
        fixtureId = ray.fixtureId;
        hitPosition = ray.point;
        hitNormal = ray.normal;
    }
    // Blocks are left alone in this mode, whether the grid was met by the ray or was the target
    // itself.
    if (dynamic_cast<BlockGridObject*>(object))
        return;
    if (strikeNow)
        DamageObject(object, fixtureId, direction, hitPosition, hitNormal);
}

void JackHammerItem::HitPickedBlock(const Vector3& aimPoint, const Vector3& aimTarget, bool strikeNow)
{
    const Character* wielder = GetWielder();
    const CharacterController* controller = wielder->GetController();
    GameWorld* world = wielder->GetWorld();
    BlockGridObject* grid =
        controller && world ? world->GetObjectAs<BlockGridObject>(controller->GetTargetObjectId(), true) : nullptr;
    if (!grid)
        return;
    const IntVector2 cell(controller->GetTargetCellX(), controller->GetTargetCellY());
    // The cell comes from the controller, so it is checked against this grid before any block is
    // read.
    if (!grid->IsValidCellCoords(cell))
        return;
    // The ray runs a little past the target: an aim target of (10, 5) gives an end of (11.5, 4.5).
    const Vector3 end = aimTarget + PickedBlockRayShift;
    const DrillRay ray = CastDrillRay(wielder, m_pickupCategory, aimPoint, end);
    const Vector3 direction = Unit(end - aimPoint);
    if (!ray.object)
    {
        // A clear ray means that nothing covers the picked cell. Having no surface point, the hit
        // uses the aim target and the direction.
        DrillCell(cell, grid, direction, aimTarget, direction, strikeNow);
        return;
    }
    // A grid in the way blocks the drill; the cell that was met is not drilled in its place.
    if (dynamic_cast<BlockGridObject*>(ray.object))
        return;
    if (strikeNow)
        DamageObject(ray.object, ray.fixtureId, direction, ray.point, ray.normal);
}

void JackHammerItem::HitFreeAim(const Vector3& aimPoint, const Vector3& aimTarget, bool strikeNow)
{
    // Shortens the ray to the drill's range but never lengthens it: with a range of 5, a target 12
    // away is cut to 5 and one 3 away stays at 3.
    const Vector3 reach = ClampLength(aimTarget - aimPoint, 0.0f, m_setup.attackRange);
    const DrillRay ray = CastDrillRay(GetWielder(), m_pickupCategory, aimPoint, aimPoint + reach);
    if (!ray.object)
        return;
    if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(ray.object))
    {
        DrillBlockAt(ray.point, ray.normal, grid, strikeNow);
        return;
    }
    if (strikeNow)
        DamageObject(ray.object, ray.fixtureId, Unit(reach), ray.point, ray.normal);
}

void JackHammerItem::DrillBlockAt(const Vector3& point, const Vector3& normal, BlockGridObject* grid, bool strikeNow)
{
    IntVector2 cell;
    // The hit point lies on the edge of a block, where rounding could pick either neighbour. Half
    // a unit against the normal leads inside: a face at x = 10 with normal (-1, 0) is looked up at
    // x = 10.5.
    if (!grid->GetCellCoords(point - normal * 0.5f, cell))
        return;
    DrillCell(cell, grid, point - GetWielder()->GetPosition(), point, normal, strikeNow);
}

void JackHammerItem::DrillCell(const IntVector2& cell, BlockGridObject* grid, const Vector3& impactVelocity,
                               const Vector3& hitPosition, const Vector3& hitNormal, bool strikeNow)
{
    const BlockInstance block = grid->GetBlockInstance(cell);
    if (!block.IsOccupied())
        return;
    Character* wielder = GetWielder();
    // An old mark counts only if the block still shows it, so a block that lost its mark gets a
    // new one. Placeable cells are accepted without that test.
    const bool marked = block.IsPlaceableCell() || block.IsMarked();
    if (m_markPending && m_markedCells.grid.id == grid->GetId() && m_markedCells.min == cell && marked)
        m_markPending = false;
    else
    {
        // Must come before the fields below are overwritten, as UnmarkCells finds the old cell
        // through them.
        if (m_markPending)
            UnmarkCells();
        m_markPending = false;
        m_markedCells.grid = ObjectReference(grid->GetId(), grid);
        m_markedCells.min = cell;
        m_markedCells.max = IntVector2(cell.x + 1, cell.y + 1);
        m_markedWorld = grid->GetWorld();
        BlockGridMarks::SetRequestMarked(m_markedWorld, m_markedCells, true);
    }
    const CharacterController* controller = wielder->GetController();
    // Checked after the marking, so the cell is marked between strikes too, and also when its
    // block does not fit the aiming mode and takes no damage.
    if (!strikeNow || !MatchesAimingMode(block, controller ? controller->GetAimingMode() : AimSolid))
        return;
    // Blocks take both multipliers, so 1.5 for mining and 2 for strength triple the damage;
    // DamageObject applies strength alone.
    const DamageDesc damage = ScaleDamageDesc(
        m_setup.damage, wielder->GetMiningBlockDamageMultiplier() * wielder->GetStrengthDamageMultiplier());
    HitInfo hit;
    hit.impactVelocity = impactVelocity;
    hit.hitPosition = hitPosition;
    hit.hitNormal = hitNormal;
    hit.attackerId = wielder->GetId();
    grid->DamageBlock(cell, damage, hit);
}

void JackHammerItem::DamageObject(GameObject* object, int32_t fixtureId, const Vector3& impactVelocity,
                                  const Vector3& hitPosition, const Vector3& hitNormal)
{
    Character* wielder = GetWielder();
    const DamageDesc damage = ScaleDamageDesc(m_setup.damage, wielder->GetStrengthDamageMultiplier());
    HitInfo hit;
    hit.impactVelocity = impactVelocity;
    hit.hitPosition = hitPosition;
    hit.hitNormal = hitNormal;
    hit.hitFixtureId = fixtureId;
    hit.attackerId = wielder->GetId();
    // The narrower types are tried before PhysicalObject, whose call takes the wielder instead of
    // the hit details, so the fixture and hit point reach only placeables and creatures. An object
    // of none of these types is left unharmed.
    if (PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(object))
        placeable->ApplyDamage(damage, hit);
    else if (Creature* creature = dynamic_cast<Creature*>(object))
        creature->ApplyDamage(damage, hit);
    else if (PhysicalObject* physical = dynamic_cast<PhysicalObject*>(object))
        physical->ApplyDamage(damage, wielder);
}
