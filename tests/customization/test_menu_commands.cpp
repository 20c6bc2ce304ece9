// Menu command strings of add-on applications and LISP programs: greying, ticking and
// querying menu entries by definition id or by position in the current workspace,
// DIESEL evaluation, image menus, and the C-level operation that passes them on.

#include "CustomizationTestSupport.h"

#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "api/TqAPIImpl.h"

#include <QStringList>

#include <string>

namespace
{

const QByteArray kMenuCommandsGroupFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui>
  <group name="ACAD" id="{GROUP-1}">
    <menus>
      <menu UID="M_FILE" name="File" type="1">
        <menu name="Line" definition_ref="ID_LINE"/>
        <menu/>
        <menu name="!.Circle" definition_ref="ID_CIRCLE"/>
        <menu name="More" definition_ref="ID_MORE"><menu name="Inner"/></menu>
      </menu>
    </menus>
    <imagemenus><imagemenu UID="IMI_1" name="Pictures"/></imagemenus>
    <definitions>
      <definition id="ID_LINE" name="Line" command="_LINE "/>
      <definition id="ID_CIRCLE" name="Circle" command="_CIRCLE "/>
      <definition id="ID_MORE" name="More" command="_MORE "/>
    </definitions>
  </group>
</ui>
)";

// Records the texts sent for execution instead of running them.
class SendingServices : public CustomizationServices
{
public:
    QStringList sent;
    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqString& text,
                                             const CTqExpressionParserData*) override
    {
        sent << text.toQString();
        return OdSmartPtr<OdResBuf>();
    }
};

class MenuCommands : public CustomizationFixture
{
protected:
    void SetUp() override
    {
        CustomizationFixture::SetUp();
        SetTqSystemServices(&m_sending);
        write(path("acad.xml"), kMenuCommandsGroupFile);
        auto group = std::make_unique<CTqUIGroupImpl>();
        ASSERT_TRUE(group->LoadXML(CTqString(path("acad.xml"))));
        group->SetFileName(CTqString(path("acad.xml")));
        m_group = ui().AddGroup(std::move(group));
        ASSERT_NE(m_group, nullptr);
        m_file = m_group->GetMenusImpl()->GetItem(0);
        ASSERT_NE(m_file, nullptr);
        ASSERT_EQ(m_file->GetChildren()->GetCount(), 4u);
    }

    QString name(unsigned index) const
    {
        return m_file->GetChildren()->GetItem(index)->GetName().toQString();
    }
    int menucmd(const wchar_t* command)
    {
        m_result = CTqString(L"");
        return ui().Menucmd(CTqString(command), m_result);
    }
    QString result() const { return m_result.toQString(); }
    // An entry's marks read back alone ("=?") and as the command that sets them ("=#?").
    void expectMarks(const wchar_t* entry, const QString& marks)
    {
        const std::wstring command(entry);
        EXPECT_EQ(menucmd((command + L"=?").c_str()), 5100) << command;
        EXPECT_EQ(result(), marks) << command;
        EXPECT_EQ(menucmd((command + L"=#?").c_str()), 5100) << command;
        EXPECT_EQ(result(), QString::fromStdWString(command) + QLatin1Char('=') + marks) << command;
    }

    SendingServices m_sending;
    CTqUIGroupImpl* m_group = nullptr;
    CTqUIMenuItemImpl* m_file = nullptr;
    CTqString m_result;
};

} // namespace

TEST_F(MenuCommands, GAddressesTheEntryByItsDefinitionId)
{
    EXPECT_EQ(menucmd(L"GACAD.id_line=~"), 5000);
    EXPECT_EQ(name(0), QStringLiteral("~Line"));
    expectMarks(L"GACAD.ID_LINE", QStringLiteral("~"));
    // Marks are added as they come.
    menucmd(L"GACAD.ID_LINE=~");
    EXPECT_EQ(name(0), QStringLiteral("~~Line"));
    // An empty state takes one mark off; blanks around the parts do not count.
    EXPECT_EQ(menucmd(L"G ACAD .ID_LINE = "), 5000);
    EXPECT_EQ(name(0), QStringLiteral("~Line"));
    menucmd(L"GACAD.ID_LINE=");
    EXPECT_EQ(name(0), QStringLiteral("Line"));

    expectMarks(L"GACAD.ID_CIRCLE", QStringLiteral("!."));
    menucmd(L"GACAD.ID_CIRCLE=");
    EXPECT_EQ(name(2), QStringLiteral("Circle"));
    EXPECT_EQ(menucmd(L"GACAD.ID_CIRCLE=?"), 5100);
    EXPECT_EQ(result(), QString());

    // "+", "-", a sub-menu, an unknown id or group: nothing changes.
    EXPECT_EQ(menucmd(L"GACAD.ID_LINE=+"), 5000);
    EXPECT_EQ(menucmd(L"GACAD.ID_MORE=~"), 5000);
    EXPECT_EQ(name(3), QStringLiteral("More"));
    EXPECT_EQ(menucmd(L"GACAD.ID_NONE=?"), 5000);
    EXPECT_EQ(menucmd(L"GOTHER.ID_LINE=?"), 5000);
    EXPECT_EQ(name(0), QStringLiteral("Line"));
}

