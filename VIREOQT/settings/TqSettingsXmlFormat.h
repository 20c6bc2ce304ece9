#pragma once
// The XML settings file: a "settings" root whose "group" elements mirror the group
// path and whose "setting" elements carry a value with its variant type name. Used
// by CTqSettingsImpl as its QSettings format and for a profile's patch files.

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;

class CTqSettingsXmlFormat
{
public:
    // Parses the device into key path -> value; false when the text has no root
    // element (empty, unreadable or malformed).
    static bool Read(QIODevice& device, QSettings::SettingsMap& map);
    // Writes the map as a settings file; false only when the device refuses the bytes.
    static bool Write(QIODevice& device, const QSettings::SettingsMap& map);

    // Type name written for a value ("" for a value without type).
    static QString TypeName(const QVariant& value);
    // The value as a written file gives it back (most types as their text).
    static QVariant ReadBack(const QVariant& value);
    // The three comments at the head of every settings file, blanks included.
    static QStringList WarningLines();
};
