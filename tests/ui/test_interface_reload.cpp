// The deferred update of the live interface on a real main window: several requests give
// one rebuild, a reload reaches the UI reactors once, tool-bar widgets follow the reloaded
// items, and icon resource files are registered again after a reload.

#include "WindowTestSupport.h"

#include "app/TqSystemFilesImpl.h"
#include "customization/TqIconResourceFile.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIReactor.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqToolBarImpl.h"

#include <QActionEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QResource>
#include <QtEndian>

namespace
{

// A compiled resource file (format 1) holding one file: what an icon resource of a
// command definition is. Flags 1 and 4 mark the file's content as zlib or zstd data.
QByteArray interfaceReloadResource(const QString& folder, const QString& file,
                                   const QByteArray& content, quint16 flags = 0)
{
    const auto hash = [](const QString& name)
    {
        quint32 h = 0;
        for (const QChar c : name)
        {
            h = (h << 4) + c.unicode();
            h ^= (h & 0xf0000000u) >> 23;
            h &= 0x0fffffffu;
        }
        return h;
    };
    const auto be = [](QByteArray& out, quint32 value, int bytes)
    {
        for (int i = bytes - 1; i >= 0; --i)
            out += char((value >> (8 * i)) & 0xff);
    };
    QByteArray names;
    const auto addName = [&](const QString& name)
    {
        const quint32 offset = quint32(names.size());
        be(names, quint32(name.size()), 2);
        be(names, hash(name), 4);
        for (const QChar c : name)
            be(names, c.unicode(), 2);
        return offset;
    };
    const quint32 folderName = addName(folder);
    const quint32 fileName = addName(file);
    QByteArray tree;
    be(tree, 0, 4), be(tree, 2, 2), be(tree, 1, 4), be(tree, 1, 4);          // root
    be(tree, folderName, 4), be(tree, 2, 2), be(tree, 1, 4), be(tree, 2, 4); // folder
    be(tree, fileName, 4), be(tree, flags, 2), be(tree, 0, 2), be(tree, 1, 2), be(tree, 0, 4);
    QByteArray data;
    be(data, quint32(content.size()), 4);
    data += content;
    QByteArray out("qres");
    const quint32 header = 20;
    be(out, 1, 4);
    be(out, header, 4);
    be(out, header + quint32(tree.size()), 4);
    be(out, header + quint32(tree.size() + data.size()), 4);
    return out + tree + data + names;
}

class InterfaceReloadReactor : public CTqUIReactor
{
public:
    void OnInterfaceAboutToReload() override { ++aboutToReload; }
    void OnInterfaceReloaded() override { ++reloaded; }
    int aboutToReload = 0;
    int reloaded = 0;
};

// Counts the actions put onto a widget.
class InterfaceReloadActionCounter : public QObject
{
public:
    int added = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ActionAdded)
            ++added;
        return QObject::eventFilter(watched, event);
    }
};

