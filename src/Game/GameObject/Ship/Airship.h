#pragma once
// A block grid that flies under power with a crew and possibly a captain. Airships update
// in group 0, before every other object of the frame, so that what rides on a ship
// moves with the ship's new place.
//
// So far only the class, its update group and its captain pointer exist; the rest comes
// with the ships.

#include "Game/GameObject/Island/BlockGridObject.h"

class CaptainAI;

class Airship : public BlockGridObject
{
public:
    explicit Airship(ScriptTableAccessor& table) : BlockGridObject(table) { SetUpdateGroup(0); }
    explicit Airship(const wchar_t* name) : BlockGridObject(name) { SetUpdateGroup(0); }
    Airship(const Airship& other) : BlockGridObject(other), m_captain(nullptr) {}
    ~Airship() override {}

    // Null when the ship has no captain.
    CaptainAI* GetCaptain() const { return m_captain; }

private:
    Airship& operator=(const Airship&) = delete;

    CaptainAI* m_captain = nullptr;
};
