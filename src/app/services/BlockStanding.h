#pragma once

namespace qv {

// How many prompt windows stand over the screens now, kept by the windows that hold them (any thread may
// read). The program reads it when it ends without a quit (the X server dropped its connection) to start
// itself again while a block stands.
class BlockStanding {
public:
    BlockStanding() = delete;

    static void Add() noexcept;
    static void Remove() noexcept;
    static bool Any() noexcept;
};

} // namespace qv
