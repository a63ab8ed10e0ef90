#pragma once
// The character the player controls. The world keeps the live ones in its player list;
// the first is the player. Its object file names "objectType" "PlayerCharacter"; it reads
// no keys beyond the character's.
//
// On top of the character it carries the player's belongings and progress, saved with
// the world: the recipe book (which recipe sets are unlocked), the stash, four achievement
// flags with a world-map area (the third flag is the airborne flag of the area transition
// achievements) and the model's tint. Every frame it uncovers the hidden island cells
// around it; dead, it asks for the game-over screen. It collects pickups by touch,
// breathes through its mask while its air lasts in gas, and decides what happens when it
// leaves the current area: the neighbouring area, a landmark, or death.
//
// The saved record, before the character's (CharacterSerialization.cpp):
//   16 Customization     four float32: the model tint's red, green, blue and alpha
//   17 PlayerRecipeBook  uint32 n, then the names of the n unlocked recipe sets (wide)
//   18 PlayerStash       the stash's chunk (Stash::Save)
//   15 Achievements      four int16 flags (1 or 0), then the area as two int32
// and after the character's, last:
//   56 PlayerName        the name the player chose (wide); a save without it keeps the
//                        object file's name, a name longer than MaxSavedNameLength
//                        refuses the record

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector4.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/OcclusionRevealer.h"
#include "Game/Store/Stash.h"
#include "Game/World/WorldPlayer.h"

#include <cstdint>

class RecipeBook;

class PlayerCharacter : public Character, public WorldPlayer
{
public:
    // The achievement flag the area transitions use to notice long flights.
    static constexpr int32_t AirborneAchievementFlag = 2;
    static constexpr int32_t AchievementFlagCount = 4;
    // The longest name a saved player may carry; the name field takes far fewer.
    static constexpr size_t MaxSavedNameLength = 64;
    // The impact (crush) damage the player takes, as a share of what a creature takes.
    static constexpr float ImpactDamageShare = 0.25f;
    // The push that keeps the player (or the airship it steers) inside an area without a
    // neighbour on that side.
    static constexpr float EdgePushForce = 100000.0f;

    // The character's construction, then a new recipe book and the breathing sound.
    explicit PlayerCharacter(ScriptTableAccessor& table);
    // A player built in code (tests): the fixed starting kit, no model, no controller.
    explicit PlayerCharacter(const wchar_t* name);
    // The character's copy; the cursor, the achievement flags and area, and the stash
    // (every item cloned) come along. The copy gets a fresh recipe book: the source's
    // unlocks stay behind.
    PlayerCharacter(const PlayerCharacter& other);
    // Deletes the recipe book and the breathing sound; the stash frees its items.
    ~PlayerCharacter() override;

    // The player character behind a player of the world; null for null and for a player
    // of another kind.
    static PlayerCharacter* From(WorldPlayer* player) { return dynamic_cast<PlayerCharacter*>(player); }
    static const PlayerCharacter* From(const WorldPlayer* player)
    {
        return dynamic_cast<const PlayerCharacter*>(player);
    }

    GameObject* Clone() const override;
    // The character's initialisation; the serialize id becomes "PlayerCharacter" and the
    // player starts FreeFlying (a script drops it into the air).
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // The character's update, then (unless the world is paused) the game-over request
    // while dead and the uncovering of the hidden island cells the player can see.
    void Update(float dt) override;

    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void RegisterProperties() override;

