/*
 * Turns category names into bits and masks, and those into the filters that fixtures carry. Load
 * fills a name-to-bit map and a bit-to-mask map from a script table, then stores the default
 * category's name. Lookups go from name to bit to mask, with the built-in names as a fallback for
 * names the table does not list. Load has to run before filters are requested, since until then
 * the masks are empty and no default is set.
 */
#include "Box2D/CollisionFilters.h"

#include "Core/Assert.h"
#include "Core/String/StringUtilities.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

const char* const CollisionFilters::DefaultPath = "../Data/Physics/CollisionFilters.lua";

namespace
{
// The order must match CollisionCategory, because the position found here becomes both the enum
// value and the bit index.
const char* const BuiltInNames[NumBuiltInCollisionCategories] = {
    "Player", "Character", "World", "CharacterNonCollide", "Pickup", "Grenade", "Dead", "Trigger", "Barrier",
};

int FindBuiltIn(const std::string& name)
{
    for (int i = 0; i < NumBuiltInCollisionCategories; ++i)
    {
        if (CaseInsensitiveEqual(name, std::string(BuiltInNames[i])))
            return i;
    }
    return -1;
}
} // namespace

// An unknown name cannot be told apart from "World" in this result; ParseCollisionCategoryBits
// returns 0 for it instead.
CollisionCategory ParseCollisionCategory(const std::string& name)
{
    const int index = FindBuiltIn(name);
    return index < 0 ? CollisionCategoryWorld : static_cast<CollisionCategory>(index);
}

uint16_t ParseCollisionCategoryBits(const std::string& name)
{
    const int index = FindBuiltIn(name);
    // "grenade" is found at index 5 and gives 1 << 5 = 0x20.
    return index < 0 ? 0 : static_cast<uint16_t>(1u << index);
}

// Takes two passes over the same table, since a mask may name a category that is listed further
// down and needs its bit first.
void CollisionFilters::Load(const char* path)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromFile(space, path); // a failure is logged; every required value then reports below
    ScriptTableAccessor categories;
    if (globals.GetTable("categories", categories))
    {
        // Names first: built-in names keep their bits, the others take the free bits from
        // index 9 on. Bit 0x8000 is never given out.
        int nextIndex = 0;
        {
            ScriptTableIterator category(categories);
            while (category.Next())
            {
                const std::string name = category.GetKeyString(std::string(), true);
                const uint16_t builtIn = ParseCollisionCategoryBits(name);
                if (builtIn != 0)
                {
                    // Built-in names are stored as well, so the map also records which of them the
                    // file lists; the default category check relies on that.
                    m_categoryBitsByName[name] = builtIn;
                    continue;
                }
                // The first added category jumps to index 9, bit 0x200; later ones count up from
                // there.
                if (nextIndex < NumBuiltInCollisionCategories)
                    nextIndex = NumBuiltInCollisionCategories;
                const uint32_t bit = 1u << nextIndex;
                // Index 14, bit 0x4000, is the last one given out; index 15 would be 0x8000 and
                // ends the pass.
                if (bit >= 0x8000u)
                {
                    ASSERT(false, L"Too many collision categories, skipping category %S and all after it.", name);
                    break;
                }
                m_categoryBitsByName[name] = static_cast<uint16_t>(bit);
                ++nextIndex;
            }
        }

        // Then the masks, for every category listed (those refused above keep none).
        ScriptTableIterator category(categories);
        while (category.Next())
        {
            const std::string name = category.GetKeyString(std::string(), true);
            uint16_t mask = 0;
            ScriptTableAccessor list;
            if (category.GetTable(list))
            {
                ScriptTableIterator listed(list);
                while (listed.Next())
                {
                    const std::string other = listed.GetString(std::string(), true);
                    // A mask may name a built-in category the file does not list. Listing Player
                    // (0x1) and World (0x4) gives mask 0x5; an unknown name is reported and adds
                    // nothing.
                    if (const uint16_t bits = FindCategoryBits(other))
                        mask |= bits;
                    else
                        ASSERT(false, L"Invalid collision category %S listed in mask for category %S", other, name);
                }
            }
            else
            {
                ASSERT(false, L"Collision category %S is not a table, it collides with nothing", name);
            }

            auto own = m_categoryBitsByName.find(name);
            // Also stores the zero mask of an entry that is not a table.
            if (own != m_categoryBitsByName.end())
                m_maskByCategoryBits[own->second] = mask;
        }
    }
    else
    {
        ASSERT(false, L"No table \"categories\" in %S", path);
    }

    m_defaultCategory = globals.GetString("defaultCategory", std::string(), true);
    // Looks only in the map filled above, so a built-in name the file leaves out is reported here
    // too.
    ASSERT(m_categoryBitsByName.count(m_defaultCategory) != 0, L"Invalid default category %S", m_defaultCategory);
}

b2Filter CollisionFilters::MakeFilter(uint16_t bits)
{
    b2Filter filter;
    filter.categoryBits = bits;
    // The subscript adds a zero mask for a bit that has none, which is why the filter getters are
    // not const.
    filter.maskBits = m_maskByCategoryBits[bits];
    // With group 0 the library decides by category and mask alone.
    filter.groupIndex = 0;
    return filter;
}

uint16_t CollisionFilters::FindCategoryBits(const std::string& name) const
{
    // Every bit given out is non-zero, so 0 can stand for an unknown name.
    auto found = m_categoryBitsByName.find(name);
    if (found != m_categoryBitsByName.end())
        return found->second;
    // Reached for names the file does not list, and before Load has run; built-in names still
    // resolve to their fixed bits.
    return ParseCollisionCategoryBits(name);
}

b2Filter CollisionFilters::GetCollisionFilter(const std::string& name)
{
    if (const uint16_t bits = FindCategoryBits(name))
        return MakeFilter(bits);
    ASSERT(false, L"Invalid collision category %S, using default category", name);
    return GetDefaultCollisionFilter();
}

// Unlike GetCollisionFilter, this does not fall back to the built-in names: the default must be in
// the file's table.
b2Filter CollisionFilters::GetDefaultCollisionFilter()
{
    // A default category that names no category gives bit 0: a fixture that touches nothing.
    auto found = m_categoryBitsByName.find(m_defaultCategory);
    return MakeFilter(found != m_categoryBitsByName.end() ? found->second : 0);
}

// Expects a single category bit; a combination such as 0x5 is not a key and gives 0. Uses find so
// that a query adds no entry.
uint16_t CollisionFilters::GetMask(uint16_t categoryBits)
{
    auto found = m_maskByCategoryBits.find(categoryBits);
    return found != m_maskByCategoryBits.end() ? found->second : 0;
}
