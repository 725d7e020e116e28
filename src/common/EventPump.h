#pragma once

// Lets the windows' pending events run while a model waits for a key.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processPendingEvents() = 0;
    virtual void sleepMs(int milliseconds) = 0;
};
