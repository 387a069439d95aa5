#include "platform/Heap.h"

#include <malloc.h>

void KeepHeapPages()
{
    // Large blocks from the heap rather than from maps of their own (32 MB is the largest
    // threshold allowed), and no trimming of the heap's top below 1 GB.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
}
