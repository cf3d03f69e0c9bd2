#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace korvane {

// The work vectors of a solve in one block of memory that outlives the
// solve when its owner does. Fresh memory costs a fault for every 4 KB page
// on first touch, which at the largest mesh is a good part of a whole solve;
// a block big enough for it is handed out in the system's large pages where
// it offers them, and a block that is kept is not touched afresh at all.
class WorkBlock {
public:
    // Room for at least `bytes`. The block is kept when it is big enough;
    // otherwise it is replaced and its contents are gone. Throws
    // std::bad_alloc when the memory cannot be had.
    void Reserve(std::size_t bytes);

    std::byte* Data() const { return data_.get(); }
    std::size_t Size() const { return size_; }

private:
    struct Release {
        void operator()(std::byte* p) const;
    };
    std::unique_ptr<std::byte, Release> data_;
    std::size_t size_ = 0;
};

// Lays consecutive arrays out in a block: first to measure (no block), then,
// with the same calls in the same order, to hand them out.
class BlockLayout {
public:
    BlockLayout() = default;
    explicit BlockLayout(std::byte* base) : base_(base) {}

    template <typename T>
    std::span<T> Take(std::size_t count)
    {
        offset_ = (offset_ + kAlignment - 1) / kAlignment * kAlignment;
        T* start = base_ ? reinterpret_cast<T*>(base_ + offset_) : nullptr;
        offset_ += count * sizeof(T);
        return {start, base_ ? count : 0};
    }

    std::size_t Bytes() const { return offset_; }

private:
    // A cache line, so that no two arrays share one.
    static constexpr std::size_t kAlignment = 64;
    std::byte* base_ = nullptr;
    std::size_t offset_ = 0;
};

} // namespace korvane
