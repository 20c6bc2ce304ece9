#include <StandIn/Environment.h>
#include <StandIn/Reset.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

namespace standin
{
namespace
{

QString g_scratch;

void setEnv(const char* name, const QByteArray& value)
{
    ::setenv(name, value.constData(), 1);
}

} // namespace

Environment::Environment(int& argc, char** argv)
    : m_argc(argc), m_argv(argv), m_home(std::make_unique<QTemporaryDir>())
{
    setEnv("QT_QPA_PLATFORM", "offscreen");
    setEnv("LC_ALL", "C.UTF-8");
    setEnv("QT_HASH_SEED", "0");
    if (m_home->isValid())
    {
        g_scratch = m_home->path();
        const QDir home(g_scratch);
        home.mkpath(QStringLiteral("config"));
        home.mkpath(QStringLiteral("data"));
        setEnv("HOME", QFile::encodeName(g_scratch));
        setEnv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        setEnv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    }
#ifdef TQ_DEFAULT_MODULE_PATH
    // CTest sets the module path; a test binary started by hand gets the build's.
    if (!std::getenv("TQ_MODULE_PATH"))
        setEnv("TQ_MODULE_PATH", TQ_DEFAULT_MODULE_PATH);
#endif
}

Environment::~Environment() = default;

void Environment::SetUp()
{
    if (!QCoreApplication::instance())
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
}

void Environment::TearDown()
{
    resetAll();
    m_app.reset();
}

QString Environment::scratchDir()
{
    return g_scratch;
}

} // namespace standin
