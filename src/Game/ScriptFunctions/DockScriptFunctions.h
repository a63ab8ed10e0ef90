#pragma once
// Lua game functions of the docks: the ships at the current area's dock, the ships the
// docks keep, and the dock screens.

#include "Lua/ScriptSpace.h"

// LoadActiveShipFromDock(): brings the kept ship that is the active one into the world.
int ScriptLoadActiveShipFromDock(lua_State* state);
// StartDockRegisterShip(), StartDockManageShips(): in play only, the dock screen in its
// register or manage mode.
int ScriptStartDockRegisterShip(lua_State* state);
int ScriptStartDockManageShips(lua_State* state);
// GetNumUnregisteredShipsAtDock(): the airships in the dock rectangle without a dock id.
int ScriptGetNumUnregisteredShipsAtDock(lua_State* state);
// GetNumShipsAtDock(): the airships in the current area's dock rectangle.
int ScriptGetNumShipsAtDock(lua_State* state);
// GetNumShipsInStorage(): the ships the docks keep.
int ScriptGetNumShipsInStorage(lua_State* state);
// CanAcceptMoreShips(): whether the docks keep fewer ships than they have slots.
int ScriptCanAcceptMoreShips(lua_State* state);
