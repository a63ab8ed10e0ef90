#pragma once
// A non-player character who keeps a store: using it opens the store screen instead of a
// conversation. The store is built from the same object file (the store's own keys, see
// Store) and is held by one reference.
//
//   objectType = "ShopKeeperCharacter"

#include "Game/GameObject/Character/NonPlayerCharacter.h"

class Store;

class ShopKeeperCharacter : public NonPlayerCharacter
{
public:
    // The non-player character's construction, then a new store from the same table.
    explicit ShopKeeperCharacter(ScriptTableAccessor& table);
    // A store of its own, copied from the source's (none when the source has none).
    ShopKeeperCharacter(const ShopKeeperCharacter& other);
    // Lets go of its store reference.
    ~ShopKeeperCharacter() override;

    GameObject* Clone() const override;
    // Opens the store screen with the store (main game state only); neither records the
    // user nor runs the interact event.
    void StartInteraction(GameObject* interactor) override;

    Store* GetStore() const { return m_store; }

private:
    ShopKeeperCharacter& operator=(const ShopKeeperCharacter&) = delete;

    Store* m_store = nullptr;
};
