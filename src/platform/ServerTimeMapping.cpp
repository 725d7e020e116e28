#include "ServerTimeMapping.h"

#include <algorithm>

void ServerTimeMapping::Calibrate(std::uint32_t serverMs, double sentAt, double answeredAt) {
    Offer((sentAt + answeredAt) / 2 - ServerSeconds(serverMs));
}

double ServerTimeMapping::EventTime(std::uint32_t serverMs, double readAt) {
    const double server = ServerSeconds(serverMs);
    Offer(readAt - server);
    return server + *m_offset;
}

double ServerTimeMapping::ServerSeconds(std::uint32_t serverMs) {
    // Times come in order; one far below the last is the counter starting again from zero.
    if (m_lastServerMs && serverMs < *m_lastServerMs && (*m_lastServerMs - serverMs) > 0x80000000u)
        ++m_wraps;
    m_lastServerMs = serverMs;
    return (double(m_wraps) * 4294967296.0 + serverMs) / 1000.0;
}

void ServerTimeMapping::Offer(double offset) {
    m_offset = m_offset ? std::min(*m_offset, offset) : offset;
}
