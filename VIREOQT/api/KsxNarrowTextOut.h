#pragma once
// The one road of the narrow dialog getters: the wide form writes into a wide buffer
// of the caller's size, its text goes into the caller's buffer in the locale's code
// page, cut to the buffer's size less one and a terminator. Used by the dialog
// operations in VIREOQT/api/.

#include <Tq/Win32_StdLib.h>

#include <QByteArray>
#include <QString>

#include <vector>

template <class WideCall> int ksxNarrowTextOut(char* buffer, int size, WideCall wideCall)
{
    if (buffer == nullptr || size < 1)
        return wideCall(nullptr);
    std::vector<wchar_t> wide(static_cast<std::size_t>(size), L'\0');
    const int result = wideCall(wide.data());
    wide.back() = L'\0';
    const QByteArray bytes = QString::fromWCharArray(wide.data()).toLocal8Bit();
    CWin32_StdLib::strncpy_s(buffer, static_cast<std::size_t>(size), bytes.constData(),
                             static_cast<std::size_t>(size) - 1);
    return result;
}
