#pragma once
// Fixed-width integer and character types of the CAD library. Every stand-in and
// the program use these names; OdChar is the 32-bit wchar_t of Linux.

#include <cstdint>

using OdInt8 = std::int8_t;
using OdInt16 = std::int16_t;
using OdInt32 = std::int32_t;
using OdInt64 = std::int64_t;
using OdUInt8 = std::uint8_t;
using OdUInt16 = std::uint16_t;
using OdUInt32 = std::uint32_t;
using OdUInt64 = std::uint64_t;

using OdChar = wchar_t;
static_assert(sizeof(OdChar) == 4, "OdChar is a 32-bit wchar_t");

#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdString.h>
