#pragma once

#include <QString>

// Memory for very long connection strings, faulted in huge pages: on a virtual machine the page
// faults of a string of many megabytes otherwise cost more than its whole parsing.
namespace datalinks {

// Marks the whole huge pages inside the block for the kernel to fault in a huge page at a time.
// Blocks under a huge page are left alone.
void adviseHugePages(void *data, qsizetype bytes);

// An empty string with room for capacity characters; from a megabyte on, the room begins on a
// huge-page boundary and is faulted in huge pages.
QString roomyString(qsizetype capacity);

} // namespace datalinks
