#pragma once
// Every heap allocation of the benchmark process is counted, so a frame that allocates shows it.
long long heapAllocations();
