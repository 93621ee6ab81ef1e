#include "engine/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <new>

namespace engine {
namespace {

// Blocks in classes of 32 bytes up to 2 KiB, each behind a header naming its class; larger
// requests go to the heap. Freed blocks go back to their class's list; chunks are kept.
constexpr size_t kHeader = 16, kStep = 32, kClasses = 64, kPerChunk = 32;
constexpr size_t kLarge = kClasses;

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* gFree[kClasses] = {};

void* blockAlloc(size_t size) {
    size_t cls = (size + kStep - 1) / kStep;
    if (cls >= kClasses) {
        auto* raw = static_cast<unsigned char*>(::operator new(size + kHeader));
        *reinterpret_cast<size_t*>(raw) = kLarge;
        return raw + kHeader;
    }
    if (!gFree[cls]) {
        size_t blockSize = kHeader + (cls ? cls : 1) * kStep;
        auto* chunk = static_cast<unsigned char*>(::operator new(blockSize * kPerChunk));
        for (size_t i = 0; i < kPerChunk; ++i) {
            auto* b = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
            b->next = gFree[cls];
            gFree[cls] = b;
        }
    }
    auto* raw = reinterpret_cast<unsigned char*>(gFree[cls]);
    gFree[cls] = gFree[cls]->next;
    *reinterpret_cast<size_t*>(raw) = cls;
    return raw + kHeader;
}

void blockFree(void* p) {
    if (!p) return;
    auto* raw = static_cast<unsigned char*>(p) - kHeader;
    size_t cls = *reinterpret_cast<size_t*>(raw);
    if (cls == kLarge) {
        ::operator delete(raw);
        return;
    }
    auto* b = reinterpret_cast<FreeBlock*>(raw);
    b->next = gFree[cls];
    gFree[cls] = b;
}

}  // namespace

void useBulletBlockPool() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(blockAlloc, blockFree);
        return true;
    }();
    (void)installed;
}

}  // namespace engine
