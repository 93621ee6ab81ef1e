#pragma once
// Counts heap allocations made by this program, so benchmarks can report how many a warm frame
// makes. Link the object library `bench_alloc_counter`: it replaces the global operator new.
namespace bench {
long long allocations();
}  // namespace bench
