#pragma once
// Collision categories and the filters made from them. Every fixture carries a 16-bit
// category bit and a 16-bit mask of the categories it may touch; two fixtures touch when
// each one's mask holds the other's bit. Nine categories are built in; the data file
// "../Data/Physics/CollisionFilters.lua" lists which categories collide, may add up to six
// more and names the default category. Category names ignore case everywhere.

#include "Core/STL/STLTypes.h"
#include "Core/String/StringUtilities.h"

#include <box2d/b2_fixture.h>

#include <cstdint>
#include <string>

// The built-in categories; the value is also the bit index (bit = 1 << value).
enum CollisionCategory
{
    CollisionCategoryPlayer = 0,
    CollisionCategoryCharacter = 1,
    CollisionCategoryWorld = 2,
    CollisionCategoryCharacterNonCollide = 3,
    CollisionCategoryPickup = 4,
    CollisionCategoryGrenade = 5,
    CollisionCategoryDead = 6,
    CollisionCategoryTrigger = 7,
    CollisionCategoryBarrier = 8,
    NumBuiltInCollisionCategories = 9
};

// The built-in category of a name; any other name gives CollisionCategoryWorld.
CollisionCategory ParseCollisionCategory(const std::string& name);
// The built-in bit of a name; 0 for any other name.
uint16_t ParseCollisionCategoryBits(const std::string& name);

class CollisionFilters
{
public:
    static const char* const DefaultPath;

    // Reads the category table. Problems are reported and loading goes on; meant to run once.
    void Load(const char* path = DefaultPath);

    // The filter of a category (group 0). A name that is no category is reported and gets the
    // default category's filter; a built-in category the file does not list has mask 0.
    b2Filter GetCollisionFilter(const std::string& name);
    // The default category's filter, for fixtures that name no category (no message).
    b2Filter GetDefaultCollisionFilter();
    // The bit of a category the file defines or of a built-in one; 0 for any other name
    // (no message).
    uint16_t FindCategoryBits(const std::string& name) const;

    // The mask of a category bit (0 for a bit without one).
    uint16_t GetMask(uint16_t categoryBits);
    const std::string& GetDefaultCategory() const { return m_defaultCategory; }

private:
    b2Filter MakeFilter(uint16_t bits);

    Map<std::string, uint16_t, CaseInsensitiveCompare> m_categoryBitsByName;
    Map<uint16_t, uint16_t> m_maskByCategoryBits;
    std::string m_defaultCategory;
};
