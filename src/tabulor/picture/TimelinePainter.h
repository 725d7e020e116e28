#pragma once

class QPainter;
class TimelineLayout;

// Draws the picture the layout describes: a lane per event with its name, bars and ticks; comment
// markers above; intervals as shaded bands; the time axis with the recording's start and end marked.
// Marks closer than a pixel are drawn as one, so a recording of any length draws quickly.
void PaintTimeline(QPainter& painter, const TimelineLayout& layout);
