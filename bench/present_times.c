// Loaded into the floor program (LD_PRELOAD) by probe.py: times the gaps between its presented
// frames and prints their spread at exit. The floor does the same work every frame, so its
// longest over its median is what this machine's own unevenness adds to any program's frames.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double* gaps;
static int count, capacity;
static double last;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

void SDL_RenderPresent(void* renderer) {
    static void (*present)(void*);
    if (!present) *(void**)&present = dlsym(RTLD_NEXT, "SDL_RenderPresent"); // as POSIX spells it
    if (present) present(renderer);
    const double t = now(), since = last;
    last = t;
    if (since <= 0) return; // the first present ends no gap
    if (count == capacity) {
        const int more = capacity ? capacity * 2 : 4096;
        double* grown = realloc(gaps, (size_t)more * sizeof *grown);
        if (!grown) return; // the spread of the frames kept so far still stands
        gaps = grown;
        capacity = more;
    }
    gaps[count++] = t - since;
}

static int ascending(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

__attribute__((destructor)) static void report(void) {
    if (count < 2) return;
    qsort(gaps, (size_t)count, sizeof *gaps, ascending);
    fprintf(stderr, "present gaps: %d, median %.3f ms, longest %.3f ms, 99.9%% within %.3f ms\n", count,
            gaps[count / 2] * 1e3, gaps[count - 1] * 1e3, gaps[(int)((double)count * 0.999)] * 1e3);
}
