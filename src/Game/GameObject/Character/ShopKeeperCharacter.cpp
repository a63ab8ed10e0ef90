/*
 * Builds a store together with the character, from the same script table or as a copy of the
 * source's, and passes it to the store screen when the character is used.
 */
#include "Game/GameObject/Character/ShopKeeperCharacter.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/NonPlayerCharacterLink.h"
#include "Game/Store/Store.h"

ShopKeeperCharacter::ShopKeeperCharacter(ScriptTableAccessor& table) : NonPlayerCharacter(table)
{
    m_store = ENGINE_NEW Store(table);
}

ShopKeeperCharacter::ShopKeeperCharacter(const ShopKeeperCharacter& other) : NonPlayerCharacter(other)
{
    if (other.m_store)
        m_store = ENGINE_NEW Store(*other.m_store);
}

ShopKeeperCharacter::~ShopKeeperCharacter()
{
    // The store is released rather than deleted, so a holder with its own reference can keep using
    // it.
    if (m_store)
        m_store->RemoveReference();
    m_store = nullptr;
}

GameObject* ShopKeeperCharacter::Clone() const
{
    return ENGINE_NEW ShopKeeperCharacter(*this);
}

void ShopKeeperCharacter::StartInteraction(GameObject* interactor)
{
    (void)interactor;
    NonPlayerCharacterLink* link = NonPlayerCharacterLink::Get();
    if (!link || !link->OpenStore(m_store))
        LogError(L"Current state must be the main game state to start shopping.");
}
