#pragma once

namespace qv {

// The allocator settings the program runs with. Set once at the start, before any thread is made; the
// benchmarks of the program's work set them too, so that they measure what the program does.
//
// Large blocks (decoded pictures, window images) are kept out of the arenas: they are mapped for
// themselves and unmapped when freed. Otherwise the arenas of the threads that decode the block
// screens' pictures keep that memory after the prompts have closed, out of reach of a trim. The arenas
// are capped at two, shared by all threads: each thread of the pool would otherwise get an arena of its
// own whose free pieces stay resident.
struct HeapSettings {
    // Blocks from this size up are mapped for themselves.
    static constexpr int kLargeBlockBytes = 4 * 1024 * 1024;
    // Free memory at the top of the heap is given back once it reaches this size.
    static constexpr int kTrimBytes = 2 * kLargeBlockBytes;
    static constexpr int kArenas = 2;

    static void Apply();
};

} // namespace qv
