// Opens that fail, plainly and by recovery: an empty file, text, binary bytes, another
// format under a drawing's name, a folder, an unreadable and a missing file. Each says
// why, leaves no document behind and leaves the open documents as they were.

#include "DocumentsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <optional>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace documentstest;

namespace
{

enum class Kind
{
    Bytes,
    Folder,
    Unreadable,
    Missing
};

struct FailedOpen
{
    const char* what;
    const char* name;
    Kind kind;
    QByteArray bytes;
    // What the plain open says on the command line (the recovery says "Unable to
    // recover drawing file" for all).
    const char* reason;
};

const QByteArray kDwgHead = QByteArray("AC1032\0\0\0\0\0\x01\x02\x03", 14) + QByteArray(40, '\x7f');
const QByteArray kPngHead = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

const FailedOpen kFailedOpens[] = {
    {"an empty file", "empty.dxf", Kind::Bytes, QByteArray(), "holds no DXF data"},
    {"five bytes of text", "text.dxf", Kind::Bytes, QByteArray("hello"), "not a DXF file"},
    {"five bytes of text as DWG", "text.dwg", Kind::Bytes, QByteArray("hello"), "not a DXF file"},
    {"binary bytes", "binary.dxf", Kind::Bytes, QByteArray("\x01\x00\xff\xfe\x10", 5),
     "not a DXF file"},
    {"a DWG under a DXF name", "drawing.dxf", Kind::Bytes, kDwgHead, "DWG files"},
    {"a picture under a DWG name", "picture.dwg", Kind::Bytes, kPngHead, "not a DXF file"},
    {"a folder", "folder.dxf", Kind::Folder, QByteArray(), "is not a drawing file"},
    {"a file without read permission", "locked.dxf", Kind::Unreadable, QByteArray("0\nEOF\n"),
     "Can't open file"},
    {"a missing file", "missing.dxf", Kind::Missing, QByteArray(), "Can't open file"},
};

// While alive, the thread reads files by their permission bits even as root: the
// capabilities that let root read any file leave its effective set and come back after.
class PermissionsObeyed
{
public:
    PermissionsObeyed()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~PermissionsObeyed()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionsObeyed(const PermissionsObeyed&) = delete;
    PermissionsObeyed& operator=(const PermissionsObeyed&) = delete;

    // False for root when the capabilities could not be lowered.
    bool obeyed() const { return m_lowered || ::geteuid() != 0; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};

class FailedOpenTest : public DocInitFixture
{
protected:
    QString make(const FailedOpen& c)
    {
        const QString file = path(QString::fromLatin1(c.name));
        switch (c.kind)
        {
        case Kind::Bytes:
            writeBytes(QString::fromLatin1(c.name), c.bytes);
            break;
        case Kind::Folder:
            QDir().mkpath(file);
            break;
        case Kind::Unreadable:
            writeBytes(QString::fromLatin1(c.name), c.bytes);
            QFile::setPermissions(file, QFileDevice::WriteOwner);
            break;
        case Kind::Missing:
            break;
        }
        return file;
    }
};

} // namespace

TEST_F(FailedOpenTest, EachSaysWhyAndLeavesNoDocumentBehind)
{
    const QString good = writeDxf(QStringLiteral("good.dxf"));
    CTqDocument* open = manager.OpenDocument(CTqString(good), nullptr, 0UL, OdString());
    ASSERT_NE(open, nullptr);
    for (const FailedOpen& c : kFailedOpens)
    {
        std::optional<PermissionsObeyed> permissions;
        if (c.kind == Kind::Unreadable)
        {
            permissions.emplace();
            // Root with its capabilities kept reads any file: nothing to try.
            if (!permissions->obeyed())
                continue;
        }
        const QString file = make(c);
        for (const unsigned long mode : {0UL, 1UL})
        {
            SCOPED_TRACE(std::string(c.what) + (mode == 0 ? ", plain" : ", recovery"));
            services.events.clear();
            EXPECT_EQ(manager.OpenDocument(CTqString(file), nullptr, mode, OdString()), nullptr);
            EXPECT_EQ(manager.GetDocumentCount(), 1);
            EXPECT_EQ(manager.GetActiveDocument(), open);
            const QString said = services.events.join(QLatin1Char('\n'));
            if (mode == 0)
            {
                EXPECT_TRUE(said.contains(QLatin1String(c.reason))) << said.toStdString();
                EXPECT_TRUE(
                    said.contains(QStringLiteral("box:Open Drawing|Unable to open file|16")))
                    << said.toStdString();
            }
            else
                EXPECT_TRUE(said.contains(
                    QStringLiteral("box:Recover Drawing|Unable to recover drawing file|0")))
                    << said.toStdString();
        }
    }
    // The drawing that was open is untouched and still the active one.
    EXPECT_EQ(manager.GetDocumentCount(), 1);
    EXPECT_EQ(manager.GetActiveDocument(), open);
}
