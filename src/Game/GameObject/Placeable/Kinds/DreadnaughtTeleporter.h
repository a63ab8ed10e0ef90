#pragma once
// A teleporter that works only while the story is between two narrative sections (both
// included). While it can be used it glows; used then, it sets off its effect and one
// second later sends the player to a landmark's area or to a special area. Used at any
// other time it answers "Nothing seems to happen.". A teleporter that has sent the player
// is spent until the object is made anew (its state is not saved).

#include "Game/GameObject/Placeable/Kinds/PlaceableGlow.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <string>

class DreadnaughtTeleporter : public PlaceableObject
{
public:
    static constexpr const wchar_t* EffectFile = L"../Data/GameEffects/DreadnaughtTeleportExplosion.lua";
    static constexpr float TeleportDelay = 1.0f;
    // The transition kind of a teleport to a landmark's area.
    static constexpr int32_t TeleportTransitionKind = 4;

    enum TeleporterState : int32_t
    {
        Idle = 0,
        Teleporting = 1,
        Done = 2,
    };

    // The placeable's keys, then the glow (when the table has "particles"), "glowOffset",
    // "activateTimelineStart", "activateTimelineEnd", "teleportAreaName" and
    // "teleportToSpecialArea" (all required).
    explicit DreadnaughtTeleporter(ScriptTableAccessor& table);
    DreadnaughtTeleporter(const DreadnaughtTeleporter& other);
    ~DreadnaughtTeleporter() override {}

    // The placeable, then the glow.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // Only on a grid and while idle: the effect, then the teleport waits its second.
    void Activate() override;
    // The placeable's update; by state: idle tests the story's window, teleporting counts
    // the delay down and teleports; then the glow.
    void Update(float dt) override;
    void StartInteraction(GameObject* interactor) override;
    Vector3 GetInteractionPosition() const override { return GetPosition(); }

    // Whether the current narrative section lies in the window; false when either name is
    // not on the timeline or there is no quest manager.
    bool IsInActivationWindow() const;
    // Done; the first player goes to the special area or to the landmark's area. Without a
    // player, or for a landmark the world map does not place, nothing is asked (logged).
    void Teleport();

    int32_t GetTeleporterState() const { return m_teleporterState; }
    void SetTeleporterState(int32_t state) { m_teleporterState = state; }
    float GetTeleportDelay() const { return m_teleportDelay; }
    bool CanActivate() const { return m_canActivate; }
    const PlaceableGlow& GetGlow() const { return m_glow; }
    Vector3 GetGlowPoint() const { return GetPosition() + m_glowOffset; }
    const std::wstring& GetTeleportAreaName() const { return m_teleportAreaName; }
    bool IsTeleportToSpecialArea() const { return m_teleportToSpecialArea; }

private:
    DreadnaughtTeleporter& operator=(const DreadnaughtTeleporter&) = delete;

    bool m_canActivate = false;
    PlaceableGlow m_glow;
    Vector3 m_glowOffset;
    std::wstring m_activateTimelineStart;
    std::wstring m_activateTimelineEnd;
    std::wstring m_teleportAreaName;
    bool m_teleportToSpecialArea = false;
    int32_t m_teleporterState = Idle;
    float m_teleportDelay = TeleportDelay;
};
