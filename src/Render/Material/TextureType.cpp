/*
 * Maps each texture kind to its enumerator's spelling, by which MaterialManager names the values
 * it exports to material files.
 */
#include "Render/Material/TextureType.h"

#include "Core/Assert.h"

const char* TextureTypeToString(int type)
{
    switch (type)
    {
    case Color2DType: return "Color2DType";
    case Depth2DType: return "Depth2DType";
    case Shadow2DType: return "Shadow2DType";
    case CubeMapType: return "CubeMapType";
    default: break;
    }
    LogError(L"Invalid mode: %d", type);
    return "";
}
