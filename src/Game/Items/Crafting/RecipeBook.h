#pragma once
// Every recipe set of "../Data/Objects/Crafting/Recipes.lua" with its locked flag. Each
// player character builds its own book, so a new player starts with the file's locks; the
// player's save holds the names of the sets it has unlocked.
//
//   RecipeBook* book = ENGINE_NEW RecipeBook();
//   if (RecipeSet* set = book->FindRecipeSet(L"Basics"))
//       set->locked = false;
//
// The file's global "RecipeSets" is a list of set tables (RecipeSet.h), read by position
// so that the book's order, and the saved unlocked sets, follow the file; an element that is
// not a table is reported ("Error getting recipe") and skipped.

#include "Core/STL/STLTypes.h"
#include "Game/Items/Crafting/RecipeSet.h"

#include <cstdint>
#include <string>

class RecipeBook
{
public:
    static constexpr const wchar_t* RecipesPath = L"../Data/Objects/Crafting/Recipes.lua";

    // Loads the recipe file; without the file the book is empty.
    RecipeBook();
    // A book of the sets of that file.
    explicit RecipeBook(const wchar_t* path);
    virtual ~RecipeBook();

    // The first set of exactly that name (case counts); null when none.
    RecipeSet* FindRecipeSet(const std::wstring& name) const;
    // The sets whose locked flag is clear.
    int32_t CountUnlockedRecipeSets() const;
    // The sets in the file's order; owned by the book.
    const Vector<RecipeSet*>& GetRecipeSets() const { return m_recipeSets; }
    // Adds a set the book owns from then on (null is ignored).
    void AddRecipeSet(RecipeSet* set);

private:
    RecipeBook(const RecipeBook&) = delete;
    RecipeBook& operator=(const RecipeBook&) = delete;

    void Load(const wchar_t* path);

    Vector<RecipeSet*> m_recipeSets;
};
