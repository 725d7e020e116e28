#pragma once

#include <cstdint>
#include <optional>

// Places the X server's event times (milliseconds on the server's own 32-bit counter, which wraps after
// 49.7 days) on the program's monotonic clock. An event is read after it happened, so the smallest gap
// between reading an event and its server time seen so far is the best offset between the two clocks;
// it is learnt from every event as it is read. A round trip that asks the server for its time gives a
// closer start: the server's answer lies between sending and receiving.
class ServerTimeMapping {
public:
    // The server's time `serverMs` asked for at `sentAt` and answered by `answeredAt`.
    void Calibrate(std::uint32_t serverMs, double sentAt, double answeredAt);
    // The moment of an event with server time `serverMs`, read at `readAt` (program's monotonic seconds).
    double EventTime(std::uint32_t serverMs, double readAt);

private:
    double ServerSeconds(std::uint32_t serverMs);
    void Offer(double offset);

    std::optional<std::uint32_t> m_lastServerMs;
    std::int64_t m_wraps = 0;
    std::optional<double> m_offset;
};
