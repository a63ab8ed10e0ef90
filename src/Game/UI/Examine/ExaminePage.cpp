/*
 * Turns a placed part and the structure it belongs to into two titled blocks of text.
 * SetObjectToExamine stores a handle, and SetVisible(true) resolves it once and passes the result
 * to both fill methods, so the object has to be set before the page is shown. The static Describe
 * methods only build strings, while the fill methods own the labels and the error logging. The
 * text is a snapshot: nothing refreshes it while the page stays open.
 */
#include "Game/UI/Examine/ExaminePage.h"

#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Math/Vector2.h"
#include "Core/String/StringUtilities.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/GameObject/Ship/Components/PoweredShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/GameWorld.h"
#include "UI/UILabel.h"

#include <algorithm>

namespace
{
// The design size the content is laid out for.
const float DesignWidth = 1920.0f;
const float DesignHeight = 1080.0f;

// Drops the fraction toward zero, so 12.9 shows as 12 and a value just under a whole number is not
// rounded up.
int32_t Truncated(float value)
{
    return static_cast<int32_t>(value);
}
} // namespace

ExaminePage::ExaminePage(ScriptTableAccessor& table) : PlayPage(table) {}

ExaminePage::~ExaminePage() {}

void ExaminePage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    m_objectTitle = FindElementT<UILabel>(L"ObjectInfoTitleLabel", true);
    m_shipTitle = FindElementT<UILabel>(L"ShipInfoTitleLabel", true);
    m_objectText = FindElementT<UILabel>(L"ObjectInfoTextLabel", true);
    m_shipText = FindElementT<UILabel>(L"ShipInfoTextLabel", true);
}

bool ExaminePage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, std::string("ResumeAction")))
    {
        if (GamePageHost* host = GamePageHost::Get())
            host->OpenPage(PageRequest(MainGameSubState::Play));
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void ExaminePage::SetObjectToExamine(PlaceableObject* placeable)
{
    m_object = PlaceableHandle::Of(placeable);
}

PlaceableObject* ExaminePage::GetObjectToExamine() const
{
    GamePageHost* host = GamePageHost::Get();
    const GameWorld* world = host ? host->GetWorld() : nullptr;
    // The handle is checked against the current world on each call, so the raw pointer inside it
    // is never returned unchecked. Callers should ask again rather than keep the result.
    return m_object.IsValid(world) ? m_object.placeable : nullptr;
}

void ExaminePage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (!visible)
    {
        // Each show needs a fresh SetObjectToExamine, because hiding empties the handle; showing
        // again without one logs errors and leaves the panels blank.
        m_object.Reset();
        return;
    }
    PlaceableObject* placeable = GetObjectToExamine();
    // The part may have been destroyed (or its grid) between the request and the show:
    // the handle no longer names it, and the panels stay empty.
    if (!placeable && !m_object.IsEmpty())
        LogError(L"The object to examine no longer exists");
    FillShipPanel(placeable);
    FillObjectPanel(placeable);
}

void ExaminePage::OnShow(int32_t width, int32_t height)
{
    UIElement* content = FindElement(L"PageContentContainer", true);
    if (!content)
        return;
    content->SetLocalScale(Vector2(1.0f, 1.0f));
    // The smaller ratio wins, so the whole design fits in the window: 1280 x 1024 gives min(0.667,
    // 0.948), about 0.667, and leaves spare height.
    const float s = std::min(static_cast<float>(width) / DesignWidth, static_cast<float>(height) / DesignHeight);
    content->SetLocalScale(Vector2(s, s));
}

void ExaminePage::FillShipPanel(PlaceableObject* placeable)
{
    if (!m_shipTitle || !m_shipText)
        return;
    std::wstring title, text;
    if (!placeable)
    {
        // Only an empty handle is reported here. A handle whose object has gone was already logged
        // by SetVisible, which would otherwise be followed by a misleading second message.
        if (m_object.IsEmpty())
            LogError(L"m_ObjectToExamine should not be NULL here");
    }
    else if (!DescribeOwner(*placeable, title, text))
        LogError(L"Examining an object that isn't attached to a ship, or building.");
    // Set even when the strings are empty, which wipes the text left from the part examined
    // before.
    m_shipTitle->SetText(title);
    m_shipText->SetText(text);
}

