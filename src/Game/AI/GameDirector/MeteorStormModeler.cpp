/*
 * Turns a noise curve into a storm. Each update maps the noise to a target, moves the intensity
 * toward it, passes that intensity to the spawner, spends the elapsed time on spawn picks and
 * blends the sky tint. The table is read once, at construction, which is also the only time a
 * barrier can be laid, so the world must already have its current area by then.
 */
#include "Game/AI/GameDirector/MeteorStormModeler.h"

#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/VisiblePhysicalObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// Frame times are floats: summed over many frames they may fall a hair short of a pick
// that is due. A thousandth of a pick is far below anything a player could see.
constexpr double BacklogTolerance = 1e-3;
} // namespace

MeteorStormModeler::MeteorStormModeler(GameWorld* world, ScriptTableAccessor& table) : m_world(world)
{
    const float period = table.GetFloat("intensityPeriod", 0.0f, true);
    // A period of 0 or less would draw a new target every frame: the storm stays still.
    m_valid = period > 0.0f;
    m_intensityNoise.Initialize(m_valid ? period : 1.0f, 1.0f);
    m_intensityChangeSpeed = table.GetFloat("intensityChangeSpeed", 1.0f, true);
    m_minIntensity = table.GetFloat("minIntensity", 0.0f, true);
    m_maxIntensity = table.GetFloat("maxIntensity", 1.0f, true);
    m_minIntensitySkyTint = table.GetVector4("minIntensitySkyTint", Vector4(1.0f, 1.0f, 1.0f, 1.0f), true);
    m_maxIntensitySkyTint = table.GetVector4("maxIntensitySkyTint", Vector4(1.0f, 1.0f, 1.0f, 1.0f), true);
    m_skyTint = m_minIntensitySkyTint;
    {
        ScriptTableAccessor spawnList;
        if (table.GetTable("spawnList", spawnList))
            m_spawner.Load(spawnList, 1.0f, world);
    }
    if (table.GetBool("createBottomBarrier", false, false) && m_valid)
        CreateBottomBarrier();
}

MeteorStormModeler::~MeteorStormModeler()
{
    m_spawner.ClearSpawnList();
}

MeteorStormModeler* MeteorStormModeler::Create(GameWorld* world, ScriptTableAccessor& table, const std::wstring& file)
{
    // Read with a fallback of 0, so a table without the key ends in the refusal below.
    const float period = table.GetFloat("intensityPeriod", 0.0f, false);
    // The negated test also refuses a NaN period, which "period <= 0" would let through.
    if (!(period > 0.0f))
    {
        LogError(L"%s: \"intensityPeriod\" is %f; it must be above 0, and the meteor storm is not built", file.c_str(),
                 static_cast<double>(period));
        return nullptr;
    }
    return ENGINE_NEW MeteorStormModeler(world, table);
}

float MeteorStormModeler::ComputeTarget(float noise, float minIntensity, float maxIntensity)
{
    // Noise -1 gives the minimum and 1 the maximum. With bounds 0.2 and 0.6, noise 0 gives level
    // 0.4 and a target of about 0.63: the bounds apply before the square root, so the target can
    // exceed maxIntensity.
    const float level = minIntensity + (maxIntensity - minIntensity) * (noise + 1.0f) * 0.5f;
    return std::sqrt(std::min(std::max(level, 0.0f), 1.0f));
}

float MeteorStormModeler::AdvanceNoise(float dt)
{
    m_intensityNoise.Update(dt);
    return m_intensityNoise.GetValue();
}

void MeteorStormModeler::Update(float dt)
{
    if (!m_valid)
        return;
    const float noise = AdvanceNoise(dt);
    m_targetIntensity = ComputeTarget(noise, m_minIntensity, m_maxIntensity);
    // It builds up at a bounded rate and dies down at once.
    if (m_intensity < m_targetIntensity)
        m_intensity = std::min(m_intensity + m_intensityChangeSpeed * dt, m_targetIntensity);
    else
        m_intensity = m_targetIntensity;

    // Set before the picks, so that they are made at this frame's intensity.
    m_spawner.SetIntensity(m_intensity);

    if (m_intensity > 0.0f && !m_spawner.IsEmpty())
    {
        // A dt of 0.05 adds 3 and yields three picks; 0.1 adds 6, of which four are spent and two
        // dropped below. The fraction carries over to the next frame.
        m_spawnBacklog += static_cast<double>(dt) / static_cast<double>(SpawnInterval);
        int picks = 0;
        while (m_spawnBacklog >= 1.0 - BacklogTolerance && picks < MaxSpawnsPerFrame)
        {
            SpawnOne();
            m_spawnBacklog -= 1.0;
            ++picks;
        }
        // A frame too long for its picks drops the rest rather than catching up later.
        if (m_spawnBacklog >= 1.0)
            m_spawnBacklog -= std::floor(m_spawnBacklog);
    }
    else
    {
        // A calm spell clears the fraction, so the next storm starts with no time saved up.
        m_spawnBacklog = 0.0;
    }

    // Blended by the target, not the intensity, so the sky changes ahead of a storm that is still
    // building up.
    m_skyTint = m_minIntensitySkyTint + (m_maxIntensitySkyTint - m_minIntensitySkyTint) * m_targetIntensity;
    if (WorldArea* area = m_world ? m_world->GetCurrentArea() : nullptr)
        area->SetSkyTint(m_skyTint, true);
}

void MeteorStormModeler::SpawnOne()
{
    const SpawnListEntry* entry = m_spawner.SelectEntry();
    // A rejected entry still costs its pick, because Update subtracts one whatever happens here.
    if (!entry || entry->spawnFile.empty() || m_intensity > entry->maxMeteorStormIntensity)
        return;
    if (entry->spawnType == SpawnType::Ship || entry->spawnType == SpawnType::PhysicalObject)
        return;
    m_spawner.Spawn(*entry, m_world);
}

bool MeteorStormModeler::HasBottomBarrier(const GameWorld* world)
{
    if (!world)
        return false;
    for (const auto& pair : world->GetObjects())
    {
        const GameObject* object = pair.second;
        // Objects already being destroyed do not count, so a new barrier may replace one on its
        // way out.
        if (object && !object->IsDestroyed() && object->GetObjectFile() == BottomBarrierFile)
            return true;
    }
    return false;
}

void MeteorStormModeler::CreateBottomBarrier()
{
    WorldArea* area = m_world ? m_world->GetCurrentArea() : nullptr;
    if (!area)
        return;
    // The barrier is saved with the area: one from an earlier build is still there.
    if (HasBottomBarrier(m_world))
        return;
    const AABB bounds = area->GetBoundsWithBorder();
    const Vector3 position(bounds.GetCentre().x, bounds.min.y, 0.0f);
    VisiblePhysicalObject* barrier = m_world->CreateObjectOfType<VisiblePhysicalObject>(BottomBarrierFile, &position, 0.0f);
    if (!barrier)
        return;
    if (!m_world->AddObject(barrier))
    {
        LogError(L"The world refused the object of '%s'", BottomBarrierFile);
        // The world did not take the object, so it is discarded here and the stored id stays
        // invalid.
        GameWorld::DiscardObject(barrier);
        return;
    }
    m_bottomBarrierId = barrier->GetId();
}
