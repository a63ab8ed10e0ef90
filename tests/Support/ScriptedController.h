#pragma once
// A character controller driven by the test: the test sets the commands it holds (Hold*)
// and queues one-frame presses (Press*), or gives a script that writes the command record
// each frame. Update clears the record, writes what is held, then the frame's presses,
// then runs the script with the frame's number (0 for the first update).
//
//   ScriptedController* controller = ScriptedController::AttachTo(character);
//   controller->HoldMove(Vector2(1.0f, 0.0f));
//   controller->PressJump();                       // jump pressed for the next frame only
//   controller->script = [](ScriptedController& c, int frame) { c.SetJumpHeld(frame < 20); };

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterController.h"

#include <functional>

class ScriptedController : public CharacterController
{
public:
    ScriptedController() {}
    ScriptedController(const ScriptedController& other)
        : CharacterController(other), script(other.script), aggressive(other.aggressive), m_move(other.m_move),
          m_jumpHeld(other.m_jumpHeld), m_dropThrough(other.m_dropThrough), m_dashUp(other.m_dashUp)
    {
    }

    // A new controller made the character's (which owns it); null when memory ran out.
    static ScriptedController* AttachTo(Character* character)
    {
        ScriptedController* controller = ENGINE_NEW ScriptedController();
        if (controller && character)
            character->SetController(controller);
        return controller;
    }

    CharacterController* Clone(Character* newOwner) const override
    {
        ScriptedController* copy = ENGINE_NEW ScriptedController(*this);
        if (copy)
            copy->SetCharacter(newOwner);
        return copy;
    }

    void Update(float) override
    {
        ++updates;
        ResetCommands();
        SetMoveInput(m_move);
        SetJumpHeld(m_jumpHeld || m_pressJump);
        SetJumpPressed(m_pressJump);
        SetDropThroughRequest(m_dropThrough);
        SetDashUpRequest(m_dashUp);
        m_pressJump = false;
        if (script)
            script(*this, m_frame);
        ++m_frame;
    }
    bool IsAggressive() const override { return aggressive; }
    void OnDamaged(const HitInfo&) override { ++damageReports; }

    // Held commands: kept until changed.
    void HoldMove(const Vector2& move) { m_move = move; }
    void HoldJump(bool held) { m_jumpHeld = held; }
    void HoldDropThrough(bool held) { m_dropThrough = held; }
    void HoldDashUp(bool held) { m_dashUp = held; }
    // Releases every held command.
    void ReleaseAll()
    {
        m_move = Vector2();
        m_jumpHeld = m_dropThrough = m_dashUp = false;
    }
    // The next update reports the jump pressed (and held).
    void PressJump() { m_pressJump = true; }

    // Written after the held commands each frame, with the frame's number.
    std::function<void(ScriptedController&, int)> script;
    bool aggressive = false;
    int updates = 0;
    int damageReports = 0;

private:
    Vector2 m_move;
    bool m_jumpHeld = false;
    bool m_dropThrough = false;
    bool m_dashUp = false;
    bool m_pressJump = false;
    int m_frame = 0;
};
