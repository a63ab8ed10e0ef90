#pragma once
// A creature that walks, climbs and uses items: the player, crew, shopkeepers, trainers
// and other non-player characters.
//
// A character never reads input: its controller fills a command record each frame. The
// character owns its controller, and a copy of the character gets a clone of it.

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Character/CharacterStats.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/World/GameObjectId.h"

#include <string>

class Airship;
class CharacterController;
class CharacterModel;
class Inventory;

class Character : public Creature
{
public:
    // Characters' floor contacts put their feet exactly on the floor (the step snap).
    explicit Character(ScriptTableAccessor& table) : Creature(table) { SetStepSnap(true); }
    explicit Character(const wchar_t* name) : Creature(name) { SetStepSnap(true); }
    // The copy gets a clone of the controller, belonging to the copy.
    Character(const Character& other);
    ~Character() override;

    // Not aggressive until the character controllers answer for their AIs.
    bool IsAggressive() const override { return false; }
    bool IsCharacter() const override { return true; }

    // Takes ownership (deleting the previous controller) and points it back at this
    // character; null leaves the character without one.
    void SetController(CharacterController* controller);
    CharacterController* GetController() const { return m_controller; }

    // The world point the controller aims at; zero without a controller.
    Vector3 GetAimTarget() const;
    // The cursor the character asks for while it points at something (1 to 3); 0, the
    // aiming cursors, for every character but the player.
    virtual int32_t GetCursorMode() const { return 0; }

    // Ground: whether the character stands on something, and the object it last stood on
    // (kept by its ground probe; InvalidGameObjectId before it first lands).
    bool IsGrounded() const override { return m_grounded; }
    void SetGrounded(bool grounded) { m_grounded = grounded; }
    GameObjectId GetGroundObjectId() const { return m_groundObjectId; }
    void SetGroundObjectId(GameObjectId id) { m_groundObjectId = id; }
    // The airship whose controls the character holds; null when none.
    Airship* GetControlledAirship() const { return m_controlledAirship; }
    void SetControlledAirship(Airship* airship) { m_controlledAirship = airship; }

    // The ship the character rides, by id; InvalidGameObjectId for none.
    GameObjectId GetRidingShipId() const { return m_ridingShipId; }
    void SetRidingShipId(GameObjectId id) { m_ridingShipId = id; }

    // What the character carries, made on first use and owned by the character; null only
    // when memory runs out. A copy starts with an empty one.
    Inventory* GetInventory();
    // The carried weight above which walking over an item pickup takes nothing.
    static constexpr float DefaultMaxCarriedWeight = 100.0f;
    float GetMaxCarriedWeight() const { return m_maxCarriedWeight; }
    void SetMaxCarriedWeight(float weight) { m_maxCarriedWeight = weight; }
    // The visible body, owned; null for a character drawn without one.
    CharacterModel* GetModel() const { return m_model; }
    // Takes ownership, deleting the previous model.
    void SetModel(CharacterModel* model);
    // The animation set of what the character holds (WeaponType): set by equipping, 0 on
    // unequipping.
    int32_t GetWeaponType() const { return m_weaponType; }
    void SetWeaponType(int32_t type) { m_weaponType = type; }
    // Applies the clothing of the inventory to the model, then recalculates the stats.
    virtual void RefreshClothing();
    // Clears the model's held-item animation and its name.
    void ClearHeldItemAnimation();
    // The world position of the model segment named by "centerSegmentName"; the body's
    // position without a model.
    Vector3 GetCenterSegmentPosition() const;
    // The stats the character starts from, before clothing, perks and effects.
    const CharacterStats& GetBaseStats() const { return m_baseStats; }
    void SetBaseStats(const CharacterStats& stats) { m_baseStats = stats; }
    // The carried weight at which the character becomes encumbered; 0 (never) until the
    // character's traits are counted.
    float GetPackCapacity() const { return m_packCapacity; }
    void SetPackCapacity(float capacity) { m_packCapacity = capacity; }
    // The name of the crafting tool the character uses (set when its use starts).
    const std::wstring& GetCraftingStationName() const { return m_craftingStationName; }
    void SetCraftingStationName(const std::wstring& name) { m_craftingStationName = name; }

private:
    Character& operator=(const Character&) = delete;

    CharacterController* m_controller = nullptr;
    bool m_grounded = false;
    GameObjectId m_groundObjectId = InvalidGameObjectId;
    Airship* m_controlledAirship = nullptr;
    GameObjectId m_ridingShipId = InvalidGameObjectId;
    Inventory* m_inventory = nullptr;
    float m_maxCarriedWeight = DefaultMaxCarriedWeight;
    std::wstring m_craftingStationName;
    CharacterModel* m_model = nullptr;
    int32_t m_weaponType = 0;
    std::wstring m_centerSegmentName;
    CharacterStats m_baseStats;
    float m_packCapacity = 0.0f;
};
