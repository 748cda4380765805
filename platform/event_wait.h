#pragma once

// Sleeps until a window-system event is pending or `seconds` have passed,
// whichever comes first, without removing the event. The wait is rounded
// down to whole milliseconds; below one millisecond it returns at once.
void WaitForEventOrTimeout(double seconds);
