#pragma once
// A recipe book: "RecipeItem" in the catalogue. Reading it (quick use) teaches the player
// the recipe set it names, and the book is used up; a book of a set already known stays
// and says so.
//
//   { objectType = "RecipeItem", name = "Cooking Book", inventorySetupInfo = {...},
//     recipeItemSetupInfo = { recipeName = "Cooking" } }

#include "Game/Items/InventoryItem.h"

#include <string>

class RecipeItem : public InventoryItem
{
public:
    // How long the messages of a reading stay on the information page.
    static constexpr float MessageSeconds = 4.0f;

    // Of the consumable type; recipeName is the base name of the recipe set it teaches.
    RecipeItem(const std::wstring& name, const InventorySetupInfo& setupInfo, const std::wstring& recipeName);
    RecipeItem(const RecipeItem& other) = default;
    ~RecipeItem() override {}

    // A copy of this book, its recipe set's name included.
    InventoryItem* Clone() const override;
    // While the set is locked for the player at the controls: teaches it to the user (a
    // player character), uses one book, announces the set and plays the reading sound.
    // Otherwise "You already know this recipe." and the book stays. True when the stack
    // is used up.
    bool QuickUse(Character* user) override;

    // Unlocks the set in the recipe book of a player character; false for other
    // characters and for a set the book lacks ("Error finding recipe set: '%s'").
    virtual bool ApplyTo(Character* character);
    // The set's locked flag in the book of the played world's first player; true without
    // a player, and for a set the book lacks (reported as above).
    bool IsRecipeSetLocked() const;

    const std::wstring& GetRecipeName() const { return m_recipeName; }

private:
    RecipeItem& operator=(const RecipeItem&) = delete;

    std::wstring m_recipeName;
};
