#pragma once
// The monument that wakes the meat ring. It glows while the player stands within 15 units
// of its glow point carrying a firestone ingot; used then, it starts the growth of the
// meat ring around that point (the area's block processor), sets off its explosion, runs
// its event script and is dismantled. Used at any other time it answers "Nothing seems to
// happen.". The ingot is not taken.

#include "Game/Events/ScriptedEvent.h"
#include "Game/GameObject/Placeable/Kinds/PlaceableGlow.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

class MeatRingMonument : public PlaceableObject
{
public:
    static constexpr const wchar_t* ExplosionFile = L"../Data/GameEffects/MeatRingStartExplosion.lua";
    static constexpr const char* EventScript = "../Data/EventScripts/Chapter5/ActivateMeatRingMonument.lua";
    static constexpr const wchar_t* IngotName = L"FirestoneIngot";
    // The player must stand at most this far from the glow point, squared.
    static constexpr float ReachSquared = 225.0f;

    // The placeable's keys, then the glow (when the table has "particles") and "glowOffset"
    // (required).
    explicit MeatRingMonument(ScriptTableAccessor& table);
    MeatRingMonument(const MeatRingMonument& other);
    ~MeatRingMonument() override {}

    // The placeable, then the glow.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // The placeable's update; whether the monument can be used now; the glow.
    void Update(float dt) override;
    void StartInteraction(GameObject* interactor) override;
    Vector3 GetInteractionPosition() const override { return GetPosition(); }

    // Only on a grid: the ring, the explosion, the event, then the monument is dismantled.
    void ActivateMonument();

    Vector3 GetGlowPoint() const { return GetPosition() + m_glowOffset; }
    bool CanActivate() const { return m_canActivate; }
    const PlaceableGlow& GetGlow() const { return m_glow; }
    const ScriptedEvent& GetEvent() const { return m_event; }

private:
    MeatRingMonument& operator=(const MeatRingMonument&) = delete;

    // The first player (none while the world's list is empty) near enough with an ingot.
    bool IsPlayerReady() const;

    bool m_canActivate = false;
    PlaceableGlow m_glow;
    Vector3 m_glowOffset;
    ScriptedEvent m_event;
};
