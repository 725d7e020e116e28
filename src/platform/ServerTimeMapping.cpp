#include "ServerTimeMapping.h"

#include <algorithm>

void ServerTimeMapping::calibrate(std::uint32_t serverMs, double sentAt, double answeredAt) {
    offer((sentAt + answeredAt) / 2 - serverSeconds(serverMs));
}

double ServerTimeMapping::eventTime(std::uint32_t serverMs, double readAt) {
    const double server = serverSeconds(serverMs);
    offer(readAt - server);
    return server + *m_offset;
}

double ServerTimeMapping::serverSeconds(std::uint32_t serverMs) {
    // Times come in order; one far below the last is the counter starting again from zero.
    if (m_lastServerMs && serverMs < *m_lastServerMs && (*m_lastServerMs - serverMs) > 0x80000000u)
        ++m_wraps;
    m_lastServerMs = serverMs;
    return (double(m_wraps) * 4294967296.0 + serverMs) / 1000.0;
}

void ServerTimeMapping::offer(double offset) {
    m_offset = m_offset ? std::min(*m_offset, offset) : offset;
}
