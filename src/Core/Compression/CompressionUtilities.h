#pragma once
// The zlib side of the compressed archives. A compressed file is one bare zlib stream
// (two header bytes, deflate data, Adler-32 trailer) holding the archive bytes.

#include <cstdint>

class MemoryOutputArchive;
class OutputArchive;

// The most bytes a compressed file may inflate to (a save, a cached area): well above the
// largest world the game makes, far below the machine. A stream that inflates past it is
// refused as soon as it gets there, with EFBIG in LastFileError and a line in the log; the
// compressed output archive refuses to collect more.
constexpr int32_t MaxInflatedSize = 256 * 1024 * 1024;

// Deflates size bytes of data into the file at path. The stream goes to a temporary file
// in the same folder, which is synced to the disk and replaces path only once it is
// complete (Platform::CommitTemporaryFile), so a failed write
// leaves any earlier file as it was. On failure LastFileError holds the reason and the
// result is false.
bool CompressBufferToFile(const wchar_t* path, const void* data, int32_t size);

// Inflates the file at path and writes the bytes to out in 16384-byte pieces. A cut stream
// still delivers the bytes inflated before its end, a damaged one the whole pieces inflated
// before the damage. A file larger than any
// stream within MaxInflatedSize is refused by its size (EFBIG, a line in the log) unread. True only when the whole
// stream was inflated and written; an open or read failure leaves its C runtime error in
// LastFileError. A stream past MaxInflatedSize delivers nothing past the limit.
bool DecompressFileToArchive(const wchar_t* path, OutputArchive& out);

// The same for a memory archive, in one pass: the bytes collect in pieces that are copied
// into the archive's buffer, grown once to the exact size, when the stream ended within
// MaxInflatedSize (a stream past it is refused with no block of its size taken). The bytes,
// the result and LastFileError are those DecompressFileToArchive gives.
bool DecompressFileToMemory(const wchar_t* path, MemoryOutputArchive& out);

// The bytes inflated by the reads above since the program started, those refused past the
// limit included: how much work a read did, for tests and benchmarks.
int64_t InflatedByteCount();

// Inflates only the first size bytes of the file at path into out: for readers that need a
// file's header and not its body. True when that many bytes came out of a sound stream
// (its end need not have been reached); an open failure leaves LastFileError set.
bool DecompressFilePrefix(const wchar_t* path, void* out, int32_t size);
