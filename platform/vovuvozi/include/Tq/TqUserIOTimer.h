#pragma once
// Timing helpers for the command modules and add-ons: a switch and a millisecond
// counter that a long operation polls to pace itself. Declared here so that modules
// build against them; the program defines them.

// Sets the switch gl_bTimer (on at start).
void SetTimer(bool on);
// Stores the current time in milliseconds in gl_Counter.
void ResetTimer();
// False while at most ms milliseconds have passed since the last reset; otherwise
// resets and answers true.
bool IsTimerSet(unsigned int ms);
extern bool gl_bTimer;
extern unsigned int gl_Counter;
