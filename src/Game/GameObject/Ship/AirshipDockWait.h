#pragma once
// The wait at a dock: a ship the docks put at their spawn point waits there until the
// player flies it off, held anchored while it cannot fly and hanging free while it can. The
// player's first steering key flies a ship that can fly off; one that cannot asks first
// whether to release it. The ship owns one and runs it in every update; callers reach it
// through Airship::GetDockWait.
//
//   ship->GetDockWait().SetWaiting(true);   // the docks put the ship at their spawn point

class Airship;

class AirshipDockWait
{
public:
    // The delay the unanchor question leaves behind whenever it shows.
    static constexpr float UnanchorPromptInterval = 1.0f;

    explicit AirshipDockWait(Airship& ship) : m_ship(ship) {}
    AirshipDockWait(const AirshipDockWait&) = delete;
    AirshipDockWait& operator=(const AirshipDockWait&) = delete;

    bool IsWaiting() const { return m_waiting; }
    void SetWaiting(bool waiting) { m_waiting = waiting; }
    // Seconds before the unanchor question may be asked again.
    float GetUnanchorPromptDelay() const { return m_unanchorPromptDelay; }
    void SetUnanchorPromptDelay(float delay) { m_unanchorPromptDelay = delay; }

    // Run by every update of the ship (before the pause test): nothing unless the ship
    // waits. While the unanchor question shows, only its answer counts (yes releases the
    // ship). Otherwise, while the world runs: anchored exactly while the ship cannot fly; a
    // steering key releases a ship that can fly, and asks the question for one that cannot
    // once the delay has run out.
    void Update(float dt);

private:
    Airship& m_ship;
    bool m_waiting = false;
    float m_unanchorPromptDelay = 0.0f;
};
