#include "Render/Texture/Image.h"

#include "Core/Assert.h"
#include "Core/IO/GameFile.h"
#include "Core/Memory/MemoryManager.h"

Image::~Image()
{
    FreeData();
}

void Image::FreeData()
{
    if (m_data)
    {
        FreeMemory(m_data);
        m_data = nullptr;
    }
}

Image::Mipmap Image::GetMipmap(int32_t) const
{
    LogError(L"This image format does not support mipmaps. \n");
    Mipmap none = {nullptr, 0, 0, 0};
    return none;
}

uint8_t* Image::ReadWholeFile(const wchar_t* fileName, uint32_t& size)
{
    size = 0;
    GameFile file;
    file.Open(fileName, L"rb");
    if (!file.IsOpen())
        return nullptr;
    int32_t fileSize = file.GetSize();
    uint8_t* buffer = nullptr;
    if (fileSize > 0)
    {
        buffer = static_cast<uint8_t*>(Allocate(static_cast<uint32_t>(fileSize)));
        if (buffer)
            size = static_cast<uint32_t>(file.Read(buffer, 1, fileSize));
        else
            LogError(L"Not enough memory to read %s", fileName);
    }
    file.Close();
    return buffer;
}

bool Image::LoadWholeFile(const wchar_t* fileName)
{
    uint32_t size = 0;
    uint8_t* bytes = ReadWholeFile(fileName, size);
    if (!bytes)
        return false;
    bool loaded = LoadFromMemory(bytes, size, fileName);
    FreeMemory(bytes);
    return loaded;
}
