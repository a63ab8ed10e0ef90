/*
 * Binds the standard containers to STLAllocator, so their nodes and buffers come from the memory
 * manager and a failed allocation ends the program instead of throwing.
 */
#pragma once
// Container aliases over the engine allocator. Engine code uses these, never the bare
// standard containers.

#include "Core/STL/STLAllocator.h"

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

template <typename T>
using Vector = std::vector<T, STLAllocator<T>>;
template <typename T>
using List = std::list<T, STLAllocator<T>>;
template <typename T>
using Deque = std::deque<T, STLAllocator<T>>;
// The allocator is declared for pair<const K, V> because that is the map's value_type, and the
// standard requires the two to match.
template <typename K, typename V, typename Less = std::less<K>>
using Map = std::map<K, V, Less, STLAllocator<std::pair<const K, V>>>;
template <typename K, typename V, typename Less = std::less<K>>
using MultiMap = std::multimap<K, V, Less, STLAllocator<std::pair<const K, V>>>;
template <typename K, typename Less = std::less<K>>
using Set = std::set<K, Less, STLAllocator<K>>;
template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
using HashMap = std::unordered_map<K, V, Hash, Eq, STLAllocator<std::pair<const K, V>>>;
