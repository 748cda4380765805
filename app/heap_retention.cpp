#include "app/heap_retention.h"

// Any C library header defines __GLIBC__ where glibc is the library.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedHeapForReuse() {
#if defined(__GLIBC__)
    // Setting the threshold by hand also stops glibc from moving it on its
    // own; failure leaves the default, which is merely slower.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreedHeapBytes));
#endif
}
