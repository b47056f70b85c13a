#include "HugePages.h"

#include <sys/mman.h>

namespace datalinks {

// A block of many megabytes is faulted in a huge page at a time rather than 4 KB at a time: the
// faults otherwise cost as much as the parsing. Only the whole huge pages inside it are marked.
void adviseHugePages(void *data, qsizetype bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr quintptr hugePage = 2 * 1024 * 1024;
    if (bytes < qsizetype(hugePage))
        return;
    const quintptr begin = (quintptr(data) + hugePage - 1) & ~(hugePage - 1);
    const quintptr end = (quintptr(data) + quintptr(bytes)) & ~(hugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

// An empty string with room for capacity characters. From a megabyte on, the room begins on a
// huge-page boundary (the string's data may start anywhere in its block) and is faulted in huge
// pages: a few faults instead of hundreds, which on a virtual machine cost more than the text's
// whole parsing. The skipped start of the block is never touched, so it costs no memory.
QString roomyString(qsizetype capacity)
{
    if (capacity <= 0)
        return QString();
    constexpr qsizetype hugePage = 2 * 1024 * 1024;
    constexpr qsizetype hugeChars = hugePage / qsizetype(sizeof(char16_t));
    const bool huge = capacity * qsizetype(sizeof(char16_t)) >= hugePage / 2;
    // Whole huge pages for the room, and one more to move its start to a boundary.
    const qsizetype room = huge ? (capacity + hugeChars - 1) / hugeChars * hugeChars + hugeChars : capacity;
    auto [header, data] = QTypedArrayData<char16_t>::allocate(room);
    if (!header)
        qBadAlloc();
    char16_t *start = data;
    if (huge) {
        start = reinterpret_cast<char16_t *>((quintptr(data) + hugePage - 1) & ~quintptr(hugePage - 1));
        adviseHugePages(start, (data + room - start) * qsizetype(sizeof(char16_t)));
    }
    return QString(QString::DataPointer(header, start, 0));
}

} // namespace datalinks
