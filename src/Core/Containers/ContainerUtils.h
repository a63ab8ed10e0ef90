#pragma once
// Helpers for containers of owning pointers.

#include <algorithm>
#include <type_traits>

namespace ContainerDetail
{
template <typename C, typename = void>
struct IsMap : std::false_type
{
};
template <typename C>
struct IsMap<C, std::void_t<typename C::mapped_type>> : std::true_type
{
};
} // namespace ContainerDetail

// Vector: deletes every non-null element in order, then empties it (its capacity stays).
// Map: deletes every non-null mapped object in key order, then erases every entry.
template <typename C>
void DeleteAllAndClear(C& container)
{
    if constexpr (ContainerDetail::IsMap<C>::value)
    {
        for (auto& entry : container)
            delete entry.second;
    }
    else
    {
        for (auto& element : container)
            delete element;
    }
    container.clear();
}

// Moves the last element over the first one equal to pointer and shrinks by one; an
// absent pointer changes nothing.
template <typename VectorT, typename T>
void RemoveElementUnordered(VectorT& container, T* pointer)
{
    auto it = std::find(container.begin(), container.end(), pointer);
    if (it == container.end())
        return;
    *it = container.back();
    container.pop_back();
}