    // The character's damage; the death a hit brings is recorded in the gameplay statistics
    // (once: hits on the dying body record nothing).
    using Character::ApplyDamage;
    void ApplyDamage(const DamageDesc& damage, const HitInfo& hit) override;
    // The narrative section decides: its landmark, the edge transition, or death. Without
    // a section, the edge transition.
    void OnOutsideCurrentArea() override;
    // The player leaves by the area's own edges. What an arrival left hanging outside them
    // (a parked ship that came along with its owner) widens the area for itself, not for
    // the player: walking off the ground towards it, the player would otherwise fall out of
    // the bottom before reaching the widened edge.
    AABB GetAreaBoundsToStayIn(const WorldArea& area) const override;
    // The player takes a quarter: (horizontal + vertical) x 0.25 when vertical > 0, else
    // horizontal x 0.25.
    float CombineCrushDamage(float horizontal, float vertical) override;
    // The character's gas handling, then the mask's breathing while the air lasts.
    void ApplyGasExposure(float dt, bool hasAir) override;
    // The character's contacts; a pickup touched is collected.
    void OnContactBegin(const ContactReport& report) override;
    void SetCursorOverride(int32_t cursor) override { m_cursorOverride = cursor; }
    int32_t GetCursorOverride() const override { return m_cursorOverride; }
    void SetPlacementBlocked(bool blocked) override { m_placementBlocked = blocked; }
    bool IsPlacementBlocked() const override { return m_placementBlocked; }
    void ClearAirborneFlag() override { m_achievementFlags[AirborneAchievementFlag] = false; }

    // Leaving game over: a dying or dead player gets its full health back, lives again as
    // a creature and is put into its jumping state. Nothing for a living player.
    void Revive();

    // Over the left, right, top or bottom edge of the current area: the transition to the
    // neighbour on that side, or a push back when the map has none there.
    void StartEdgeTransition();
    // To the landmark's area; a landmark without a location is logged and kills.
    void TeleportToLandmark(const std::wstring& landmark);

    RecipeBook* GetRecipeBook() const { return m_recipeBook; }
    Stash& GetStash() { return m_stash; }
    const Stash& GetStash() const { return m_stash; }
    Sound* GetBreathingSound() const { return m_gasMaskBreathingSound; }
    bool GetAchievementFlag(int32_t index) const;
    void SetAchievementFlag(int32_t index, bool value);
    // The model's tint, as saved (white without a model).
    Vector4 GetModelTint() const;

    OcclusionRevealer& GetRevealer() { return m_revealer; }

    // The world's view of the player.
    GameObject* GetPlayerObject() override { return this; }
    const GameObject* GetPlayerObject() const override { return this; }
    // Looks at the two hands of the inventory.
    bool IsHoldingRepairTool() const override;
    BlockGridObject* GetControlledShip() const override;
    // The object under the feet, while the feet touch it.
    bool IsStandingOn(GameObjectId id) const override;
    GameObjectId GetRiddenShipId() const override { return GetRidingShipId(); }
    Vector3 GetCentrePosition() const override { return GetCenterSegmentPosition(); }

    // How the player moves (1: in the air, which the transition achievements look for).
    int32_t GetMovementState() const override { return Character::GetMovementState(); }
    // The airborne flag and the area the transition achievements remember.
    bool IsTrackingAchievement() const override { return m_achievementFlags[AirborneAchievementFlag]; }
    void SetTrackingAchievement(bool tracking) override { m_achievementFlags[AirborneAchievementFlag] = tracking; }
    const IntVector2& GetRememberedAreaCoords() const override { return m_achievementArea; }
    void SetRememberedAreaCoords(const IntVector2& coords) override { m_achievementArea = coords; }

private:
    PlayerCharacter& operator=(const PlayerCharacter&) = delete;

    void InitPlayer();
    // Reads a property's data; false when the archive ended inside it.
    bool ReadPlayerProperty(InputArchive& archive, SerialProperty property);

    RecipeBook* m_recipeBook = nullptr;
    int32_t m_cursorOverride = 0;
    bool m_placementBlocked = false;
    // Only ship and world fixtures block its sight.
    OcclusionRevealer m_revealer;
    Sound* m_gasMaskBreathingSound = nullptr;
    Stash m_stash;
    bool m_achievementFlags[AchievementFlagCount] = {false, false, false, false};
    IntVector2 m_achievementArea = IntVector2(0, 0);
};
