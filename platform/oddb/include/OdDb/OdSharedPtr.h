#pragma once
// Shared owner of a plain (not run-time) value handed out by the library, such as the
// colour that user input answers with.

#include <memory>

template <class T> using OdSharedPtr = std::shared_ptr<T>;
