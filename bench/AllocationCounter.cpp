#include "bench/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// The C library's own allocator, which glibc exports under these names.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}

namespace spinshot {
namespace {

std::atomic<std::uint64_t> allocations{0};

void Count()
{
    allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::uint64_t AllocationCounter::Allocations()
{
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace spinshot

extern "C" {

void* malloc(std::size_t size) noexcept
{
    spinshot::Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    spinshot::Count();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) noexcept
{
    spinshot::Count();
    return __libc_realloc(memory, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    spinshot::Count();
    return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    spinshot::Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    spinshot::Count();
    void* allocated = __libc_memalign(alignment, size);
    if (allocated == nullptr)
        return ENOMEM;
    *memory = allocated;
    return 0;
}

void free(void* memory) noexcept
{
    __libc_free(memory);
}

}  // extern "C"
