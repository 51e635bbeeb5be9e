// Movable memory blocks, the way one station or one text is handed between a
// program and a library: numbered handles with allocate, lock, unlock and free.
// One table serves the whole process (this is a shared library of its own).
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__GNUC__)
#define FPMEM_API __attribute__((visibility("default")))
#else
#define FPMEM_API
#endif

extern "C" {

// A new block of size bytes, zero-filled; 0 when size is 0 or no memory is left.
FPMEM_API uint16_t GlobalAllocBlock(uint32_t size);
// The block's memory, counting one lock more; nullptr for an unknown handle.
FPMEM_API void *GlobalLockBlock(uint16_t h);
// One lock less; false for an unknown handle or a block that is not locked.
FPMEM_API bool GlobalUnlockBlock(uint16_t h);
// Releases the block (whatever its lock count); false for an unknown handle.
FPMEM_API bool GlobalFreeBlock(uint16_t h);
// The size of the block in bytes; 0 for an unknown handle.
FPMEM_API uint32_t GlobalSizeBlock(uint16_t h);
// The number of locks held on the block; 0 for an unknown handle.
FPMEM_API uint16_t GlobalLockCount(uint16_t h);
}
