#pragma once
// The block grid of the area being played, made from "../Data/Objects/WorldArea.lua"
// (never cached by the object factory). Its serialize id is exactly "WorldArea".
//
// So far only the class itself exists; the world keeps a pointer to the current one.

#include "Game/GameObject/Island/BlockGridObject.h"

class WorldArea : public BlockGridObject
{
public:
    explicit WorldArea(ScriptTableAccessor& table) : BlockGridObject(table) {}
    explicit WorldArea(const wchar_t* name) : BlockGridObject(name) {}
    WorldArea(const WorldArea& other) : BlockGridObject(other) {}
    ~WorldArea() override {}

private:
    WorldArea& operator=(const WorldArea&) = delete;
};
