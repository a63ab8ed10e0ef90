#pragma once
// Parameters whose value comes from the renderer's shared drawing state at the moment they
// are applied: the camera of the running pass, the world matrix of the object being drawn,
// the window size and the frame time.

#include "Render/Material/EffectParameters/EffectParameter.h"

// "projectionMatrix": the current camera's projection, or the identity.
class ProjMatrixParameter : public EffectParameter
{
public:
    explicit ProjMatrixParameter(ScriptTableAccessor& table) : EffectParameter(table) {}
    EffectParameter* Clone() const override;
    void Apply() override;

private:
    ProjMatrixParameter(const ProjMatrixParameter&) = default;
};

// "projViewMatrix": world to clip space of the current camera, or the identity.
class ProjViewMatrixParameter : public EffectParameter
{
public:
    explicit ProjViewMatrixParameter(ScriptTableAccessor& table) : EffectParameter(table) {}
    EffectParameter* Clone() const override;
    void Apply() override;

private:
    ProjViewMatrixParameter(const ProjViewMatrixParameter&) = default;
};

// "viewMatrix": the current camera's view matrix, or the identity.
class ViewMatrixParameter : public EffectParameter
{
public:
    explicit ViewMatrixParameter(ScriptTableAccessor& table) : EffectParameter(table) {}
    EffectParameter* Clone() const override;
    void Apply() override;

private:
    ViewMatrixParameter(const ViewMatrixParameter&) = default;
};

// "worldMatrix": the renderer's current world matrix.
class WorldMatrixParameter : public EffectParameter
{
public:
    explicit WorldMatrixParameter(ScriptTableAccessor& table) : EffectParameter(table) {}
    EffectParameter* Clone() const override;
    void Apply() override;

private:
    WorldMatrixParameter(const WorldMatrixParameter&) = default;
};

// "screenSize": the renderer's window size in pixels.
class ScreenSizeParameter : public EffectParameter
{
public:
    explicit ScreenSizeParameter(ScriptTableAccessor& table) : EffectParameter(table) {}
    EffectParameter* Clone() const override;
    void Apply() override;

private:
    ScreenSizeParameter(const ScreenSizeParameter&) = default;
};

// "farDist": the current camera's far distance; no upload without a camera.
class FarDistParameter : public EffectParameter
{
public:
    explicit FarDistParameter(ScriptTableAccessor& table) : EffectParameter(table) {}
    EffectParameter* Clone() const override;
    void Apply() override;

private:
    FarDistParameter(const FarDistParameter&) = default;
};

// "dt": the frame time in seconds.
class DtParameter : public EffectParameter
{
public:
    explicit DtParameter(ScriptTableAccessor& table) : EffectParameter(table) {}
    EffectParameter* Clone() const override;
    void Apply() override;

private:
    DtParameter(const DtParameter&) = default;
};
