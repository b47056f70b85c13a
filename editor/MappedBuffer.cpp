/*
 * Holds one anonymous private mapping whose address and size change together, so release() unmaps
 * exactly what reserve() obtained.
 */
#include "MappedBuffer.h"

#include <new>
#include <sys/mman.h>
#include <unistd.h>

void MappedBuffer::reserve(size_t bytes)
{
    if (bytes <= m_capacity)
        return;
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Doubling keeps a buffer filled one name at a time at a few remappings.
    size_t wanted = m_capacity ? m_capacity : page;
    while (wanted < bytes)
        wanted *= 2;
    // The block may move, so pointers taken from data() before growth must be fetched again; a
    // failure leaves both fields unchanged.
    void *data = m_data ? mremap(m_data, m_capacity, wanted, MREMAP_MAYMOVE)
                        : mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<char *>(data);
    m_capacity = wanted;
}

void MappedBuffer::release() noexcept
{
    if (m_data)
        munmap(m_data, m_capacity);
    m_data = nullptr;
    m_capacity = 0;
}
