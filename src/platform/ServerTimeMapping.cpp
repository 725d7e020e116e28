#include "ServerTimeMapping.h"

#include <algorithm>

double ServerTimeMapping::eventTime(std::uint32_t serverMs, double readAt) {
    // Events come in order; a time far below the last one is the counter starting again from zero.
    if (m_lastServerMs && serverMs<*m_lastServerMs&& * m_lastServerMs - serverMs> 0x80000000u)
        ++m_wraps;
    m_lastServerMs = serverMs;
    const double serverSeconds = (double(m_wraps) * 4294967296.0 + serverMs) / 1000.0;
    m_offset = m_offset ? std::min(*m_offset, readAt - serverSeconds) : readAt - serverSeconds;
    return serverSeconds + *m_offset;
}
