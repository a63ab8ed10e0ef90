#pragma once
// Runs a script when the object that touched the region is a player character: a script
// file (text ending in ".lua") or Lua source, in the global script space, on every
// report (never limited to one run).

#include "Game/GameObject/TriggerCallback.h"

class ScriptedEvent;

class PlayerScriptTriggerCallback : public TriggerCallback
{
public:
    explicit PlayerScriptTriggerCallback(const char* script);
    ~PlayerScriptTriggerCallback() override;

    TriggerCallback* Clone() const override;
    // Runs the script for a player character; anything else, null included, is ignored.
    void OnTrigger(SerializeObject* other) override;

    ScriptedEvent* GetEvent() const { return m_event; }

private:
    ScriptedEvent* m_event = nullptr;
};