TEST_F(MenuCommands, PAddressesTheEntryOfTheCurrentWorkspace)
{
    CTqUIWorkspaceImpl* workspace = ui().CreateWorkspace(CTqString(L"Drafting"), CTqString());
    ASSERT_TRUE(ui().AddWorkspace(workspace));
    workspace->AddMenu(m_file);
    ui().SetCurrentWorkspace(workspace);

    EXPECT_EQ(menucmd(L"P1.1=!."), 5000);
    EXPECT_EQ(name(0), QStringLiteral("!.Line"));
    // The separator in second place stays as it is.
    EXPECT_EQ(menucmd(L"P1.2=!."), 5000);
    EXPECT_TRUE(m_file->GetChildren()->GetItem(1)->IsSeparator());
    EXPECT_EQ(name(1), QString());
    EXPECT_EQ(menucmd(L"P1.3=?"), 5100);
    EXPECT_EQ(result(), QStringLiteral("!."));
    // Numbers outside the menus address nothing.
    for (const wchar_t* command : {L"P2.1=~", L"P1.9=~", L"P0.1=~", L"P1.0=~"})
        EXPECT_EQ(menucmd(command), 5000);
    EXPECT_EQ(name(0), QStringLiteral("!.Line"));
}

TEST_F(MenuCommands, MEvaluatesDiesel)
{
    EXPECT_EQ(menucmd(L"M=$(+,1,2)"), 5100);
    EXPECT_EQ(result(), QStringLiteral("3"));
    EXPECT_EQ(menucmd(L"M=$(if,0,x)"), -5001);
    EXPECT_EQ(result(), QString());
    EXPECT_EQ(menucmd(L"M=plain"), 5000);
}

TEST_F(MenuCommands, IChoosesAnImageMenuThatIEqualsStarShows)
{
    menucmd(L"I=NOGROUP.Pictures");
    EXPECT_EQ(menucmd(L"I=*"), 5000);
    EXPECT_TRUE(m_sending.sent.isEmpty());

    EXPECT_EQ(menucmd(L"I= ACAD . pictures "), 5000);
    EXPECT_TRUE(m_sending.sent.isEmpty());
    EXPECT_EQ(menucmd(L"I=*"), 5000);
    EXPECT_EQ(m_sending.sent, QStringList({"^C^CIMAGEMENU;acad;pictures;"}));

    // A menu the group does not have drops the choice.
    menucmd(L"I=ACAD.Nothing");
    menucmd(L"I=*");
    EXPECT_EQ(m_sending.sent.size(), 1);
}

TEST_F(MenuCommands, AnImageMenuWhoseFileNameWouldSplitTheMacroIsNotSent)
{
    for (const char* file : {"evil;_ERASE;ALL.xml", "two words.xml", "tab\there.xml"})
    {
        m_group->SetFileName(CTqString(path(QString::fromLatin1(file))));
        menucmd(L"I=ACAD.pictures");
        EXPECT_EQ(menucmd(L"I=*"), 5000);
        EXPECT_TRUE(m_sending.sent.isEmpty()) << file;
    }
}

TEST_F(MenuCommands, OtherLettersAndEmptyCommands)
{
    EXPECT_EQ(menucmd(L""), 5100);
    EXPECT_EQ(menucmd(L"gACAD.ID_LINE=~"), 5000);
    EXPECT_EQ(menucmd(L"m=$(+,1,2)"), 5000);
    EXPECT_EQ(result(), QString());
    EXPECT_EQ(name(0), QStringLiteral("Line"));
}

TEST_F(MenuCommands, TheCLevelOperationAnswers5100OnlyForA5100)
{
    CTqAPIImpl api;
    EXPECT_EQ(api.ksx_menucmdW(nullptr), -5001);
    EXPECT_EQ(api.ksx_menucmdW(L""), -5001);
    EXPECT_EQ(api.ksx_menucmdW(L"M=$(+,1,2)"), 5100);
    EXPECT_EQ(api.ksx_menucmdW(L"GACAD.ID_LINE=?"), 5100);
    // A change is made but answers none, which the operation reports as an error.
    EXPECT_EQ(api.ksx_menucmdW(L"GACAD.ID_LINE=~"), -5001);
    EXPECT_EQ(name(0), QStringLiteral("~Line"));
}
