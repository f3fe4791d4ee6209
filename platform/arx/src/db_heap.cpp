// The host heap: malloc with a test switch that makes chosen allocations fail.
#include <cstdlib>

#include "acheap.h"

namespace {
int s_pass = 0;  // allocations that still succeed before failing starts
int s_fail = 0;  // allocations that fail after that
}  // namespace

void* acHeapAlloc(void*, size_t nSize) {
  if (s_fail > 0) {
    if (s_pass > 0) {
      --s_pass;
    } else {
      --s_fail;
      return nullptr;
    }
  }
  return std::malloc(nSize ? nSize : 1);
}

void acHeapFree(void*, void* p) { std::free(p); }

void acHeapFailNext(int count, int after) {
  s_fail = count > 0 ? count : 0;
  s_pass = after > 0 ? after : 0;
}
