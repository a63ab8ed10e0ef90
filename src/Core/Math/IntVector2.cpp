/*
 * Gives indexed access to the two components, the const form going through the checked non-const
 * one.
 */
#include "Core/Math/IntVector2.h"

#include "Core/Assert.h"

static_assert(sizeof(IntVector2) == 8, "IntVector2 is two packed 32-bit integers");

int32_t& IntVector2::operator[](int index)
{
    if (index == 1)
        return y;
    ASSERT(index == 0, L"IntVector2 index out of bounds");
    return x;
}

int32_t IntVector2::operator[](int index) const
{
    // The overload called only selects a component.
    return const_cast<IntVector2&>(*this)[index];
}
