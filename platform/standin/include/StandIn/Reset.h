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

// The one instance of a stand-in's state bundle T; resetAll() returns it to T().
template <class T>
T& resettableState()
{
    static T s;
    [[maybe_unused]] static const bool registered = registerReset([] { s = T(); });
    return s;
}

} // namespace standin
