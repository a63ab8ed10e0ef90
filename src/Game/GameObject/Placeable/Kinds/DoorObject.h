#pragma once
// A door standing on a block grid: its door cells are solid while it is closed and
// passable (furniture) while it is open. A character opens and closes it by using it,
// unless it is locked or worked by a switch (DoorSwitch); creatures toggle it directly.
// Animation 1 of its first sprite shows it closed, animation 2 open.
//
// Saved: the current and initial states and the switch flag (DoorProps); the lock and the
// sounds come from the object file again.

#include "Game/Audio/AudioGUID.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

class DoorObject : public PlaceableObject
{
public:
    enum DoorState : int32_t
    {
        Closed = 1,
        Open = 2,
    };

    // Reads "controlledBySwitch", "locked", "initialState" ("Open" or "Closed"),
    // "openSound" and "closeSound" after the placeable's keys.
    explicit DoorObject(ScriptTableAccessor& table);
    DoorObject(const DoorObject& other);
    ~DoorObject() override {}

    GameObject* Clone() const override;
    // Applies the saved health state again, then shows the loaded state and sets the
    // cells to match it, without a sound.
    void PostLoad() override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void RegisterProperties() override;
    // The placement, then the initial state (an open door plays its sound at once).
    void PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                     bool allowResize) override;
    // Intact doors only: a locked or switch-worked door says so (to the player, or when no one
    // is named); any other toggles.
    void StartInteraction(GameObject* interactor) override;

    // Shows the state's animation, and when the state changes plays its sound, sets the
    // door cells and keeps it. A value other than Closed or Open is logged and leaves the
    // cells passable.
    void SetDoorState(int32_t state);
    // Open when closed, closed in every other case.
    void Toggle();

    int32_t GetCurrentState() const { return m_currentState; }
    int32_t GetInitialState() const { return m_initialState; }
    bool IsControlledBySwitch() const { return m_controlledBySwitch; }
    bool IsLocked() const { return m_locked; }
    const AudioGUID& GetOpenSound() const { return m_openSound; }
    const AudioGUID& GetCloseSound() const { return m_closeSound; }

    // Seconds the "locked" message stays up.
    static constexpr float LockedMessageSeconds = 4.0f;

private:
    DoorObject& operator=(const DoorObject&) = delete;

    int32_t m_currentState = Closed;
    int32_t m_initialState = Closed;
    bool m_controlledBySwitch = false;
    bool m_locked = false;
    AudioGUID m_openSound;
    AudioGUID m_closeSound;
};
