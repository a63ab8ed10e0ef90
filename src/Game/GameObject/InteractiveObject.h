#pragma once
// The part of every object a character can use with the interaction key (placeables, ship
// components, non-player characters): it remembers who is using it and runs an optional
// script when a use starts and another when it stops. Mixed into a game-object class
// beside its game-object base.

#include "Game/World/GameObjectId.h"

#include <string>

class ScriptTableAccessor;

class InteractiveObject
{
public:
    // Reads "interactEvent", then "stopInteractEvent" (script file names, optional).
    explicit InteractiveObject(ScriptTableAccessor& table);
    InteractiveObject();
    // A record of its own with the source's interactor; the same scripts.
    InteractiveObject(const InteractiveObject& other);
    virtual ~InteractiveObject();

    // interactor = the object (its id only when it is not null); then the start script.
    virtual void StartInteraction(GameObject* interactor);
    // interactor = none; then the stop script.
    virtual void StopInteraction();
    virtual bool CanInteract() const { return true; }
    virtual std::wstring GetInteractionText() const { return L"Press 'E' to use"; }
    // Whether the examine key tells the player about the object, and the telling; kinds
    // that have something to show override both.
    virtual bool CanBeExamined() const { return false; }
    virtual void Examine(GameObject* examiner) { (void)examiner; }

    const ObjectReference& GetInteractor() const { return *m_interactor; }
    const std::string& GetInteractScript() const { return m_interactScript; }
    const std::string& GetStopInteractScript() const { return m_stopInteractScript; }

protected:
    // Runs an interaction script; the empty name runs nothing.
    static void RunInteractionScript(const std::string& script);

private:
    InteractiveObject& operator=(const InteractiveObject&) = delete;

    // Owned; {-1, null} for none. Never null: a fallback record stands in when memory runs out.
    ObjectReference* m_interactor;
    ObjectReference m_fallbackInteractor;
    std::string m_interactScript;
    std::string m_stopInteractScript;
};
