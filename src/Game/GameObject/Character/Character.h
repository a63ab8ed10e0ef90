#pragma once
// A creature that walks, climbs and uses items: the player, crew, shopkeepers, trainers
// and other non-player characters.
//
// A character never reads input: its controller fills a command record each frame. The
// character owns its controller, and a copy of the character gets a clone of it.

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Creatures/Creature.h"

class CharacterController;

class Character : public Creature
{
public:
    explicit Character(ScriptTableAccessor& table) : Creature(table) {}
    explicit Character(const wchar_t* name) : Creature(name) {}
    // The copy gets a clone of the controller, belonging to the copy.
    Character(const Character& other);
    ~Character() override;

    // Takes ownership (deleting the previous controller) and points it back at this
    // character; null leaves the character without one.
    void SetController(CharacterController* controller);
    CharacterController* GetController() const { return m_controller; }

    // The world point the controller aims at; zero without a controller.
    Vector3 GetAimTarget() const;
    // The cursor the character asks for while it points at something (1 to 3); 0, the
    // aiming cursors, for every character but the player.
    virtual int32_t GetCursorMode() const { return 0; }

private:
    Character& operator=(const Character&) = delete;

    CharacterController* m_controller = nullptr;
};