class InterfaceReload : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        ui().ClearInterface();
        ui().RemoveAllGroups();
        ui().GetLayoutState() = -1;
        m_window = std::make_unique<CTqMainWindowImpl>();
        files()->SetWorkspacePath({CTqString(m_folder.filePath(QStringLiteral("ws/")))});
    }
    void TearDown() override
    {
        ui().RemoveUIReactor(&m_reactor);
        ui().ClearInterface();
        ui().RemoveAllGroups();
        ui().GetLayoutState() = -1;
        m_window.reset();
        for (const QString& file : m_resources)
            QResource::unregisterResource(file);
        DocumentWindowFixture::TearDown();
    }

    static CTqUIImpl& ui() { return *GetTqUIImpl(); }
    CTqSystemFilesImpl* files()
    {
        auto* profile = dynamic_cast<CTqProfileImpl*>(m_services.profiles.ProfileGetCurrent());
        return profile ? profile->GetSystemFilesImpl() : nullptr;
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // A resource file in the scratch folder, which is the profile's custom icon folder,
    // with the file ":/<folder>/icon.png"; its plain file name is returned, the name a
    // customisation file gives.
    QString writeResource(const QString& folder)
    {
        files()->SetCustomIconPath(CTqString(m_folder.path()));
        const QString file = m_folder.filePath(folder + QStringLiteral(".rcc"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(interfaceReloadResource(folder, QStringLiteral("icon.png"), "not a picture"));
        m_resources << file;
        return QFileInfo(file).fileName();
    }

    // The profile's main customisation file: one tool bar "TB_A" with one button whose
    // command has its icon in the given resource file.
    void writeMainFile(const QString& resource)
    {
        const QString file = m_folder.filePath(QStringLiteral("cui/main.xml"));
        QDir().mkpath(QFileInfo(file).path());
        CTqUIGroupImpl group{CTqString(L"MAINID"), CTqString(L"MAIN")};
        auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_LINE"));
        definition->SetName(CTqString(L"Line"));
        definition->SetCommand(CTqString(L"^C^C_LINE"));
        definition->SetSmallIconInfo(CTqString(L":/reload/icon.png"), CTqString(resource));
        definition->SetLargeIconInfo(CTqString(L":/reload/icon.png"), CTqString(resource));
        group.AddItemDefinition(std::move(definition));
        CTqUIToolbarItemImpl* bar = group.AddToolbar(std::make_unique<CTqUIToolbarItemImpl>(
            CTqString(L"TB_A"), CTqString(L"Draw"), CTqString()));
        auto* button = new CTqUIToolbarItemImpl(CTqUIToolbarItem::kButton, CTqString(L"TB_A_1"));
        button->SetName(CTqString(L"Line"));
        bar->GetChildren()->Add(button);
        button->SetDefinition(group.FindItemDefinition(CTqString(L"ID_LINE")));
        ASSERT_TRUE(group.SaveXML(CTqString(file)));
        files()->SetMenuFile(CTqString(file));
    }

    CTqUIToolbarItem* loadedBar() const
    {
        CTqUIGroupImpl* base = ui().GetBaseGroupImpl();
        return base && !TqUIGroupToolbars(base).empty() ? TqUIGroupToolbars(base).front() : nullptr;
    }

    std::unique_ptr<CTqMainWindowImpl> m_window;
    InterfaceReloadReactor m_reactor;
    QStringList m_resources;
};

TEST_F(InterfaceReload, RequestsBeforeTheLoopRunGiveOneRebuildAndAReloadIsToldOnce)
{
    writeMainFile(writeResource(QStringLiteral("reload")));
    ui().LoadInterface();
    ui().CreateToolBars();
    ui().SwitchUILayout(false);
    CTqToolBarImpl* bar = CTqUIImpl::FindToolbar(CTqString(L"MAINID_TB_A"));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    InterfaceReloadActionCounter counter;
    bar->installEventFilter(&counter);

    for (int i = 0; i < 3; ++i)
        ui().Update(false);
    settle();
    EXPECT_EQ(counter.added, 1);

    ui().AddUIReactor(&m_reactor);
    ui().Update(false);
    ui().Update(true);
    ui().Update(false);
    settle();
    EXPECT_EQ(m_reactor.aboutToReload, 1);
    EXPECT_EQ(m_reactor.reloaded, 1);
    EXPECT_EQ(counter.added, 2);

    // The widget made before the reload now stands for the reloaded item, so destroying
    // that item takes the widget with it.
    CTqUIToolbarItem* item = loadedBar();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(CTqUIImpl::FindToolbar(CTqString(L"MAINID_TB_A")), bar);
    EXPECT_EQ(bar->GetItem(), item);
    bar->removeEventFilter(&counter);
    ui().DestroyRuntimeToolbarItem(item);
    EXPECT_EQ(CTqUIImpl::FindToolbar(CTqString(L"MAINID_TB_A")), nullptr);
}

TEST_F(InterfaceReload, IconResourcesAreRegisteredAgainAfterAReload)
{
    const QString resource = writeResource(QStringLiteral("reload"));
    // Below the private root, never at the root of the program's own resources.
    const QString icon = QStringLiteral(":/customicons/reload/icon.png");
    ui().AddDynamicResource(resource);
    ASSERT_TRUE(QFile::exists(icon));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/reload/icon.png")));
    // Once per name.
    ui().AddDynamicResource(resource);
    ui().FreeDynamicResources();
    EXPECT_FALSE(QFile::exists(icon));
    ui().AddDynamicResource(resource);
    EXPECT_TRUE(QFile::exists(icon));
    ui().FreeDynamicResources();

    // Through a whole reload: the reloaded command loads its icon again and with it the
    // resource file.
    writeMainFile(resource);
    ui().LoadInterface();
    ui().CreateToolBars();
    ui().SwitchUILayout(false);
    ASSERT_TRUE(QFile::exists(icon));
    ui().Update(true);
    settle();
    EXPECT_TRUE(QFile::exists(icon));
}

TEST_F(InterfaceReload, ADeferredUpdateLoadsTheIconsOfCommandsAgain)
{
    const QString file = m_folder.filePath(QStringLiteral("line.png"));
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file));
    auto group = std::make_unique<CTqUIGroupImpl>(CTqString(L"G"), CTqString(L"Icons"));
    auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_LINE"));
    definition->SetSmallIconInfo(CTqString(file), CTqString());
    group->AddItemDefinition(std::move(definition));
    CTqUIItemDefinitionImpl* line =
        ui().AddGroup(std::move(group))->FindItemDefinition(CTqString(L"ID_LINE"));
    ASSERT_NE(line, nullptr);
    const qint64 before = line->GetSmallIcon().cacheKey();
    ASSERT_EQ(line->GetSmallIcon().cacheKey(), before);

    // The file changed on disk: the update shows what is there now.
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(file));
    ui().Update(false);
    settle();
    EXPECT_NE(line->GetSmallIcon().cacheKey(), before);
    EXPECT_EQ(line->GetSmallIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));
}

