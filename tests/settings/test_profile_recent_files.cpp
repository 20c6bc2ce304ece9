// The recent drawings: order, limit, existing files only, and their stored form.

#include "ProfileTestSupport.h"
#include "SettingsTestSupport.h"

#include "settings/TqRecentFilesImpl.h"

#include <sys/stat.h>

namespace
{
class RecentFilesTest : public ProfileTest
{
protected:
    // An existing drawing file of the scratch folder.
    QString Drawing(const QString& name)
    {
        const QString path = ScratchPath(name);
        WriteFile(path, "0\nEOF\n");
        return path;
    }
    std::vector<QString> Names() const
    {
        std::vector<QString> names;
        for (const CTqString& name : m_files.GetFileNames())
            names.push_back(name.toQString());
        return names;
    }
    std::unique_ptr<CTqSettingsImpl> Store(const QString& name)
    {
        return std::make_unique<CTqSettingsImpl>(QSettings::UserScope, CTqString(ScratchPath(name)),
                                                 false);
    }

    CTqRecentFilesImpl m_files;
};
} // namespace

TEST_F(RecentFilesTest, AddKeepsExistingDistinctFilesNewestFirst)
{
    const QString a = Drawing("a.dxf");
    const QString b = Drawing("b.dxf");
    const QString upperA = Drawing("A.dxf");
    m_files.Add(CTqString(a));
    m_files.Add(CTqString(b));
    m_files.Add(CTqString(a));                       // moves to the front, no new entry
    m_files.Add(CTqString(ScratchPath("none.dxf"))); // no such file: ignored
    m_files.Add(CTqString(upperA));                  // differs in case only: a new entry
    EXPECT_EQ(Names(), (std::vector<QString>{upperA, a, b}));
}

TEST_F(RecentFilesTest, EleventhFileDropsTheOldest)
{
    std::vector<QString> drawings;
    for (int i = 0; i < 11; ++i)
    {
        drawings.push_back(Drawing(QStringLiteral("d%1.dxf").arg(i)));
        m_files.Add(CTqString(drawings.back()));
    }
    const std::vector<QString> names = Names();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), drawings[10]);
    EXPECT_EQ(names.back(), drawings[1]);
}

TEST_F(RecentFilesTest, StoredFormAndItsLimits)
{
    auto store = Store("fixed.xml");
    const QString a = Drawing("a.dxf");
    const QString b = Drawing("b.dxf");
    m_files.Add(CTqString(b));
    m_files.Add(CTqString(a));
    m_files.Save(store.get());
    EXPECT_EQ(store->Read<QString>(CTqString(L"Recent Files"), CTqString(L"File 1")), a);
    EXPECT_EQ(store->Read<QString>(CTqString(L"Recent Files"), CTqString(L"File 2")), b);

    // An empty list removes the group.
    CTqRecentFilesImpl empty;
    empty.Save(store.get());
    EXPECT_FALSE(store->HasGroup(CTqString(L"Recent Files")));

    // A gap at position 3 ends the list there.
    for (int position : {1, 2, 4})
        store->Write<QString>(CTqString(L"Recent Files"),
                              CTqRecentFilesImpl::RecentFileName(position),
                              QStringLiteral("/f%1").arg(position));
    m_files.Load(store.get());
    EXPECT_EQ(Names(), (std::vector<QString>{"/f1", "/f2"}));
}

TEST_F(RecentFilesTest, ShorterListLeavesNoStaleEntriesAndLongListsAreCut)
{
    auto store = Store("fixed.xml");
    for (int i = 0; i < 5; ++i)
        m_files.Add(CTqString(Drawing(QStringLiteral("d%1.dxf").arg(i))));
    m_files.Save(store.get());
    m_files.Clear();
    const QString only = Drawing("only.dxf");
    m_files.Add(CTqString(only));
    m_files.Save(store.get());
    m_files.Load(store.get());
    EXPECT_EQ(Names(), std::vector<QString>{only});

    // A hand-made list of 12 loads as the newest 10.
    for (int position = 1; position <= 12; ++position)
        store->Write<QString>(CTqString(L"Recent Files"),
                              CTqRecentFilesImpl::RecentFileName(position),
                              QStringLiteral("/f%1").arg(position));
    m_files.Load(store.get());
    EXPECT_EQ(Names().size(), 10u);
    EXPECT_EQ(Names().back(), QStringLiteral("/f10"));
}

namespace
{
// The list against a store of its own, outside a profile.
class RecentFilesStore : public SettingsTest
{
protected:
    QString Drawing(const QString& name)
    {
        WriteFile(Path(name), "0\nEOF\n");
        return Path(name);
    }
};
} // namespace

TEST_F(RecentFilesStore, SavingTheListAsStoredLeavesTheFileAlone)
{
    auto store = Open("same.xml");
    const QString a = Drawing("a.dxf");
    const QString b = Drawing("b.dxf");
    CTqRecentFilesImpl m_files;
    m_files.Add(CTqString(b));
    m_files.Add(CTqString(a));
    m_files.Save(store.get());
    store->End();
    // The store writes a file anew and puts it in place of the old one.
    const QByteArray path = QFile::encodeName(store->GetProfileFileName().toQString());
    const auto fileId = [&path]
    {
        struct stat status = {};
        return ::stat(path.constData(), &status) == 0 ? status.st_ino : ino_t(0);
    };
    const ino_t first = fileId();
    ASSERT_NE(first, ino_t(0));
    store->Begin();
    m_files.Save(store.get());
    store->End();
    EXPECT_EQ(fileId(), first) << "the same list";

    // Another order, or one more file, is written. A new file is made while the one it
    // replaces still exists, so it differs from that one; an older, deleted file's number
    // may be used again.
    const QString c = Drawing("c.dxf");
    ino_t current = first;
    for (const QString& added : {b, c})
    {
        m_files.Add(CTqString(added));
        store->Begin();
        m_files.Save(store.get());
        store->End();
        EXPECT_NE(fileId(), current);
        current = fileId();
        store->Begin();
        EXPECT_EQ(store->Read<QString>(CTqString(L"Recent Files"), CTqString(L"File 1")), added);
        store->End();
    }
    store->Begin();
    EXPECT_EQ(store->Read<QString>(CTqString(L"Recent Files"), CTqString(L"File 3")), a);
}
