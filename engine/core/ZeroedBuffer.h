#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

// A byte buffer that starts all zero without its bytes being written: a large block comes from the
// system as fresh zero pages, and a page of it that nothing writes takes no memory. Suits a big
// buffer of which only a part is ever filled (a font's glyph page).
class ZeroedBuffer
{
public:
    ZeroedBuffer() = default;
    explicit ZeroedBuffer(std::size_t size) : bytes(static_cast<std::uint8_t*>(std::calloc(size, 1))), length(size)
    {
        if (!bytes && size > 0)
            throw std::bad_alloc();
    }
    ZeroedBuffer(ZeroedBuffer&& other) noexcept
        : bytes(std::move(other.bytes)), length(std::exchange(other.length, 0))
    {
    }
    ZeroedBuffer& operator=(ZeroedBuffer&& other) noexcept
    {
        bytes = std::move(other.bytes);
        length = std::exchange(other.length, 0);
        return *this;
    }

    std::uint8_t* data() { return bytes.get(); }
    const std::uint8_t* data() const { return bytes.get(); }
    std::size_t size() const { return length; }
    std::uint8_t& operator[](std::size_t index) { return bytes[index]; }
    const std::uint8_t& operator[](std::size_t index) const { return bytes[index]; }
    void clear()
    {
        bytes.reset();
        length = 0;
    }

private:
    struct Free
    {
        void operator()(std::uint8_t* block) const { std::free(block); }
    };
    std::unique_ptr<std::uint8_t[], Free> bytes;
    std::size_t length = 0;
};
