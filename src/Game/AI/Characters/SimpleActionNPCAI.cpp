/*
 * Seats the character at a control panel while one of the listed quests is in progress, and drops
 * it out of the seat otherwise. A physics box query runs only when a seat is wanted and not yet
 * taken; its callback searches the cells of each grid it is handed. No state is kept here: the
 * character's movement state alone tells whether it is seated.
 */
#include "Game/AI/Characters/SimpleActionNPCAI.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/World/GameplayQueries.h"

#include <algorithm>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

namespace
{
const wchar_t* const PanelQuests[] = {L"Chapter1Quest1", L"Chapter1Quest2"};

// The first control panel standing on a grid within the box.
class ControlPanelQueryCallback : public b2QueryCallback
{
public:
    ControlPanelQueryCallback(const Vector2& lower, const Vector2& upper) : m_lower(lower), m_upper(upper) {}

    bool ReportFixture(b2Fixture* fixture) override
    {
        auto* grid = dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(fixture));
        if (!grid)
            return true;
        IntVector2 low;
        IntVector2 high;
        grid->GetCellCoords(Vector3(m_lower.x, m_lower.y, 0.0f), low);
        grid->GetCellCoords(Vector3(m_upper.x, m_upper.y, 0.0f), high);
        // The box may hang over the grid's edge: a low of -3 becomes 0, and a high of 12 on a grid
        // 10 wide becomes 9. A box wholly beside the grid leaves low above high, so the loops find
        // nothing.
        low = IntVector2(std::max(low.x, 0), std::max(low.y, 0));
        high = IntVector2(std::min(high.x, grid->GetWidth() - 1), std::min(high.y, grid->GetHeight() - 1));
        for (int32_t y = low.y; y <= high.y; ++y)
            for (int32_t x = low.x; x <= high.x; ++x)
                if (auto* panel = dynamic_cast<ControlPanelShipComponent*>(grid->GetPlaceableSlots().GetAt(IntVector2(x, y))))
                {
                    found = panel;
                    // False ends the physics query at the first panel; the true returns let it go
                    // on to the next fixture.
                    return false;
                }
        return true;
    }

    ControlPanelShipComponent* found = nullptr;

private:
    Vector2 m_lower;
    Vector2 m_upper;
};
} // namespace

BaseAI* SimpleActionNPCAI::Clone() const
{
    SimpleActionNPCAI* copy = ENGINE_NEW SimpleActionNPCAI(*this);
    if (copy)
        copy->SetOwner(GetOwner());
    return copy;
}

bool SimpleActionNPCAI::IsIdle() const
{
    Character* character = GetCharacter();
    return !character || character->GetMovementState() != CharacterState_AtControlPanel;
}

bool SimpleActionNPCAI::IsPanelQuestInProgress()
{
    const GameplayQueries& queries = GameplayQueries::Get();
    for (const wchar_t* name : PanelQuests)
        if (queries.IsQuestInProgress(name))
            return true;
    return false;
}

void SimpleActionNPCAI::Update(float)
{
    Character* character = GetCharacter();
    if (!character)
        return;
    const bool atPanel = character->GetMovementState() == CharacterState_AtControlPanel;
    if (!IsPanelQuestInProgress())
    {
        // This branch runs on every update without a quest, so a character in any other state must
        // be left alone.
        if (atPanel)
            character->EnterFallingState();
        return;
    }
    Box2DManager* physics = Box2DManager::Find();
    if (atPanel || !physics)
        return;
    const Vector3 centre = character->GetCenterSegmentPosition();
    const Vector2 lower(centre.x - PanelReach, centre.y - PanelReach);
    const Vector2 upper(centre.x + PanelReach, centre.y + PanelReach);
    ControlPanelQueryCallback callback(lower, upper);
    physics->QueryAABB(lower, upper, &callback);
    // Until the movement state shows the character at the panel, the search and this call are
    // repeated on each update.
    if (callback.found)
        callback.found->StartInteraction(character);
}
