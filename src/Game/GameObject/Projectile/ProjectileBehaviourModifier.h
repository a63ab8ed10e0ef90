#pragma once
// A strategy that steers a projectile every frame (homing, orbiting, flowing around an
// obstacle). A projectile owns at most one, built from its "behaviourModifier" table by the
// registry of behaviour modifiers (ProjectileModifierRegistry), cloned with it and deleted
// with it. The shooter hands the projectile over with SetProjectile before the first Update.

class Projectile;

class ProjectileBehaviourModifier
{
public:
    ProjectileBehaviourModifier() {}
    virtual ~ProjectileBehaviourModifier() {}

    // A new copy of the settings; the caller owns it.
    virtual ProjectileBehaviourModifier* Clone() const = 0;
    // The projectile this modifier steers (not owned).
    virtual void SetProjectile(Projectile* projectile) { m_projectile = projectile; }
    virtual void Update(float dt) = 0;

    Projectile* GetProjectile() const { return m_projectile; }

protected:
    ProjectileBehaviourModifier(const ProjectileBehaviourModifier&) {}

    Projectile* m_projectile = nullptr;

private:
    ProjectileBehaviourModifier& operator=(const ProjectileBehaviourModifier&) = delete;
};
