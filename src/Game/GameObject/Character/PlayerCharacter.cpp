/*
 * Extends Character with the player's own belongings, death handling, area edges and saved data. A
 * fatal hit is announced in ApplyDamage, Update asks for the game over once the state is Dead, and
 * Revive undoes the death. Outside the area, OnOutsideCurrentArea chooses between a teleport, an
 * edge transition and dying. For saving, RegisterProperties fixes the order of the properties, and
 * SerializeProperty and ReadPlayerProperty must agree value by value, since the reader finds each
 * value only by its place in the stream.
 */
#include "Game/GameObject/Character/PlayerCharacter.h"

#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/Sound.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/World/AreaTransitionRequest.h"
#include "Game/World/GameWorld.h"
#include "Game/World/GameplayQueries.h"
#include "Game/World/PlayControl.h"
#include "Game/World/WorldMap.h"

#include <cmath>

PlayerCharacter::PlayerCharacter(ScriptTableAccessor& table) : Character(table)
{
    InitPlayer();
    m_gasMaskBreathingSound = ENGINE_NEW Sound(AUDIO_EVENT_SOUND_CHARACTER_MALE_BREATHING_WITH_GAS_MASK);
}

PlayerCharacter::PlayerCharacter(const wchar_t* name) : Character(name)
{
    InitPlayer();
    m_gasMaskBreathingSound = ENGINE_NEW Sound(AUDIO_EVENT_SOUND_CHARACTER_MALE_BREATHING_WITH_GAS_MASK);
}

// The stash's items are copied, but the recipe book is not: InitPlayer makes a new one, so recipe
// sets unlocked in the other player are locked here as the recipe file has them.
PlayerCharacter::PlayerCharacter(const PlayerCharacter& other)
    : Character(other), WorldPlayer(other), m_cursorOverride(other.m_cursorOverride), m_stash(other.m_stash.GetItems()),
      m_achievementArea(other.m_achievementArea)
{
    for (int32_t i = 0; i < AchievementFlagCount; ++i)
        m_achievementFlags[i] = other.m_achievementFlags[i];
    InitPlayer();
    // Cloned and not shared, because each player deletes its own sound in the destructor.
    if (other.m_gasMaskBreathingSound)
        m_gasMaskBreathingSound = other.m_gasMaskBreathingSound->Clone();
}

PlayerCharacter::~PlayerCharacter()
{
    delete m_recipeBook;
    m_recipeBook = nullptr;
    delete m_gasMaskBreathingSound;
    m_gasMaskBreathingSound = nullptr;
}

// Called once by each constructor. A second call on the same object would lose the recipe book
// made by the first, as nothing is deleted here.
void PlayerCharacter::InitPlayer()
{
    m_revealer.IgnoreAllButShipsAndWorld();
    // Every player starts with the locks of the recipe file.
    m_recipeBook = ENGINE_NEW RecipeBook();
}

GameObject* PlayerCharacter::Clone() const
{
    return ENGINE_NEW PlayerCharacter(*this);
}

void PlayerCharacter::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    // The base step comes first, so that the free flying state is entered by a character that
    // already has its id, world and position.
    Character::Initialize(id, world, position, rotation);
    SetSerializeId(L"PlayerCharacter");
    EnterFreeFlyingState();
}

void PlayerCharacter::Update(float dt)
{
    Character::Update(dt);
    GameWorld* world = GetWorld();
    if (!world || world->IsPaused())
        return;
    // Asked again on every unpaused update for as long as the state stays Dead.
    if (GetMovementState() == CharacterState_Dead)
        PlayControl::RequestGameOver();
    m_revealer.Update(this, world);
}

// ---------------------------------------------------------------------------------------
// Damage, death and revival

void PlayerCharacter::ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
{
    // Hits on a dying body change nothing, and its death is recorded once: by the hit that
    // brought it.
    const bool wasAlive = !IsDyingOrDead();
    // The state before the hit has to be read above, since this call may itself start the dying.
    Character::ApplyDamage(damage, hit);
    // Three things must hold for the death to be announced: the player was alive before the hit,
    // has no health left, and has entered the Dying state.
    if (!wasAlive || GetHealth() > 0.0f || Character::GetMovementState() != CharacterState_Dying)
        return;
    GameWorld* world = GetWorld();
    // Kept in a local because the event's detail only points at its characters; the string has to
    // live until RaiseInGame returns.
    const std::wstring deathType = NarrowToWide(AttackTypeToName(damage.attackType));
    GameplayEvent death(GameplayEventType::PlayerKilled, this);
    death.world = world;
    // A killer that is gone, or about to be, is not named.
    death.other = (world && hit.attackerId >= 0) ? world->FindObjectById(hit.attackerId) : nullptr;
    death.detail = deathType.c_str();
    GameplayEventChannel::RaiseInGame(death);
}

