#include "common/HeapSettings.h"

#include <malloc.h>

namespace qv {

void HeapSettings::Apply()
{
    // A fixed threshold also stops glibc from raising it after the first large block is freed.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    // A fixed mapping threshold leaves the trim threshold at its default of 128 KiB, and a report that
    // builds a day frees more than that at the top of the heap: every read then gave those pages back
    // and faulted them in again, which took several times longer than the work itself. Twice the
    // mapping threshold is what glibc would pick itself for that threshold. The program still gives
    // all free memory back when it falls idle (malloc_trim).
    mallopt(M_TRIM_THRESHOLD, kTrimBytes);
    // The main thread's arena and one for every other thread: the ticks, the pool and Qt's own threads
    // allocate little and seldom, so sharing costs nothing noticeable.
    mallopt(M_ARENA_MAX, kArenas);
}

} // namespace qv
