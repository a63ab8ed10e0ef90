/*
 * Grows the recorded vertex capacity of a block type's batch and reports it; only numbers change
 * here, no vertices are allocated.
 */
#include "Game/GameObject/Island/BlockGridSceneObject.h"

void BlockGridSceneObject::ReserveBlockQuads(uint8_t blockType, int32_t count)
{
    auto found = m_batchCapacities.find(blockType);
    if (found == m_batchCapacities.end() || count <= 0)
        return;
    const int64_t needed = static_cast<int64_t>(count) * VerticesPerQuad;
    int64_t capacity = found->second;
    if (capacity >= needed)
        return;
    // A new batch starts at 0, which doubling cannot raise, so it begins at one quad: 3 quads need
    // 18 and get 6, 12, 24.
    if (capacity <= 0)
        capacity = VerticesPerQuad;
    while (capacity < needed)
        capacity *= 2;
    found->second = static_cast<int32_t>(capacity < INT32_MAX ? capacity : INT32_MAX);
}

int32_t BlockGridSceneObject::GetBatchCapacity(uint8_t blockType) const
{
    auto found = m_batchCapacities.find(blockType);
    return found == m_batchCapacities.end() ? 0 : found->second;
}
