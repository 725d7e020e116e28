#pragma once

class QPainter;

// The timer table as a recording run sees it: kept going every 200 ms while its own window is closed,
// and asked for its most urgent timers, which the background window shows.
class UrgentTimers {
public:
    virtual ~UrgentTimers() = default;
    virtual void UpdateTimers() = 0;
    // A timer has run out or is about to (UrgentTimer or UrgentNextAnimalTimer above 0).
    virtual bool HasUrgentTimer() const = 0;
    // Draws the two most urgent timers with their top-left corner at the painter's origin.
    virtual void DrawUrgentOverlay(QPainter& painter) = 0;
};
