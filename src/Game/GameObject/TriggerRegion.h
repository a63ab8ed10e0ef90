#pragma once
// An invisible physical object whose body marks a region of an area. Each contact report
// of its body hands the other body's object to the region's callbacks: a begin report to
// the enter callbacks, an end report to the exit callbacks. The region keeps no list of
// what is inside it, so a body with two fixtures in the region triggers twice, and a body
// staying inside triggers nothing.
//
// Object file keys beyond the physical object's: "onPlayerEnterScript" and
// "onPlayerExitScript" (a script file or Lua source, run for player characters).
// The callbacks are not saved: a loaded region takes them from its object file.

#include "Core/STL/STLTypes.h"
#include "Game/GameObject/PhysicalObject.h"

class TriggerCallback;

class TriggerRegion : public PhysicalObject
{
public:
    explicit TriggerRegion(ScriptTableAccessor& table);
    // Every callback of the source is cloned: no two regions share one.
    TriggerRegion(const TriggerRegion& other);
    ~TriggerRegion() override;

    GameObject* Clone() const override;

    // Append; the region takes ownership.
    void AddEnterCallback(TriggerCallback* callback);
    void AddExitCallback(TriggerCallback* callback);

    void OnContactBegin(const ContactReport& report) override;
    void OnContactEnd(const ContactReport& report) override;

    const Vector<TriggerCallback*>& GetEnterCallbacks() const { return m_enterCallbacks; }
    const Vector<TriggerCallback*>& GetExitCallbacks() const { return m_exitCallbacks; }

private:
    TriggerRegion& operator=(const TriggerRegion&) = delete;

    static void RunCallbacks(const Vector<TriggerCallback*>& callbacks, const ContactReport& report);

    Vector<TriggerCallback*> m_enterCallbacks;
    Vector<TriggerCallback*> m_exitCallbacks;
};
