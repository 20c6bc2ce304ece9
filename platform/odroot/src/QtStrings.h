#pragma once
// OdString <-> QString for the parts of the root library that work through Qt.

#include <OdRoot/OdString.h>

#include <QString>

#include <string>

namespace odroot::internal
{
inline QString toQString(const OdString& text)
{
    return QString::fromWCharArray(text.c_str(), text.getLength());
}

inline OdString toOdString(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    return OdString(wide.c_str(), int(wide.size()));
}
} // namespace odroot::internal
