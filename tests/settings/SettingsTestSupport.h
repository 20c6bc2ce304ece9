#pragma once
// Scratch folder and store helpers shared by the settings-store tests: every test
// works on files of its own folder, and a "reload" parses the written file afresh
// under a new name (QSettings keeps the values of a file it has just written).

#include "settings/TqSettingsImpl.h"
#include "../support/ScratchFiles.h"
#include "../support/SettingsFiles.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class SettingsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterSettingsFormat(); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    std::unique_ptr<CTqSettingsImpl> Open(const QString& name)
    {
        return std::make_unique<CTqSettingsImpl>(QSettings::UserScope, CTqString(Path(name)),
                                                 false);
    }

    // A store on a fresh copy of the file that store wrote (closing it first).
    std::unique_ptr<CTqSettingsImpl> Reload(CTqSettingsImpl& store)
    {
        store.End();
        const QString copy = QStringLiteral("reload-%1.xml").arg(++m_reloads);
        EXPECT_TRUE(QFile::copy(store.GetProfileFileName().toQString(), Path(copy)));
        return Open(copy);
    }

    static QByteArray Contents(const QString& path) { return ReadWholeFile(path); }

    static void WriteFile(const QString& path, const QByteArray& bytes) { WriteWholeFile(path, bytes); }

    // The format's writer and reader on memory.
    static QByteArray WriteMap(const QSettings::SettingsMap& map)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(CTqSettingsImpl::WriteXmlFile(buffer, map));
        return buffer.data();
    }

    static bool ReadMap(const QByteArray& bytes, QSettings::SettingsMap& map)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return CTqSettingsImpl::ReadXmlFile(buffer, map);
    }

    QTemporaryDir m_dir;
    int m_reloads = 0;
};
