#pragma once

// Lets the windows' pending events run while a model waits for a key.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void ProcessPendingEvents() = 0;
    virtual void SleepMs(int milliseconds) = 0;
};
