/*
 * Quick use runs three checks in order: the user's type, the ground under it and the place. The
 * first that fails ends the attempt, so a player in the air indoors reads only the ground message.
 */
#include "Game/Items/Radio/RadioItem.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/World/GameplayQueries.h"
#include "Game/World/PlayControl.h"
#include "Game/World/PlayerMessages.h"

RadioItem::RadioItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : InventoryItem(name, setupInfo, ItemType_Radio)
{
}

InventoryItem* RadioItem::Clone() const
{
    return ENGINE_NEW RadioItem(*this);
}

bool RadioItem::QuickUse(Character* user)
{
    if (!dynamic_cast<PlayerCharacter*>(user))
        return false;
    if (!user->IsGrounded())
    {
        PlayerMessages::ShowInformation(NotGroundedText, MessageSeconds);
        return false;
    }
    if (!GameplayQueries::Get().IsRadioScenarioOpen())
    {
        PlayerMessages::ShowInformation(NotOutsideText, MessageSeconds);
        return false;
    }
    PlayControl::RequestCallForHelp();
    // False even after the request, so the result cannot tell a caller whether help was called.
    return false;
}
