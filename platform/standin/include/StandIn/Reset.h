#pragma once
// Registry of functions that return a stand-in's global state to its start.
// Each stand-in registers once (usually from a static initialiser); test fixtures
// and the test main call resetAll() between tests.

#include <functional>

namespace standin
{

// Adds fn to the reset list; returns true so it can initialise a static.
bool registerReset(std::function<void()> fn);

// Calls every registered function in registration order, then clears the call log.
void resetAll();

} // namespace standin
