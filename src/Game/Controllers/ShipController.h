#pragma once
// The steering source of a block grid that moves. The grid's network
// (ConnectedComponentCluster) owns one, updates it every frame and asks it for a move
// direction, each component in [-1, 1], which it turns into thrust.
//
// The controllers read the game's movement actions from the input system the game
// registers at start-up (SetInput); without one no key is ever held.

#include "Core/Math/Vector2.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class BlockGridObject;
class Character;
class ConnectedComponentCluster;
class InputSystem;

class ShipController
{
public:
    // The ids of the game actions the controllers read.
    static constexpr int32_t ActionMoveUp = 6;
    static constexpr int32_t ActionMoveDown = 8;
    static constexpr int32_t ActionMoveLeft = 10;
    static constexpr int32_t ActionMoveRight = 12;

    ShipController(BlockGridObject* owner, ConnectedComponentCluster* cluster) : m_owner(owner), m_cluster(cluster) {}
    virtual ~ShipController() {}

    // The character at the controls, or null.
    virtual void SetPilot(Character* pilot);
    virtual void Update(float dt) = 0;
    virtual Vector2 GetMoveDirection() const = 0;
    virtual void SetMoveDirection(const Vector2& direction) = 0;
    // The owner was put down in another place (carried over an area's edge, brought to a
    // dock): a controller that keeps a place of the owner's takes it again from there.
    virtual void OnOwnerPutDown() {}
    // A steering key was held this frame.
    virtual bool IsSteering() const { return false; }
    // A steering key pushes against the ship's motion.
    virtual bool IsCounterSteering() const { return false; }

    // The pilot while it is alive in the owner's world; null otherwise.
    Character* GetPilot() const;
    BlockGridObject* GetOwner() const { return m_owner; }
    ConnectedComponentCluster* GetCluster() const { return m_cluster; }

    // The game's input system (not owned); null takes it away.
    static void SetInput(InputSystem* input) { s_input = input; }
    static InputSystem* GetInput() { return s_input; }

protected:
    // Whether the action is active this frame.
    static bool IsActionActive(int32_t action);
    // Starts a steering step: the acceleration of the held keys (rate times dt for each; keys
    // against each other cancel). Each axis whose steering turns round, or has no key, stops
    // its steerVelocity and takes its moveDirection from base.
    static Vector2 StartSteering(bool up, bool down, bool left, bool right, float rate, float dt, const Vector2& base,
                                 Vector2& steerVelocity, Vector2& moveDirection);

private:
    ShipController(const ShipController&) = delete;
    ShipController& operator=(const ShipController&) = delete;

    BlockGridObject* m_owner;
    ConnectedComponentCluster* m_cluster;
    ObjectReference m_pilot;

    static InputSystem* s_input;
};
