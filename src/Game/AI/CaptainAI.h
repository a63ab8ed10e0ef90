#pragma once
// The mind of an airship's captain: it assigns crew to stations and picks targets.
//
// So far it only hears of objects that leave the world; it holds no assignments yet, so
// there is nothing to forget.

class GameObject;

class CaptainAI
{
public:
    CaptainAI() {}
    virtual ~CaptainAI() {}

    // Drops any crew or target assignment of the object, which is leaving the world.
    virtual void RemoveAssignment(GameObject* object) { (void)object; }

private:
    CaptainAI(const CaptainAI&) = delete;
    CaptainAI& operator=(const CaptainAI&) = delete;
};
