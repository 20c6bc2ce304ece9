// Damaged copies of ordinary drawings (releases R12, 2000 and 2018, and one the
// program writes) opened through the program's host services: the read with its
// checks after the read and the recovery it offers, and the explicit recovery with its
// viewport check. Nothing crashes; each copy opens with every standard object the
// program reads, or the user is told that it cannot.

#include "CadLibTestSupport.h"

#include "../../platform/oddb/tests/DxfDamage.h"
#include "../../platform/oddb/tests/StandardObjectsCheck.h"

#include "cadlib/TqAuditInfoOnlyToFile.h"

#include <OdDb/OdDbAuditInfo.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdError.h>

#include <QFile>

#include <string>

using namespace cadlibtest;

namespace
{

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "; ";
    return text;
}

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(TQ_ODDB_TEST_DATA "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DamagedDrawingTest : public CadLibFixture
{
protected:
    QString write(const std::string& bytes)
    {
        const QString file = path(QStringLiteral("copy%1.dxf").arg(++m_count));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(bytes.data(), qint64(bytes.size()));
        return file;
    }

    OdStreamBufPtr stream(const QString& file)
    {
        return systemServices().createFile(OdString(CTqString(file)), Oda::kFileRead,
                                           Oda::kShareDenyNo, Oda::kOpenExisting);
    }

    // Opens every copy both ways; failures must have been told to the user.
    void openEachCopy(const std::string& source, const std::string& original)
    {
        for (const dxfdamage::Copy& copy : dxfdamage::damagedCopies(original, 11))
        {
            SCOPED_TRACE(source + ": " + copy.name);
            const QString file = write(copy.bytes);

            // The plain open says yes to the recovery it offers.
            services.events.clear();
            services.answers = {6};
            OdDbDatabasePtr db;
            ASSERT_NO_THROW(db = host.readFile(stream(file).get()));
            const QString said = services.events.join(QLatin1Char('\n'));
            if (said.contains(QStringLiteral("requires recovery")))
                ++offered;
            if (db.isNull())
            {
                EXPECT_TRUE(said.contains(QStringLiteral("box:Open Drawing|")))
                    << said.toStdString();
                ++refused;
            }
            else
            {
                EXPECT_EQ(joined(dxfdamage::standardObjectProblems(db.get())), "");
                // A drawing opened by recovery says what the recovery repaired.
                if (said.contains(QStringLiteral("requires recovery")))
                    EXPECT_TRUE(said.contains(QStringLiteral(" was recovered: ")))
                        << said.toStdString();
                ++opened;
            }
            db.release();

            CTqAuditInfoOnlyToFile audit;
            OdDbDatabasePtr recovered;
            ASSERT_NO_THROW(recovered = host.recoverFile(stream(file).get(), &audit, OdString()));
            if (recovered.isNull())
                continue;
            ++repaired;
            EXPECT_EQ(joined(dxfdamage::standardObjectProblems(recovered.get())), "");
            // The checks that run after a plain read find nothing missing either.
            EXPECT_NO_THROW(host.CheckLayoutNames(recovered));
            EXPECT_NO_THROW(host.CheckViewports(recovered));
        }
    }

    int opened = 0;
    int offered = 0;
    int refused = 0;
    int repaired = 0;

private:
    int m_count = 0;
};

} // namespace

TEST_F(DamagedDrawingTest, EveryCopyOpensWholeOrIsRefusedWithAMessage)
{
    for (const char* name : {"r12_handles.dxf", "r2000_xdata.dxf", "r2018_mixed.dxf"})
    {
        const QByteArray bytes = fixture(name);
        ASSERT_FALSE(bytes.isEmpty()) << name;
        openEachCopy(name, bytes.toStdString());
    }
    OdMemoryStreamPtr written = OdMemoryStream::createNew();
    host.createDatabase(true)->writeFile(written.get(), OdDb::kDxf, OdDb::kDHL_1027);
    std::string bytes(std::size_t(written->length()), '\0');
    written->rewind();
    written->getBytes(bytes.data(), OdUInt32(bytes.size()));
    openEachCopy("written", bytes);
    // Some copies open as they are, some after the recovery offered, some not at all.
    EXPECT_GT(opened, offered);
    EXPECT_GT(offered, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(repaired, 0);
}
