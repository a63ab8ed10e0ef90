#pragma once
// Shots glance off a creature's armoured crest (the fixture with id 4 in its physics
// table): the part of the velocity along the surface normal is reversed and kept at 0.75 of
// its size, the shot turns to its new heading, leaves the surface by 0.1 and may now hit the
// one who fired it. A shot that passes through targets (numPassThroughs 1 or more) is never
// deflected, and one left slower than 1 unit a second stops there.
//
//   void MyAI::OnProjectileHit(projectile, position, normal, fixture, continueDefault, handled)
//   {
//       ProjectileRicochet::Apply(projectile, position, normal, fixture, continueDefault, handled);
//   }

#include "Core/Math/Vector3.h"

#include <cstdint>

class GameObject;

class ProjectileRicochet
{
public:
    static constexpr int32_t CrestFixtureId = 4;

    // continueDefault: whether the projectile's own handling of the hit goes on (true
    // unless deflected); handled: the hit's result (true when the deflected shot stops).
    // fixture: the hit fixture's id in x.
    static void Apply(GameObject* projectile, const Vector3& position, const Vector3& normal, const Vector3& fixture,
                      bool* continueDefault, bool* handled);
    // v with its component along n reversed and scaled by 0.75.
    static Vector3 Deflect(const Vector3& velocity, const Vector3& normal);
};
