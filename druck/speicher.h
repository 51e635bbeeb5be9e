// Freed heap memory handed back to the system: glibc keeps what threads free
// in their arenas. Left out under AddressSanitizer, which keeps the heap
// itself; glibc's trim there mixes in arenas that serve no allocation, and a
// thread ending afterwards can trip glibc's arena accounting.
#pragma once

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define DRUCK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRUCK_ASAN 1
#endif
#endif

inline void FreienSpeicherZurueckgeben() {
#ifndef DRUCK_ASAN
  malloc_trim(0);
#endif
}