// The vertical part counts only when positive. With 10 and 4 the result is 14 times
// ImpactDamageShare; with 10 and -4 it is 10 times the share, so a negative part never lowers the
// damage.
float PlayerCharacter::CombineCrushDamage(float horizontal, float vertical)
{
    if (vertical > 0.0f)
        return (horizontal + vertical) * ImpactDamageShare;
    return horizontal * ImpactDamageShare;
}

void PlayerCharacter::Revive()
{
    // For a living player nothing happens; otherwise the call would throw it into the jumping
    // state in the middle of play.
    if (!IsDyingOrDead() && !IsDead())
        return;
    Creature::Revive();
    EnterJumpingState();
    // Dying put the body into the corpses' category; only leaving Dead gives it back.
    if (PhysicsController* controller = PhysicalObject::GetController())
        controller->SetCollisionCategory(GetCollisionCategory());
}

// ---------------------------------------------------------------------------------------
// Leaving the area

void PlayerCharacter::OnOutsideCurrentArea()
{
    std::wstring landmark;
    bool allowFalling = false;
    // Without a narrative section (a world without quests) the edges lead on.
    if (!GameplayQueries::Get().GetAreaEdgeRule(landmark, allowFalling))
    {
        StartEdgeTransition();
        return;
    }
    // A landmark takes precedence over allowFalling. The last case leaves out a player already
    // dying or dead, so that Die is not called again while the body is still outside.
    if (!landmark.empty())
        TeleportToLandmark(landmark);
    else if (allowFalling)
        StartEdgeTransition();
    else if (!IsDyingOrDead())
        Die();
}

// StartEdgeTransition measures the player's position against this same box to find the side it
// left by.
AABB PlayerCharacter::GetAreaBoundsToStayIn(const WorldArea& area) const
{
    return area.GetOwnBoundsWithBorder();
}

void PlayerCharacter::TeleportToLandmark(const std::wstring& landmark)
{
    GameWorld* world = GetWorld();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    // A missing world or map gives the same result as an unknown landmark, and all of them end in
    // the player's death below.
    const AreaCoords coords = map ? map->GetLandmarkCoords(landmark) : InvalidAreaCoords;
    if (coords == InvalidAreaCoords)
    {
        LogError(L"Could not find location for landmark: '%s'", landmark);
        Die();
        return;
    }
    // The world cannot be null here: valid coordinates come only from a map, and the map only from
    // a world.
    world->StartAreaTransition(this, AreaTransition_Teleport, false, coords.x, coords.y);
}

void PlayerCharacter::StartEdgeTransition()
{
    GameWorld* world = GetWorld();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    if (!area)
        return;
    const AABB box = GetAreaBoundsToStayIn(*area);
    const Vector3 p = GetPosition();
    int32_t direction = 0;
    Vector3 push;
    // The sides are tested in a fixed order, left and right before up and down, and a position
    // exactly on a limit counts as outside. For a box from (0, 0) to (100, 50), a player at (-2,
    // 60) leaves to the left, not upwards. Each push points back into the area.
    if (box.min.x >= p.x)
    {
        direction = AreaTransition_Left;
        push = Vector3(1.0f, 0.0f, 0.0f);
    }
    else if (box.max.x <= p.x)
    {
        direction = AreaTransition_Right;
        push = Vector3(-1.0f, 0.0f, 0.0f);
    }
    else if (box.max.y <= p.y)
    {
        direction = AreaTransition_Up;
        push = Vector3(0.0f, -1.0f, 0.0f);
    }
    else if (box.min.y >= p.y)
    {
        direction = AreaTransition_Down;
        push = Vector3(0.0f, 1.0f, 0.0f);
    }
    else
    {
        // The position lies strictly inside the box, so there is no side to leave by.
        LogError(L"Invalid transition attempt.");
        return;
    }

    WorldMap* map = world->GetWorldMap();
    if (map)
    {
        const AreaCoords target = map->ResolveTransition(map->GetCurrentCoords(), direction, AreaCoords(0, 0));
        // A target outside the grid means that nothing lies on that side, and control falls
        // through to the push.
        if (map->IsInGrid(target))
        {
            // The side is told by the direction alone; the two zeros stand where
            // TeleportToLandmark passes its target.
            world->StartAreaTransition(this, direction, true, 0, 0);
            return;
        }
    }
    // No area on that side: pushed back in, with the airship the player steers.
    PhysicalObject* pushed = GetControlledAirship();
    // While steering a ship the force goes to the ship's body, not to the player's.
    if (!pushed)
        pushed = this;
    if (PhysicsController* controller = pushed->GetController())
        controller->ApplyForce(push * EdgePushForce, controller->GetPosition());
}

// ---------------------------------------------------------------------------------------
// Gas, pickups

