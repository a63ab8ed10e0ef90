/*
 * Runs a character from an owned behaviour object: the behaviour is built from a file or cloned,
 * goes in through SetAI, and gets its frame update, drawing and damage notices from here. Without
 * a behaviour those calls do nothing. The update order matters, since commands are cleared before
 * the behaviour writes new ones. A separate function at the end tests a world cell against an
 * aiming mode.
 */
#include "Game/AI/SimpleAIController.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/BaseAI.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterControllerSource.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

SimpleAIController::SimpleAIController(ScriptTableAccessor& table)
{
    const std::wstring file = table.GetWString("ai", std::wstring(), true);
    // The source is handed this controller instead of returning a behaviour; when there is no
    // source, m_ai stays null.
    if (CharacterControllerSource* source = CharacterControllerSource::Get())
        source->CreateAIFromFile(file.c_str(), this);
}

SimpleAIController::SimpleAIController(const SimpleAIController& other)
    : CharacterController(other), m_dropThroughWish(other.m_dropThroughWish)
{
    // SetAI, not a plain assignment, so that the clone's owner becomes this copy and not the
    // controller it was cloned from.
    if (other.m_ai)
        SetAI(other.m_ai->Clone());
}

SimpleAIController::~SimpleAIController()
{
    delete m_ai;
    m_ai = nullptr;
}

CharacterController* SimpleAIController::Clone(Character* newOwner) const
{
    SimpleAIController* copy = ENGINE_NEW SimpleAIController(*this);
    if (copy)
        copy->SetCharacter(newOwner);
    return copy;
}

void SimpleAIController::SetAI(BaseAI* ai)
{
    // Setting the current behaviour again must stop here, or the delete below would destroy the
    // object about to be kept.
    if (ai == m_ai)
        return;
    delete m_ai;
    m_ai = ai;
    if (m_ai)
        m_ai->SetOwner(this);
}

void SimpleAIController::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_ai)
        m_ai->Render(frustum, queue);
}

void SimpleAIController::Update(float dt)
{
    Character* character = GetCharacter();
    GameWorld* world = character ? character->GetWorld() : nullptr;
    if (world && world->IsPaused())
        return;
    ResetCommands();
    if (character)
    {
        // Passing through: the platform that carried the character has just let it go.
        const bool onPlatform = character->IsOnPlatform();
        const bool passing = character->WasOnPlatform() && !onPlatform;
        if (GetDropThroughRequest())
        {
            // The request ends once the character is off the platform or the wish is withdrawn,
            // and is not raised in the update where a platform has just let go.
            if (passing || !onPlatform || !m_dropThroughWish)
                SetDropThroughRequest(false);
        }
        else if (m_dropThroughWish && !passing)
        {
            SetDropThroughRequest(true);
        }
    }
    // Last, so that ResetCommands cannot wipe what the behaviour writes; a wish it changes here is
    // acted on in the next update.
    if (m_ai)
        m_ai->Update(dt);
}

bool SimpleAIController::IsAggressive() const
{
    return m_ai && m_ai->IsAggressive();
}

void SimpleAIController::OnDamaged(const HitInfo& hit)
{
    if (m_ai)
        m_ai->OnDamaged(hit);
}

bool MatchesAimingMode(BlockInstance cell, int32_t mode)
{
    switch (mode)
    {
    case AimPlaceable:
        return cell.IsPlaceableCell();
    case AimBackground:
        // A background the player can reach: no mineable block stands in front of it.
        return (cell.HasBackground() && !cell.HasMineableForeground()) || cell.IsSupport();
    case AimPlatform:
        return cell.IsPlatform();
    case AimSolid:
        // Destroyed solid foreground no longer counts, while iron spikes match by type alone.
        return (IsSolidBlockType(cell.GetForegroundType()) && !cell.IsForegroundDestroyed()) ||
               cell.GetForegroundType() == IronSpikesType;
    default:
        LogError(L"Invalid aiming mode: %d", mode);
        return true;
    }
}
