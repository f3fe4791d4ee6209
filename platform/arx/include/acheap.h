// The host heap: every database object and result buffer is allocated here, so a test can
// make allocations fail and watch the "not enough memory" roads of its callers.
#pragma once

#include <cstddef>

// Returns null when the heap refuses (or the test switch below says so); never throws.
void* acHeapAlloc(void* hHeap, size_t nSize);
void acHeapFree(void* hHeap, void* p);

// Test switch of this stand-in: after `after` more allocations succeed, the next `count` fail.
// acHeapFailNext(0) switches it off.
void acHeapFailNext(int count, int after = 0);
