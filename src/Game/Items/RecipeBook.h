#pragma once
// Every recipe set of "../Data/Objects/Crafting/Recipes.lua" with its locked flag. Each
// player character builds its own book, so a new player starts with the file's locks; the
// player's save holds the names of the sets it has unlocked.
//
//   RecipeBook* book = ENGINE_NEW RecipeBook();
//   if (RecipeSet* set = book->FindRecipeSet(L"Basics"))
//       set->locked = false;
//
// The file's global "RecipeSets" lists set tables; of each the book keeps its "baseName"
// and its "startLocked" flag (locked when missing). The recipes themselves are not read here.

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

class RecipeSet
{
public:
    RecipeSet() {}
    // Reads "baseName" (required) and "startLocked" (required, locked by default).
    explicit RecipeSet(ScriptTableAccessor& table);
    virtual ~RecipeSet() {}

    std::wstring baseName;
    bool locked = true;
};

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
