#pragma once

#include <cstddef>
#include <utility>

// Memory taken from the system in pages and given back to it when the buffer goes. A list of a
// million names is returned to the system when the editor closes, whatever thresholds the heap
// allocator has reached by then; growing moves page mappings instead of copying bytes.
class MappedBuffer
{
public:
    MappedBuffer() = default;
    ~MappedBuffer() { release(); }
    MappedBuffer(MappedBuffer &&other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_capacity(std::exchange(other.m_capacity, 0))
    {
    }
    MappedBuffer &operator=(MappedBuffer &&other) noexcept
    {
        if (this != &other) {
            release();
            m_data = std::exchange(other.m_data, nullptr);
            m_capacity = std::exchange(other.m_capacity, 0);
        }
        return *this;
    }
    MappedBuffer(const MappedBuffer &) = delete;
    MappedBuffer &operator=(const MappedBuffer &) = delete;

    char *data() { return m_data; }
    const char *data() const { return m_data; }
    size_t capacity() const { return m_capacity; }
    // Makes room for at least bytes, keeping the contents; throws std::bad_alloc when the
    // system refuses.
    void reserve(size_t bytes);

private:
    void release() noexcept;

    char *m_data = nullptr;
    size_t m_capacity = 0;
};
