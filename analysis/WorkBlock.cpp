#include "WorkBlock.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace korvane {

namespace {

// The large page of x86-64 and most other processors Linux runs on; a block
// of a few hundred kilobytes is worth one.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kWorthALargePage = kLargePage / 8;

} // namespace

void WorkBlock::Release::operator()(std::byte* p) const
{
    std::free(p);
}

void WorkBlock::Reserve(std::size_t bytes)
{
    if (bytes <= size_ && data_)
        return;
    data_.reset();
    size_ = 0;
    const bool large = bytes >= kWorthALargePage;
    const std::size_t alignment = large ? kLargePage : 64;
    const std::size_t rounded = (std::max<std::size_t>(bytes, 1) + alignment - 1) / alignment * alignment;
    void* p = std::aligned_alloc(alignment, rounded);
    if (!p)
        throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    // Only advice: where the system has no large pages, small ones serve.
    if (large)
        (void)madvise(p, rounded, MADV_HUGEPAGE);
#endif
    data_.reset(static_cast<std::byte*>(p));
    size_ = rounded;
}

} // namespace korvane