TEST_F(InterfaceReload, AFileThatIsNoResourceRegistersNothingAndIsTriedAgain)
{
    const QString file = m_folder.filePath(QStringLiteral("late.rcc"));
    QFile junk(file);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no resource");
    junk.close();
    files()->SetCustomIconPath(CTqString(m_folder.path()));
    ui().AddDynamicResource(QStringLiteral("late.rcc"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write(interfaceReloadResource(QStringLiteral("late"), QStringLiteral("icon.png"), "x"));
    junk.close();
    m_resources << file;
    ui().AddDynamicResource(QStringLiteral("late.rcc"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/customicons/late/icon.png")));
    ui().FreeDynamicResources();
}

// A customisation file names its icon resource file: only a plain name in the custom
// icon folder or beside the group file is registered, and below a private root, so
// that it can neither reach other files nor shadow the program's own resources.
TEST_F(InterfaceReload, IconResourceFilesArePlainNamesBelowAPrivateRoot)
{
    QDir(m_folder.path()).mkpath(QStringLiteral("icons"));
    QDir(m_folder.path()).mkpath(QStringLiteral("group"));
    QDir(m_folder.path()).mkpath(QStringLiteral("elsewhere"));
    files()->SetCustomIconPath(CTqString(m_folder.filePath(QStringLiteral("icons"))));
    const auto resourceIn = [this](const QString& file, const QString& folder)
    {
        QFile out(m_folder.filePath(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(interfaceReloadResource(folder, QStringLiteral("icon.png"), "x"));
        m_resources << out.fileName();
        return out.fileName();
    };
    // One shadows a program resource path, one lies outside both folders.
    resourceIn(QStringLiteral("icons/custom.rcc"), QStringLiteral("images"));
    resourceIn(QStringLiteral("group/beside.rcc"), QStringLiteral("beside"));
    const QString outside = resourceIn(QStringLiteral("elsewhere/far.rcc"), QStringLiteral("far"));
    const QString group = m_folder.filePath(QStringLiteral("group"));

    const struct
    {
        QString name;
        QString registers;
    } cases[] = {
        {QStringLiteral("custom.rcc"), QStringLiteral(":/customicons/images/icon.png")},
        {QStringLiteral("beside.rcc"), QStringLiteral(":/customicons/beside/icon.png")},
        {outside, QString()},
        {QStringLiteral("../elsewhere/far.rcc"), QString()},
        {QStringLiteral("far.rcc"), QString()},
        {QStringLiteral(":/far.rcc"), QString()},
    };
    for (const auto& c : cases)
    {
        ui().AddDynamicResource(c.name, group);
        if (!c.registers.isEmpty())
        {
            EXPECT_TRUE(QFile::exists(c.registers)) << c.name.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/far/icon.png")));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/customicons/far/icon.png")));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/images/icon.png")));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/beside/icon.png")));
    ui().FreeDynamicResources();
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/customicons/beside/icon.png")));
}

// A resource file made by Qt's resource compiler: a command's icon named by its path in
// the file shows, read from below the private folder; damaged resource data is refused
// before Qt could read past its end.
TEST_F(InterfaceReload, ACompiledIconResourceShowsItsIconsAndDamagedOnesAreRefused)
{
    QDir(m_folder.path()).mkpath(QStringLiteral("cui"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TQ_UI_TEST_ICONS_RCC),
                            m_folder.filePath(QStringLiteral("cui/company.rcc"))));
    auto group = std::make_unique<CTqUIGroupImpl>(CTqString(L"G"), CTqString(L"Company"));
    group->SetFileName(CTqString(m_folder.filePath(QStringLiteral("cui/company.xml"))));
    auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_RED"));
    definition->SetSmallIconInfo(CTqString(L":/company/icons/red.png"), CTqString(L"company.rcc"));
    group->AddItemDefinition(std::move(definition));
    CTqUIItemDefinitionImpl* red =
        ui().AddGroup(std::move(group))->FindItemDefinition(CTqString(L"ID_RED"));
    ASSERT_NE(red, nullptr);
    const QIcon& icon = red->GetSmallIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(4, 4).toImage().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/customicons/company/icons/red.png")));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/company/icons/red.png")));
    ui().FreeDynamicResources();

    QFile compiled(QStringLiteral(TQ_UI_TEST_ICONS_RCC));
    ASSERT_TRUE(compiled.open(QIODevice::ReadOnly));
    const QByteArray good = compiled.readAll();
    ASSERT_FALSE(CTqIconResourceFile::Wrap(good, QStringLiteral("customicons")).isEmpty());
    // The folder "company" (the second node; nodes of 22 bytes from format 2 on)
    // naming itself as its first child.
    const auto loopingTree = [](QByteArray data)
    {
        const qsizetype node = qFromBigEndian<quint32>(data.constData() + 8) + 22;
        for (qsizetype i = 0; i < 4; ++i)
            data[node + 10 + i] = char(i == 3 ? 1 : 0);
        return data;
    };
    const auto zlibClaim = [](quint32 size)
    {
        QByteArray entry;
        for (int i = 3; i >= 0; --i)
            entry += char((size >> (8 * i)) & 0xff);
        return entry + QByteArray("\x78\x9c", 2);
    };
    const auto patched = [&good](qsizetype at, char value)
    {
        QByteArray bad = good;
        bad[at] = value;
        return bad;
    };
    const struct
    {
        const char* label;
        QByteArray data;
    } damaged[] = {
        {"empty", QByteArray()},
        {"no magic", patched(0, 'x')},
        {"unknown version", patched(7, char(9))},
        {"tree beyond the end", patched(8, char(0x7f))},
        {"cut short", good.left(good.size() / 2)},
        {"only the header", good.left(20)},
        {"a folder that holds itself", loopingTree(good)},
        // Names that stand for the folder itself or another path: a walk through the
        // folder would never end.
        {"a folder without a name", interfaceReloadResource(QString(), "a.png", "x")},
        {"a folder named .", interfaceReloadResource(".", "a.png", "x")},
        {"a folder named ..", interfaceReloadResource("..", "a.png", "x")},
        {"a file without a name", interfaceReloadResource("icons", QString(), "x")},
        {"a name with a slash", interfaceReloadResource("icons", "a/b.png", "x")},
        // Compressed entries whose claimed size Qt would set aside before inflating them.
        {"zlib claiming 2 GB",
         interfaceReloadResource("icons", "a.png", zlibClaim(0x89500000u), 1)},
        {"zlib too short to say", interfaceReloadResource("icons", "a.png", "ab", 1)},
        {"zstd claiming 4 GB",
         interfaceReloadResource("icons", "a.png",
                                 QByteArray::fromHex("28b52ffde0000000000100000000"), 4)},
        {"zstd not a frame", interfaceReloadResource("icons", "a.png", "junkjunk", 4)},
    };
    for (const auto& accepted :
         {interfaceReloadResource("icons", "a.png", "x"),
          interfaceReloadResource("icons", "a.png", qCompress("abc"), 1),
          interfaceReloadResource("icons", "a.png", QByteArray::fromHex("28b52ffd2005"), 4)})
        ASSERT_FALSE(CTqIconResourceFile::Wrap(accepted, QStringLiteral("customicons")).isEmpty());
    for (const auto& c : damaged)
        EXPECT_TRUE(CTqIconResourceFile::Wrap(c.data, QStringLiteral("customicons")).isEmpty())
            << c.label;
}

} // namespace
