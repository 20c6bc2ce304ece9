#pragma once
// The program's XML settings files as the tests use them: the format registered with
// Qt once for the run, and a file's settings read back as a map.

#include "settings/TqSettingsImpl.h"

#include <QFile>
#include <QSettings>
#include <QString>

// Registers the XML settings format the first time it is called in a run.
inline void RegisterSettingsFormat()
{
    static const bool registered = []
    {
        CTqSettingsImpl::OnCreate();
        return true;
    }();
    (void)registered;
}

// The settings an XML settings file holds; empty when it cannot be opened.
inline QSettings::SettingsMap ReadSettingsFile(const QString& path)
{
    QSettings::SettingsMap map;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        CTqSettingsImpl::ReadXmlFile(file, map);
    return map;
}
