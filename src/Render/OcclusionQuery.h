#pragma once
// Counts the samples that the draws between Begin and End let through the depth and
// stencil tests (one GL occlusion query). GetSampleCount waits for the result.
//
//   query->Begin();
//   ... draw ...
//   query->End();
//   if (query->GetSampleCount() > 0) ...
//
// Made without GL (before Renderer::Init, or without a window) the query is invalid: every
// call does nothing and the count is 0.

#include <cstdint>

class OcclusionQuery
{
public:
    OcclusionQuery();
    // Deletes the GL query.
    ~OcclusionQuery();

    bool IsValid() const { return m_name != 0; }
    // The GL query name; 0 when invalid.
    uint32_t GetName() const { return m_name; }

    // One query at a time may be counting.
    void Begin();
    void End();
    // Whether GetSampleCount would return at once.
    bool IsResultAvailable() const;
    // The samples counted between the last Begin and End; waits until they are known.
    uint32_t GetSampleCount() const;

private:
    OcclusionQuery(const OcclusionQuery&) = delete;
    OcclusionQuery& operator=(const OcclusionQuery&) = delete;

    uint32_t m_name = 0;
    bool m_counting = false;
};
