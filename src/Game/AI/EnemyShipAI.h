#pragma once
// Flies an airship whose controls a pilot hostile to the player holds: it writes the
// ship's steering direction every frame. The airship makes it when such a pilot takes the
// controls and deletes it when the controls are released.
//
// So far it holds the ship where it is: its direction is always zero. Headings, obstacle
// avoidance and the captain's behaviours come with the enemy ships.

#include "Core/Math/Vector3.h"

class Airship;

class EnemyShipAI
{
public:
    // The two bounds of the time between heading changes, in seconds.
    EnemyShipAI(Airship* airship, float minChangeTime, float maxChangeTime)
        : m_minChangeTime(minChangeTime), m_maxChangeTime(maxChangeTime), m_airship(airship)
    {
    }
    virtual ~EnemyShipAI() {}

    // The heading and the ship's steering direction become zero.
    virtual void Update(float dt);

    const Vector3& GetHeading() const { return m_heading; }
    Airship* GetAirship() const { return m_airship; }
    float GetMinChangeTime() const { return m_minChangeTime; }
    float GetMaxChangeTime() const { return m_maxChangeTime; }

private:
    EnemyShipAI(const EnemyShipAI&) = delete;
    EnemyShipAI& operator=(const EnemyShipAI&) = delete;

    float m_minChangeTime;
    float m_maxChangeTime;
    Airship* m_airship;
    Vector3 m_heading;
};
