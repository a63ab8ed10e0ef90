#pragma once
// The processor's four-lane float instructions (SSE), for code that does the same float
// arithmetic on four values at once. Each lane rounds exactly as the scalar operation does.

#include <xmmintrin.h>
