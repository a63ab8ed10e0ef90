#pragma once
// The intrusive reference count of shared objects. The creator holds the first
// reference; the last RemoveReference deletes the object.

#include <cstdint>

class RefObject
{
public:
    RefObject() {}
    RefObject(const RefObject&) : m_referenceCount(1) {}
    RefObject& operator=(const RefObject&) { return *this; }
    virtual ~RefObject();

    void AddReference() { ++m_referenceCount; }
    // The caller must not touch the object afterwards.
    void RemoveReference();
    int32_t GetReferenceCount() const { return m_referenceCount; }

private:
    int32_t m_referenceCount = 1;
};

// Replaces a held counted pointer: releases the old one, stores and references the new one.
template <typename T>
void ReplaceReference(T*& held, T* replacement)
{
    if (held == replacement)
        return;
    if (held)
        held->RemoveReference();
    held = replacement;
    if (held)
        held->AddReference();
}