void PlayerCharacter::ApplyGasExposure(float dt, bool hasAir)
{
    Character::ApplyGasExposure(dt, hasAir);
    if (!m_gasMaskBreathingSound)
        return;
    // The sound reports its own failures and then stays as it was.
    if (hasAir)
    {
        // Exposure can be applied again and again, so the sound is started only when it is not
        // already playing; otherwise it would keep beginning anew.
        if (m_gasMaskBreathingSound->GetPlaybackState() != AUDIO_PLAYBACK_PLAYING)
            m_gasMaskBreathingSound->Start();
    }
    else
    {
        m_gasMaskBreathingSound->Stop(false);
    }
}

void PlayerCharacter::OnContactBegin(const ContactReport& report)
{
    Character::OnContactBegin(report);
    // The cast gives null when the other body has no owner as well as when its owner is not a
    // pickup, so one test covers both.
    if (PickupObject* pickup = dynamic_cast<PickupObject*>(SerializeObject::OwnerOf(report.otherController)))
        PickupObject::TryPickUp(pickup, this, false);
}

// ---------------------------------------------------------------------------------------
// Queries

bool PlayerCharacter::GetAchievementFlag(int32_t index) const
{
    // An index out of range reads as false here, and SetAchievementFlag ignores it, so neither
    // touches memory beyond the array.
    if (index < 0 || index >= AchievementFlagCount)
        return false;
    return m_achievementFlags[index];
}

void PlayerCharacter::SetAchievementFlag(int32_t index, bool value)
{
    if (index >= 0 && index < AchievementFlagCount)
        m_achievementFlags[index] = value;
}

Vector4 PlayerCharacter::GetModelTint() const
{
    // The hair colour stands for the whole tint, and it is what the Customization property saves.
    // White is the answer for a player without a model.
    if (CharacterModel* model = GetModel())
        return model->GetHairColour();
    return Vector4(1.0f, 1.0f, 1.0f, 1.0f);
}

bool PlayerCharacter::IsHoldingRepairTool() const
{
    // The cast is there only to reach the inventory from a const method; the items are looked at
    // and not changed.
    Inventory* inventory = const_cast<PlayerCharacter*>(this)->GetInventory();
    if (!inventory)
        return false;
    const InventoryItem* primary = inventory->GetPrimaryItem();
    const InventoryItem* secondary = inventory->GetSecondaryItem();
    // A repair item in either slot is enough, and each slot may be empty.
    return (primary && primary->IsRepairItem()) || (secondary && secondary->IsRepairItem());
}

BlockGridObject* PlayerCharacter::GetControlledShip() const
{
    return GetControlledAirship();
}

bool PlayerCharacter::IsStandingOn(GameObjectId id) const
{
    // The ground object is remembered long after the feet leave it, and a character who has
    // just stepped off an edge still counts as grounded for a moment: neither makes the
    // player stand on it. Who walked off a ship's bow and over the island's edge in one go
    // would otherwise cross the edge as the ship's passenger, and arrive wherever the ship
    // does instead of on the ground beyond.
    if (!IsGrounded() || GetGroundObjectId() != id)
        return false;
    // The remembered id only narrows the question; a ground contact held now with the same object
    // settles it. With no contacts left the answer is false even while IsGrounded still says true.
    for (const TrackedContact& contact : GetGroundContacts().GetContacts())
        if (contact.other.id == id)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Saving

void PlayerCharacter::RegisterProperties()
{
    // These four stand ahead of the base class's properties, and their order is part of the saved
    // layout.
    AddProperty(SerialProperty::Customization);
    AddProperty(SerialProperty::PlayerRecipeBook);
    AddProperty(SerialProperty::PlayerStash);
    AddProperty(SerialProperty::Achievements);
    Character::RegisterProperties();
    // Last, so that the records written before it stay as they were.
    AddProperty(SerialProperty::PlayerName);
}

void PlayerCharacter::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::Customization:
    {
        const Vector4 tint = GetModelTint();
        archive.WriteFloat(tint.x);
        archive.WriteFloat(tint.y);
        archive.WriteFloat(tint.z);
        archive.WriteFloat(tint.w);
        return;
    }
    case SerialProperty::PlayerRecipeBook:
        if (!m_recipeBook)
        {
            // A zero count is still written without a book, because the reader expects a count at
            // this place.
            archive.WriteUInt32(0);
            return;
        }
        // The count has to match the names written by the loop, as the reader takes exactly that
        // many strings. With three sets of which one is locked, it is 2 followed by two names.
        archive.WriteUInt32(static_cast<uint32_t>(m_recipeBook->CountUnlockedRecipeSets()));
        for (const RecipeSet* set : m_recipeBook->GetRecipeSets())
            if (!set->locked)
                archive.WriteWString(set->baseName);
        return;
    case SerialProperty::PlayerStash:
        m_stash.Save(archive);
        return;
    case SerialProperty::Achievements:
        // Each flag takes 16 bits and is followed by the area's x and y as 32-bit values. A change
        // of AchievementFlagCount shifts everything behind the flags, for the writer and the
        // reader alike.
        for (int32_t i = 0; i < AchievementFlagCount; ++i)
            archive.WriteInt16(m_achievementFlags[i] ? 1 : 0);
        archive.WriteInt32(m_achievementArea.x);
        archive.WriteInt32(m_achievementArea.y);
        return;
    case SerialProperty::PlayerName:
        archive.WriteWString(GetCreatureName());
        return;
    default:
        Character::SerializeProperty(saveKind, archive, property);
        return;
    }
}

