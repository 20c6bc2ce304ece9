#include "TqFuzzEnvironment.h"

#include "customization/TqUIGroupImpl.h"

#include <QDomDocument>

#include "cadlib/ODASystemServices.h"

#include <Tq/StandInHooks.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdInitialize.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace
{
// Never destroyed: the CAD library holds it until its own state goes at exit, which a
// fuzzing process reaches without stopping the library.
CODASystemServices& systemServices()
{
    static auto* s_services = new OdStaticRxObject<CODASystemServices>;
    return *s_services;
}

// Inputs are rewritten once per execution: in memory, where the system has a memory
// file system, a write and a truncation cost a fraction of a disk file's.
QString fuzzEnvironmentScratchTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString parent =
        shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return QDir(parent).filePath(QStringLiteral("tqfuzz-XXXXXX"));
}
} // namespace

TqFuzzEnvironment::LibraryStarted::LibraryStarted()
{
    // Message boxes and dialogs must answer at once, never wait for a person.
    standin::kernel::setScriptedMode(true);
    odInitialize(&systemServices());
}

TqFuzzEnvironment::TqFuzzEnvironment() : m_scratch(fuzzEnvironmentScratchTemplate())
{
    if (!m_scratch.isValid())
        std::abort();
    m_services.host = &m_host;
    SetTqSystemServices(&m_services);
}

TqFuzzEnvironment::~TqFuzzEnvironment()
{
    SetTqSystemServices(nullptr);
}

QString TqFuzzEnvironment::WriteScratch(const QString& name, const std::uint8_t* data,
                                        std::size_t size)
{
    const QString path = QDir(m_scratch.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

void TqFuzzEnvironment::WriteGroup(const CTqUIGroupImpl& group)
{
    // The group's elements are what saving writes; turning them into text is Qt's own
    // work, which would cost more than the group and reach none of its code.
    QDomDocument written;
    QDomElement root = written.createElement(QStringLiteral("ui"));
    written.appendChild(root);
    group.SaveXML(root);
}
