/*
 * Deletes an object when its last reference is removed, so it must come from new and not be used
 * afterwards.
 */
#include "Core/RefObject.h"

#include "Core/Assert.h"

RefObject::~RefObject()
{
    ASSERT(m_referenceCount == 0, L"Deleting reference counted object with non-zero reference count");
}

void RefObject::RemoveReference()
{
    ASSERT(m_referenceCount > 0, L"Trying to remove a reference on an object without any references");
    --m_referenceCount;
    if (m_referenceCount <= 0)
    {
        // The destructor checks for exactly 0.
        m_referenceCount = 0;
        delete this;
    }
}
