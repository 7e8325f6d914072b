#pragma once

namespace qv {

// Lets a live page do its heavier refresh on every fifth second: Next() is true on the 5th, 10th,
// 15th ... call after creation or after Reset().
class SlowTick {
public:
    bool Next();
    void Reset();

private:
    int m_count = 0;
};

} // namespace qv
