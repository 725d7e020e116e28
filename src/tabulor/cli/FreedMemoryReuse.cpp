#include "FreedMemoryReuse.h"

#include <malloc.h>

void KeepFreedMemoryForReuse() {
    // The readers on every core hand megabytes of text per file to the writer, which frees it. By
    // default the allocator maps such blocks afresh and gives freed ones back, so every block's pages are
    // faulted in anew: for the occurrence list (hundreds of megabytes of text) that was half its
    // processor time. Below these sizes freed memory stays with the process and is reused.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}
