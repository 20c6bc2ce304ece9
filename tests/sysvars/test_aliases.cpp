// Variable-name mapping and aliases of the host services, and the alias file reader.

#include "SysVarTestSupport.h"

#include <sysvars/TqSysVarSignedXML.h>

#include <QTemporaryDir>

using namespace sysvartest;

namespace
{
class AliasHost : public CTqHostAppVariables
{
public:
    using CTqHostAppVariables::m_aliasDictionary;
    using CTqHostAppVariables::m_forwardAliases;
    using CTqHostAppVariables::m_reverseAliases;
};

using Map = std::map<CTqString, CTqString>;
} // namespace

TEST(SysVarAliases, NamesMapToThemselvesCaseIncluded)
{
    OdStaticRxObject<AliasHost> host;
    const CTqString name(L"R12SaveDeviation");
    EXPECT_EQ(host.getRawName(name), name);
    EXPECT_EQ(host.getJwName(name), name);
    EXPECT_EQ(host.translateAlias(name), name);
}

TEST(SysVarAliases, AddKeepsTheFirstAndNoOpOnlyReverse)
{
    OdStaticRxObject<AliasHost> host;
    host.addSysVarAlias(CTqString(L"noop"), CTqString(L"x"));
    EXPECT_TRUE(host.m_forwardAliases.empty());
    EXPECT_EQ(host.m_reverseAliases, (Map{{CTqString(L"X"), CTqString(L"NOOP")}}));

    host.addSysVarAlias(CTqString(L"osmode"), CTqString(L"snap"));
    host.addSysVarAlias(CTqString(L"OSMODE"), CTqString(L"other"));
    EXPECT_EQ(host.m_forwardAliases, (Map{{CTqString(L"OSMODE"), CTqString(L"SNAP")}}));
    EXPECT_EQ(host.m_reverseAliases.size(), 3u);
    EXPECT_EQ(host.m_reverseAliases.at(CTqString(L"OTHER")), CTqString(L"OSMODE"));
}

TEST(SysVarAliases, ReadingTheDeciphered)
{
    struct Case
    {
        const char* xml;
        bool ok;
        Map expected;
    };
    const Map osmode = {{CTqString(L"SNAPMODE"), CTqString(L"OSMODE")},
                        {CTqString(L"OSMODE"), CTqString(L"OSMODE")}};
    const Case cases[] = {
        {"<d><CommandVar name=\"osmode\" mappedName=\"snapmode\"/></d>", true, osmode},
        {"<d><g><CommandVar name=\"osmode\" mappedName=\"snapmode\" x=\"1\">t</CommandVar></g></d>",
         true, osmode},
        {"<d><commandvar name=\"osmode\" mappedName=\"snapmode\"/></d>", true, {}},
        // Without both attributes the element is skipped; no earlier name is reused.
        {"<d><CommandVar name=\"a\"/><CommandVar mappedName=\"b\"/></d>", true, {}},
        {"<d><CommandVar name=\"osmode\" mappedName=\"snapmode\"/>", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases)
    {
        Map map;
        EXPECT_EQ(TqSysVarSignedXML::readAliases(QByteArray(c.xml), map), c.ok) << c.xml;
        EXPECT_EQ(map, c.expected) << c.xml;
    }
    // A duplicate keeps the first entry; malformed XML empties earlier entries too.
    Map map;
    TqSysVarSignedXML::readAliases("<d><CommandVar name=\"osmode\" mappedName=\"snapmode\"/></d>",
                                   map);
    TqSysVarSignedXML::readAliases("<d><CommandVar name=\"pickbox\" mappedName=\"snapmode\"/></d>",
                                   map);
    EXPECT_EQ(map.at(CTqString(L"SNAPMODE")), CTqString(L"OSMODE"));
    EXPECT_FALSE(TqSysVarSignedXML::readAliases("<d><x>", map));
    EXPECT_TRUE(map.empty());
}

TEST(SysVarAliases, TheFileOpensOnlyWithAValidSignature)
{
    QTemporaryDir dir;
    SetApplicationDirPath(CTqString(dir.path()));
    OdStaticRxObject<AliasHost> host;
    host.m_aliasDictionary.emplace(CTqString(L"KEEP"), CTqString(L"KEEP"));
    EXPECT_FALSE(host.loadSysVarAliases()); // no file

    QFile file(dir.filePath("JwCommandVarsDict.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<d><CommandVar name=\"osmode\" mappedName=\"snapmode\"/></d>");
    file.close();
    EXPECT_FALSE(host.loadSysVarAliases()); // valid XML, but not signed
    EXPECT_EQ(host.m_aliasDictionary, (Map{{CTqString(L"KEEP"), CTqString(L"KEEP")}}));
    SetApplicationDirPath(CTqString(L""));
}

TEST(SysVarAliases, LoadFileReadsEverythingOrNothing)
{
    QTemporaryDir dir;
    EXPECT_EQ(TqSysVarSignedXML::tqLoadFile(CTqString(dir.filePath("none"))), nullptr);
    QFile empty(dir.filePath("empty"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    std::unique_ptr<QByteArray> bytes(
        TqSysVarSignedXML::tqLoadFile(CTqString(dir.filePath("empty"))));
    ASSERT_NE(bytes, nullptr);
    EXPECT_TRUE(bytes->isEmpty());
    QFile big(dir.filePath("big"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(5000, 'a'));
    big.close();
    bytes.reset(TqSysVarSignedXML::tqLoadFile(CTqString(dir.filePath("big"))));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->size(), 5000);
}