void PlayerCharacter::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::Customization:
    case SerialProperty::PlayerRecipeBook:
    case SerialProperty::PlayerStash:
    case SerialProperty::Achievements:
    case SerialProperty::PlayerName:
        // True means that the property was dealt with, even if its content was rejected and logged
        // there. False comes back only with a failed archive status, which is reported once below
        // for all five properties.
        if (ReadPlayerProperty(archive, property))
            return;
        break;
    default:
        Character::UnserializeProperty(archive, property);
        return;
    }
    if (archive.GetStatus() == ArchiveOk)
        return;
    LogError(L"The saved character %s ends inside its %s property", GetNameString(), GetSerialPropertyName(property));
}

bool PlayerCharacter::ReadPlayerProperty(InputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::Customization:
    {
        float tint[4];
        // All four values are read before anything is judged, so a record that ends among them
        // leaves the model's tint alone.
        for (float& value : tint)
            value = archive.ReadFloat();
        if (archive.GetStatus() != ArchiveOk)
            return false;
        for (const float value : tint)
        {
            if (!std::isfinite(value))
            {
                LogError(L"Invalid saved tint of player %s: a value is not a number", GetNameString());
                // True, because all four floats have been consumed and the next property starts
                // where it should; only the tint is dropped.
                return true;
            }
        }
        SetModelTint(tint[0], tint[1], tint[2], tint[3]);
        return true;
    }
    case SerialProperty::PlayerRecipeBook:
    {
        const uint32_t count = archive.ReadUInt32();
        // The status is tested on each round, so a damaged count far larger than the data ends at
        // the first failed read. Sets unlocked before that point stay unlocked.
        for (uint32_t i = 0; i < count && archive.GetStatus() == ArchiveOk; ++i)
        {
            std::wstring name;
            archive.ReadWString(name);
            if (archive.GetStatus() != ArchiveOk)
                break;
            RecipeSet* set = m_recipeBook ? m_recipeBook->FindRecipeSet(name) : nullptr;
            if (!set)
            {
                LogError(L"Error finding recipe set: '%s'", name);
                // The name has already been read in full, so skipping an unknown set keeps the
                // following names in step.
                continue;
            }
            // Loading only ever unlocks: a set that the record does not name keeps the lock state
            // it has.
            set->locked = false;
        }
        return archive.GetStatus() == ArchiveOk;
    }
    case SerialProperty::PlayerStash:
        if (m_stash.Load(archive))
            return true;
        // A stash that is not whole refuses the record: the items after it cannot be found.
        // Read in step, the record is refused at once, as damaged, not cut short.
        if (archive.GetStatus() != ArchiveOk)
            return false;
        RefuseRecord();
        SkipRestOfArchive(archive);
        // Counts as dealt with, which keeps the caller from also logging the record as cut short.
        return true;
    case SerialProperty::Achievements:
    {
        // Read into locals first, so that flags and area are taken over together or, when the
        // record ends early, not at all.
        int16_t flags[AchievementFlagCount];
        for (int16_t& flag : flags)
            flag = archive.ReadInt16();
        IntVector2 area;
        area.x = archive.ReadInt32();
        area.y = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk)
            return false;
        // The writer stores 1 or 0, but any value other than 0 is read as set.
        for (int32_t i = 0; i < AchievementFlagCount; ++i)
            m_achievementFlags[i] = flags[i] != 0;
        m_achievementArea = area;
        return true;
    }
    case SerialProperty::PlayerName:
    {
        std::wstring name;
        archive.ReadWString(name);
        if (archive.GetStatus() != ArchiveOk)
            return false;
        // No writer makes a longer name: the record is refused whole.
        if (name.size() > MaxSavedNameLength)
        {
            LogError(L"The saved name of player %s has %d characters, more than %d", GetNameString(),
                     static_cast<int32_t>(name.size()), static_cast<int32_t>(MaxSavedNameLength));
            RefuseRecord();
            return true;
        }
        // An empty name keeps the object file's.
        if (!name.empty())
            SetCreatureName(name);
        return true;
    }
    default:
        // UnserializeProperty passes on only the five properties handled above; anything else
        // would read nothing and raise no error.
        return true;
    }
}
