#pragma once
// A small runnable thing that game data attaches to something that happens: a trigger
// being entered, a creature dying, a quest being completed. Owners create, run, copy,
// save and delete their events; an event knows nothing of its owner.

class InputArchive;
class OutputArchive;

class Event
{
public:
    Event() {}
    virtual ~Event() {}

    virtual void Run() = 0;
    // A new event of the same kind and content, owned by the caller.
    virtual Event* Clone() const = 0;
    // The event's run state, saved with its owner; nothing at this level.
    virtual void Serialize(OutputArchive& archive) { (void)archive; }
    virtual void Unserialize(InputArchive& archive) { (void)archive; }

private:
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
};
