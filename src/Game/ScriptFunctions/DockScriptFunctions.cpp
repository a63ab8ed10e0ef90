/*
 * Answers Lua scripts about the airships in the current area's dock and the ships the dock manager
 * keeps, and starts the loading of a kept ship or a dock screen. The queries push one value and
 * return 1, the number of results Lua takes from the stack; the actions return 0. A missing area
 * or dock manager counts as 0 ships, and the actions then do nothing.
 */
#include "Game/ScriptFunctions/DockScriptFunctions.h"

#include "Core/Assert.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/States/MainGameState.h"
#include "Lua/LuaApi.h"

namespace
{
// The airships in the current area's dock rectangle; with unregisteredOnly, only those
// that never got a dock id.
int CountShipsAtDock(bool unregisteredOnly)
{
    WorldArea* area = GetScriptWorldArea();
    if (!area)
        return 0;
    Vector<GameObject*> objects;
    area->GetObjectsInDockArea(objects);
    int count = 0;
    for (GameObject* object : objects)
    {
        const Airship* ship = dynamic_cast<const Airship*>(object);
        // Objects that are not airships fail the cast and are skipped. With a character, a ship of
        // dock id 3 and a ship of dock id -1 in the rectangle, the count is 2, or 1 with
        // unregisteredOnly.
        if (ship && (!unregisteredOnly || ship->GetDockId() == -1))
            ++count;
    }
    return count;
}

int ShipsInStorage()
{
    DockManager* docks = DockManager::Find();
    return docks ? static_cast<int>(docks->GetShipRecords().size()) : 0;
}

void RequestDockScreen(MainGameSubState subState, const wchar_t* message)
{
    // GetScriptMainGameState gives the state even while another one is current, so being in play
    // has to be tested on its own.
    if (!IsMainGameStateCurrent())
    {
        LogError(message);
        return;
    }
    if (MainGameState* play = GetScriptMainGameState())
        play->SetRequestedSubState(subState);
}
} // namespace

int ScriptLoadActiveShipFromDock(lua_State* state)
{
    (void)state;
    DockManager* docks = DockManager::Find();
    if (!docks)
        return 0;
    for (const DockShipRecord& record : docks->GetShipRecords())
    {
        // A ship that is out in the world already is not loaded a second time.
        if (docks->IsActiveDockId(record.dockId) && !docks->FindShipBySlot(record.slot))
        {
            // Records keep the slot they were given, which is their place in the docks.
            docks->LoadShipBySlot(record.slot);
            // Leaving right after the load keeps it to one ship a call and ends the walk over the
            // records there.
            return 0;
        }
    }
    return 0;
}

int ScriptStartDockRegisterShip(lua_State* state)
{
    (void)state;
    RequestDockScreen(MainGameSubState::DockRegister,
                      L"Current state must be the main game state to StartDockRegisterShip");
    return 0;
}

int ScriptStartDockManageShips(lua_State* state)
{
    (void)state;
    RequestDockScreen(MainGameSubState::DockManage,
                      L"Current state must be the main game state to StartDockManageShips.");
    return 0;
}

int ScriptGetNumUnregisteredShipsAtDock(lua_State* state)
{
    lua_pushinteger(state, CountShipsAtDock(true));
    return 1;
}

int ScriptGetNumShipsAtDock(lua_State* state)
{
    lua_pushinteger(state, CountShipsAtDock(false));
    return 1;
}

int ScriptGetNumShipsInStorage(lua_State* state)
{
    lua_pushinteger(state, ShipsInStorage());
    return 1;
}

int ScriptCanAcceptMoreShips(lua_State* state)
{
    // Strictly less: once the kept ships equal SlotCount the answer is false.
    lua_pushboolean(state, ShipsInStorage() < DockManager::SlotCount);
    return 1;
}
