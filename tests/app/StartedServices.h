#pragma once
// A services object with the CAD library started on an installation and a user folder
// of a scratch folder of its own: the profiles load, so there is a current profile,
// and nothing of it outlives the test.

#include "app/TqSystemServicesImpl.h"

#include <Tq/CTqResources.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace apptest
{

class StartedServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.isValid());
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        m_oldApplicationDir = CTqUtils::applicationDirPath();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder(QStringLiteral("config"))));
        // The installation's version file is what lets the profiles load.
        SetApplicationDirPath(CTqString(folder(QStringLiteral("install/bin"))));
        SetTqResources(&m_resources);
        QFile version(folder(QStringLiteral("install/Default Files")) +
                      QStringLiteral("/version.xml"));
        ASSERT_TRUE(version.open(QIODevice::WriteOnly));
        version.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings><group "
                      "name=\"product\"><setting name=\"version\" type=\"QString\" "
                      "value=\"2014.4.28\"/></group></settings>\n");
        version.close();
        m_services.InitializeDWGDirect(nullptr, nullptr, nullptr);
        ASSERT_NE(m_services.GetHostAppServices(), nullptr);
    }
    void TearDown() override
    {
        m_services.UninitializeDWGDirect();
        SetTqResources(nullptr);
        SetApplicationDirPath(m_oldApplicationDir);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    // A folder of the scratch folder, made when missing.
    QString folder(const QString& name) const
    {
        QDir(m_scratch.path()).mkpath(name);
        return m_scratch.filePath(name);
    }

    QTemporaryDir m_scratch;
    QByteArray m_oldConfig;
    CTqString m_oldApplicationDir;
    CTqResourcesImpl m_resources{CTqString(L"")};
    CTqSystemServicesImpl m_services;
};

} // namespace apptest