void ExaminePage::FillObjectPanel(PlaceableObject* placeable)
{
    if (!m_objectTitle || !m_objectText)
        return;
    std::wstring title, text;
    if (placeable)
        DescribeObject(*placeable, title, text);
    else if (m_object.IsEmpty())
        LogError(L"m_ObjectToExamine should not be NULL here");
    m_objectTitle->SetText(title);
    m_objectText->SetText(text);
}

bool ExaminePage::DescribeOwner(const PlaceableObject& placeable, std::wstring& title, std::wstring& text)
{
    title.clear();
    text.clear();
    BlockGridObject* grid = placeable.GetGrid();
    // A dynamic_cast of null gives null, so a part without a cluster and one with another kind of
    // cluster both fail the test below.
    const ConnectedComponentCluster* cluster = dynamic_cast<const ConnectedComponentCluster*>(placeable.GetCluster());
    if (!grid || !cluster)
        return false;

    // Power comes from the part's own cluster, not from the whole grid, and so do the thrust,
    // weight and lift used further down.
    const int32_t available = Truncated(cluster->GetProducedPower());
    const int32_t required = Truncated(cluster->GetRequiredPower());
    const Airship* ship = dynamic_cast<const Airship*>(grid);
    if (!ship)
    {
        title = L"Building Info:";
        text = FormatWString(L"Power Available:  %d\n", available) + FormatWString(L"Power Required:  %d\n", required);
        return true;
    }

    const std::wstring& name = ship->GetNameString();
    title = name.empty() ? std::wstring(L"Ship Info:") : FormatWString(L"Info for Ship:  %s", name);
    std::wstring owner = L"None";
    // Any dock id other than -1 counts as the player's ship. Otherwise the first crew member names
    // the owner, and a ship without crew keeps "None".
    if (ship->GetDockId() != -1)
        owner = L"You";
    else
    {
        const Vector<CrewCharacter*> crew = ship->GetCrew().GetMembers();
        if (!crew.empty())
            owner = crew.front()->GetName();
    }
    PhysicsController* body = ship->GetController();
    // Without a physics body the mass falls back to the ship's own sum.
    const float mass = body ? body->GetMass() : ship->GetMassSum();
    const Vector2 thrust = cluster->GetTotalThrust();
    // Lift first cancels weight, and lift beyond the weight is not added to the thrust. With
    // weight 100, lift 30 and upward thrust 90, the net weight is 70 and 20 is shown; with lift
    // 130 the net weight is 0 and the full 90 is shown. Too little thrust shows 0, not a negative
    // number.
    const float netWeight = std::max(0.0f, cluster->GetWeight() - cluster->GetLift());
    const float vertical = std::max(0.0f, thrust.y - netWeight);
    const float horizontal = std::max(0.0f, thrust.x);
    text = FormatWString(L"Owner:  %s\n", owner) + L"\n" + FormatWString(L"Mass:  %.2f\n", static_cast<double>(mass)) +
           FormatWString(L"Power Available:  %d\n", available) + FormatWString(L"Power Required:  %d\n", required) +
           FormatWString(L"Vertical Thrust:  %d\n", Truncated(vertical)) +
           FormatWString(L"Horizontal Thrust:  %d\n", Truncated(horizontal));
    return true;
}

void ExaminePage::DescribeObject(const PlaceableObject& placeable, std::wstring& title, std::wstring& text)
{
    title = placeable.GetNameString() + L" Info:";
    text.clear();
    // The order decides: a part that matched both types would get the powered text, and the engine
    // branch would not run.
    if (const PoweredShipComponent* powered = dynamic_cast<const PoweredShipComponent*>(&placeable))
        powered->AppendExamineText(text);
    else if (const EngineShipComponent* engine = dynamic_cast<const EngineShipComponent*>(&placeable))
        text = FormatWString(L"Mass:  %.2f\n", static_cast<double>(engine->GetMass())) + L"\n" +
               FormatWString(L"Power Produced:  %d\n", Truncated(engine->GetProducedPower()));
    else
        text = L"No information is avilable for this item.";
}
