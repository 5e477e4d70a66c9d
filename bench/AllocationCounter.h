#pragma once

// Heap allocations made by this process so far: every benchmark executable
// replaces the global operator new with a counting one (AllocationCounter.cpp).
long AllocationCount();
