#include "SlowTick.h"

namespace qv {

bool SlowTick::Next()
{
    ++m_count;
    if (m_count < 5) {
        return false;
    }
    m_count = 0;
    return true;
}

void SlowTick::Reset()
{
    m_count = 0;
}

} // namespace qv
