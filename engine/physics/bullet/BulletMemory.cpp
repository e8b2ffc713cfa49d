#include "engine/physics/bullet/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

namespace spinshot {

namespace {

// Blocks up to this size are kept by size class, in steps of kGranule; larger ones go straight
// back to the heap (Bullet makes few: its arrays as they grow).
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestKept = 1024;
constexpr std::size_t kClassCount = kLargestKept / kGranule;
constexpr std::size_t kHeapBlock = kClassCount;  // the class of a block not kept
// In front of every block: its class, padded so that what follows keeps malloc's alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

struct FreeBlock
{
    FreeBlock* next;
};

struct Pool
{
    std::mutex lock;  // Bullet runs on the main thread; this only keeps a stray caller safe
    std::array<FreeBlock*, kClassCount> free{};
};

Pool& ThePool()
{
    // Never destroyed: Bullet may free after static destruction has begun.
    static Pool* pool = new Pool();
    return *pool;
}

void* Allocate(std::size_t size)
{
    const std::size_t kind = size == 0 ? 0 : (size - 1) / kGranule;
    if (kind >= kClassCount) {
        auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
        if (block == nullptr)
            return nullptr;
        *reinterpret_cast<std::size_t*>(block) = kHeapBlock;
        return block + kHeader;
    }
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> hold(pool.lock);
        if (FreeBlock* reused = pool.free[kind]) {
            pool.free[kind] = reused->next;
            return reused;
        }
    }
    auto* block = static_cast<unsigned char*>(std::malloc(kHeader + (kind + 1) * kGranule));
    if (block == nullptr)
        return nullptr;
    *reinterpret_cast<std::size_t*>(block) = kind;
    return block + kHeader;
}

void Free(void* memory)
{
    if (memory == nullptr)
        return;
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    const std::size_t kind = *reinterpret_cast<std::size_t*>(block);
    if (kind == kHeapBlock) {
        std::free(block);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    auto* freed = new (memory) FreeBlock{pool.free[kind]};
    pool.free[kind] = freed;
}

}  // namespace

void BulletMemory::Install()
{
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Free);
        return true;
    }();
    (void)installed;
}

}  // namespace spinshot
