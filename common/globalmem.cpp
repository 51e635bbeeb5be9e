/*
 * Keeps memory blocks in one table for the whole process and hands them out by 16-bit handle. Each
 * exported function looks its handle up there, and an unknown one gives nullptr, false or 0. Locks
 * are merely counted and do not hold a block back from being freed.
 */
#include "globalmem.h"

#include <map>
#include <memory>
#include <new>

namespace {

struct Block {
  std::unique_ptr<unsigned char[]> data;
  uint32_t size = 0;
  uint16_t locks = 0;
};

// Handles 1..65535; a freed number is taken again only after all others were used.
class BlockTable {
 public:
  uint16_t alloc(uint32_t size) {
    if (size == 0 || blocks_.size() >= 65535) return 0;
    Block b;
    b.data.reset(new (std::nothrow) unsigned char[size]());
    if (!b.data) return 0;
    b.size = size;
    // The search wraps from 65535 to 0, skips 0 and goes on at 1. It ends because the size test
    // above leaves at least one handle free.
    uint16_t h = next_;
    while (h == 0 || blocks_.count(h)) ++h;
    next_ = static_cast<uint16_t>(h + 1);
    blocks_.emplace(h, std::move(b));
    return h;
  }
  Block *find(uint16_t h) {
    auto it = blocks_.find(h);
    return it == blocks_.end() ? nullptr : &it->second;
  }
  bool free(uint16_t h) { return blocks_.erase(h) > 0; }

 private:
  std::map<uint16_t, Block> blocks_;
  uint16_t next_ = 1;
};

BlockTable &table() {
  static BlockTable t;
  return t;
}

}  // namespace

extern "C" {

uint16_t GlobalAllocBlock(uint32_t size) { return table().alloc(size); }

void *GlobalLockBlock(uint16_t h) {
  Block *b = table().find(h);
  if (!b) return nullptr;
  // The count stops at 65535 instead of wrapping to 0.
  if (b->locks < 65535) ++b->locks;
  return b->data.get();
}

bool GlobalUnlockBlock(uint16_t h) {
  Block *b = table().find(h);
  if (!b || b->locks == 0) return false;
  --b->locks;
  return true;
}

bool GlobalFreeBlock(uint16_t h) { return table().free(h); }

uint32_t GlobalSizeBlock(uint16_t h) {
  Block *b = table().find(h);
  return b ? b->size : 0;
}

uint16_t GlobalLockCount(uint16_t h) {
  Block *b = table().find(h);
  return b ? b->locks : 0;
}
}
