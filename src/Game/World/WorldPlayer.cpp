/*
 * Gives the player object's position, or the origin when there is none.
 */
#include "Game/World/WorldPlayer.h"

#include "Game/GameObject/GameObject.h"

Vector3 WorldPlayer::GetCentrePosition() const
{
    const GameObject* object = GetPlayerObject();
    return object ? object->GetPosition() : Vector3(0.0f, 0.0f, 0.0f);
}
