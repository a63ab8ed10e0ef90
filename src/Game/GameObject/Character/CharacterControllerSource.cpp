/*
 * Keeps one shared source pointer, null at first, which Register overwrites without deleting the
 * old.
 */
#include "Game/GameObject/Character/CharacterControllerSource.h"

namespace
{
CharacterControllerSource* g_source = nullptr;
}

CharacterControllerSource* CharacterControllerSource::Get()
{
    return g_source;
}

void CharacterControllerSource::Register(CharacterControllerSource* source)
{
    g_source = source;
}
