#pragma once
// The state an archive keeps after each operation, in place of return values.

#include <cstdint>

enum ArchiveStatus : int32_t
{
    ArchiveOk = 0,        // the operation succeeded
    ArchiveError = 1,     // no file or buffer, a bad argument, a failed seek or C runtime call
    ArchiveShortRead = 2, // fewer bytes than requested were moved (memory output: transient)
};

// Archives keep no trace unless the build turns this on; the trace files are written in
// the working directory ("OutputArchiveLog.txt", "InputArchiveLog.txt").
#ifndef TORVELLAN_ARCHIVE_TRACE
#define TORVELLAN_ARCHIVE_TRACE 0
#endif

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "Archives store values in the machine's byte order, which must be little-endian."
#endif
