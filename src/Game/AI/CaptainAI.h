#pragma once
// The mind of an airship's captain: it assigns crew to stations and picks targets.
//
// A ship whose side is hostile to the player has one. So far it only hears of the ship's
// components and of objects that leave the world; it holds no assignments yet, so there is
// nothing to keep or forget, and its update does nothing.

class GameObject;

class CaptainAI
{
public:
    CaptainAI() {}
    virtual ~CaptainAI() {}

    // Runs in the ship's update while the world is not paused.
    virtual void Update(float dt) { (void)dt; }
    // A component joined the ship: a station the crew may be sent to.
    virtual void AddComponentAssignment(GameObject* component) { (void)component; }
    // Drops any crew or target assignment of the object, which is leaving the world.
    virtual void RemoveAssignment(GameObject* object) { (void)object; }

private:
    CaptainAI(const CaptainAI&) = delete;
    CaptainAI& operator=(const CaptainAI&) = delete;
};
