/*
 * Reads or skips the files embedded in an archive, checking each entry's name and size before
 * touching its bytes. Both public functions share one loop, where a null output list means seeking
 * past the bytes. The loop stops at the first bad entry, leaving earlier ones in the list and the
 * archive partway through.
 */
#include "Game/World/SaveFileNames.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Assert.h"

namespace
{
bool ReadEntries(InputArchive& archive, uint32_t count, Vector<SavedFile>* out, const wchar_t* owner)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        SavedFile file;
        archive.ReadWString(file.name);
        int32_t size = archive.ReadInt32();
        // Checked first, because after a short read neither the name nor the size can be relied
        // on.
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"%s: the saved files end early.", owner);
            return false;
        }
        if (!IsPlainFileName(file.name))
        {
            LogError(L"%s: refused the saved file name '%s'.", owner, file.name);
            return false;
        }
        // Bounding the size by what is left keeps a damaged value from causing a huge allocation.
        // With 60 bytes left, 60 is accepted while 61 and -1 are refused.
        int64_t left = static_cast<int64_t>(archive.Size()) - archive.Tell();
        if (size < 0 || size > left)
        {
            LogError(L"%s: the saved file '%s' of %d bytes does not fit in the %d bytes left.", owner, file.name,
                     size, static_cast<int32_t>(left < 0 ? 0 : left));
            return false;
        }
        if (out)
        {
            file.bytes.resize(static_cast<size_t>(size));
            if (size > 0)
                archive.Read(&file.bytes[0], size);
            out->push_back(file);
        }
        else
        {
            archive.Seek(archive.Tell() + size);
        }
        if (archive.GetStatus() != ArchiveOk)
            return false;
    }
    return true;
}
} // namespace

bool IsPlainFileName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    // Only a whole name of one or two dots is refused above, so "a..b" passes. An embedded null is
    // refused because it would cut the name short wherever it is used as a C string.
    for (wchar_t c : name)
        if (c == L'/' || c == L'\\' || c == L':' || c == L'\0')
            return false;
    return true;
}

bool ReadSavedFiles(InputArchive& archive, uint32_t count, Vector<SavedFile>& out, const wchar_t* owner)
{
    return ReadEntries(archive, count, &out, owner);
}

bool SkipSavedFiles(InputArchive& archive, uint32_t count, const wchar_t* owner)
{
    return ReadEntries(archive, count, nullptr, owner);
}
