/*
 * Turns one stored command definition, with its id, texts, command and icon names, into things the
 * interface can show and start. LoadXML, LoadCUI and ApplyDiff fill the fields; SaveXML and
 * CreateDiff write them under the attribute names that LoadXML and ApplyDiff read. Icon names are
 * just remembered until a getter asks for the picture; LoadIcon then searches for it, and the
 * result is kept until the name is set again. The action makers share NewAction, whose trigger
 * reaches the command window only while the definition lives. Run hands the definition to its own
 * context or to the default one.
 */
#include "customization/TqUIItemDefinitionImpl.h"

#include "app/TqAccess.h"
#include "app/TqSystemFilesImpl.h"
#include "commands/TqCommandWindow.h"
#include "customization/TqUIContext.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIMenuActionState.h"
#include "customization/TqUIXmlFile.h"
#include "documents/TqDocumentImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManager.h"
#include "settings/TqProfileManagerImpl.h"
#include "settings/TqXmlDocumentReader.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <TqCommandsBase/CTqComponentControl.h>
#include <TqCommandsBase/CTqQtDetailedLayerComboBox.h>
#include <TqCommandsBase/CTqQtDimStyleCombobox.h>
#include <TqCommandsBase/CTqQtLineTypeComboBox.h>
#include <TqCommandsBase/CTqQtPlotStylePropertiesComboBox.h>
#include <TqCommandsBase/CTqQtRichLineStyleCombobox.h>
#include <TqCommandsBase/CTqQtStandardColorComboBox.h>
#include <TqCommandsBase/CTqQtStandardLineWeightCombobox.h>
#include <TqCommandsBase/CTqQtTableStyleCombobox.h>
#include <TqCommandsBase/CTqQtTextStyleCombobox.h>
#include <TqCommandsBase/CTqUndoRedoControl.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include <array>
#include <map>

namespace
{
// Commands that make sense with no drawing open.
constexpr std::array<const wchar_t*, 9> kWithoutDocument = {
    L"ID_OPEN",    L"ID_NEW",   L"ID_RNEW", L"ID_RECOVER",  L"ID_HELP",
    L"ID_TOOLBAR", L"ID_ABOUT", L"ID_QUIT", L"ID_REPORTBUG"};

const QString kRepeatId = QStringLiteral("action_Repeat");

// The group-file attributes of a definition, in the order they are written and compared.
struct UIItemDefinitionImplTextField
{
    const char* attribute;
    CTqString CTqUIItemDefinitionImpl::*field;
};

// Reads the image by its content, not by its suffix; an unreadable file leaves a null icon.
bool loadFile(QIcon& icon, const QString& path)
{
    // True means that the file exists, not that it could be decoded. A broken image therefore ends
    // the search in LoadIcon with a null icon instead of trying the next folder.
    if (!QFile::exists(path))
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (!image.isNull())
        icon = QIcon(QPixmap::fromImage(image));
    return true;
}

CTqProfileImpl* uIItemDefinitionImplCurrentProfile()
{
    const CTqProfileManagerImpl* manager = CTqProfileManagerImpl::FromServices();
    return manager ? manager->GetCurrentProfile() : nullptr;
}

struct IconMapping
{
    QString large;
    QString small;
};

// The icon mapping resource, read once; read again while it stays empty.
const std::map<QString, IconMapping>& iconMapping()
{
    static std::map<QString, IconMapping> mapping;
    if (!mapping.empty())
        return mapping;
    QFile file(QStringLiteral(":/mapping/iconmapping.xml"));
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !CTqXmlDocumentReader::Parse(document, file, false))
        return mapping;
    for (QDomElement map = document.documentElement().firstChildElement(QStringLiteral("map"));
         !map.isNull(); map = map.nextSiblingElement(QStringLiteral("map")))
    {
        IconMapping entry;
        entry.large = map.attribute(QStringLiteral("mappedName"));
        // Without a small name the large one serves both sizes: a "mappedName" of "a.png" alone
        // gives "a.png" for large and small.
        entry.small = map.attribute(QStringLiteral("smallMappingName"), entry.large);
        mapping[map.attribute(QStringLiteral("name"))] = entry;
    }
    return mapping;
}
// The tool-bar controls of the commands-base library, by definition id (letter case
// ignored). The main window's widget is their parent.
struct DefinitionToolbarControl
{
    const char* id;
    CTqUIControl* (*make)(QWidget* parent, CTqUIItemDefinitionImpl* definition);
};

// The flag is a template argument so that undo and redo each become a plain function with the
// signature the table stores.
template <bool Redo>
CTqUIControl* definitionUndoRedo(QWidget* parent, CTqUIItemDefinitionImpl* definition)
{
    return new CTqUndoRedoControl(parent, definition, Redo);
}

template <CTqComponentControl::Action Action>
CTqUIControl* definitionComponent(QWidget* parent, CTqUIItemDefinitionImpl* definition)
{
    return new CTqComponentControl(parent, definition, Action);
}

const std::array<DefinitionToolbarControl, 8> kDefinitionToolbarControls = {{
    {"ID_U", definitionUndoRedo<false>},
    {"ID_REDO", definitionUndoRedo<true>},
    {"ID_EDITCOMPONENT", definitionComponent<CTqComponentControl::kEdit>},
    {"ID_SAVECOMPONENT", definitionComponent<CTqComponentControl::kSave>},
    {"ID_CLOSECOMPONENT", definitionComponent<CTqComponentControl::kClose>},
    {"ID_ADDELEMENTS", definitionComponent<CTqComponentControl::kAddElements>},
    {"ID_REMOVEELEMENTS", definitionComponent<CTqComponentControl::kRemoveElements>},
    {"ID_EDITBASEPOINT", definitionComponent<CTqComponentControl::kEditBasePoint>},
}};

// The property combo boxes of tool bars, by definition id (letter case ignored); they
// find the drawing themselves, so none is given.
struct DefinitionComboControl
{
    const char* id;
    CTqQtComboBox* (*make)(QWidget* parent);
};

// The lambdas capture nothing and name the base class as their return type, since only then do
// they convert to the table's function pointer.
const std::array<DefinitionComboControl, 9> kDefinitionComboControls = {{
    {"control_OPTColor",
     [](QWidget* parent) -> CTqQtComboBox*
     { return new CTqQtStandardColorComboBox(parent, nullptr, true); }},
    {"control_Linetype",
     [](QWidget* parent) -> CTqQtComboBox*
     {
         auto* box = new CTqQtLineTypeComboBox(parent, nullptr, true);
         box->m_bShowOther = true;
         return box;
     }},
    {"control_LineWeight",
     [](QWidget* parent) -> CTqQtComboBox*
     { return new CTqQtStandardLineWeightCombobox(parent, nullptr); }},
    {"control_Layer",
     [](QWidget* parent) -> CTqQtComboBox*
     { return new CTqQtDetailedLayerComboBox(parent, nullptr, true); }},
    {"control_Plotstyle",
     [](QWidget* parent) -> CTqQtComboBox*
     { return new CTqQtPlotStylePropertiesComboBox(true, true, parent, nullptr, true, nullptr); }},
    {"control_TextStyle",
     [](QWidget* parent) -> CTqQtComboBox*
     { return new CTqQtTextStyleCombobox(parent, nullptr, true); }},
    {"control_DimStyle",
     [](QWidget* parent) -> CTqQtComboBox*
     { return new CTqQtDimStyleCombobox(parent, nullptr, true); }},
    {"control_RlStyle",
     [](QWidget* parent) -> CTqQtComboBox*
     { return new CTqQtRichLineStyleCombobox(parent, nullptr, true); }},
    {"control_TableStyle",
     [](QWidget* parent) -> CTqQtComboBox*
     { return new CTqQtTableStyleCombobox(parent, nullptr, true); }},
}};

bool definitionLargeButtons()
{
    CTqPreferences* preferences = TqCurrentPreferences();
    CTqPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
    return display && display->GetUseLargeToolbarsButtons();
}

QWidget* definitionMainWidget()
{
    CTqMainFrame* frame = TqMainFrame();
    return frame ? frame->GetQWidget() : nullptr;
}

} // namespace

CTqUIItemDefinitionImpl::CTqUIItemDefinitionImpl(const CTqString& id, CTqUIContext* context)
    : m_id(id), m_context(context)
{
}

// Copies what the definition is and shows, together with its context and loaded icons. Group,
// run-time and obsolete flags stay those of the target, which is why Run marks its copy as
// run-time itself. The watch m_alive is not copied either: shared between two definitions, it
// would outlive the first and let actions reach a destroyed one.
CTqUIItemDefinitionImpl& CTqUIItemDefinitionImpl::operator=(const CTqUIItemDefinitionImpl& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    m_context = other.m_context;
    m_command = other.m_command;
    m_largeIcon = other.m_largeIcon;
    m_smallIcon = other.m_smallIcon;
    m_iconResource = other.m_iconResource;
    m_largeIconName = other.m_largeIconName;
    m_smallIconName = other.m_smallIconName;
    m_description = other.m_description;
    return *this;
}

void CTqUIItemDefinitionImpl::SetCommand(const CTqString& command)
{
    // Cuts white space at the end only: "LINE  " becomes "LINE" and a text of blanks becomes
    // empty, while leading blanks stay.
    QString text = command.toQString();
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    m_command = CTqString(text);
}

bool CTqUIItemDefinitionImpl::IsDocumentRequired() const
{
    for (const wchar_t* id : kWithoutDocument)
        if (m_id == CTqString(id))
            return false;
    // The null test matters when the start-up group is null as well: a definition without a group
    // would otherwise equal it and seem to need no drawing.
    return m_group == nullptr || m_group != GetTqUIImpl()->GetStartUpGroup();
}

const CTqString& CTqUIItemDefinitionImpl::GetLargeIconInfo(CTqString& resource) const
{
    resource = m_iconResource;
    return m_largeIconName;
}

const CTqString& CTqUIItemDefinitionImpl::GetSmallIconInfo(CTqString& resource) const
{
    resource = m_iconResource;
    return m_smallIconName;
}

void CTqUIItemDefinitionImpl::SetLargeIconInfo(const CTqString& name, const CTqString& resource)
{
    // The resource is shared by both icon sizes, so the setter called last decides it for both;
    // callers that set both names pass the same resource twice.
    m_iconResource = resource;
    m_largeIconName = name;
    m_largeIcon = QIcon();
}

void CTqUIItemDefinitionImpl::SetSmallIconInfo(const CTqString& name, const CTqString& resource)
{
    m_iconResource = resource;
    m_smallIconName = name;
    m_smallIcon = QIcon();
}

const QIcon& CTqUIItemDefinitionImpl::GetLargeIcon()
{
    // The search runs on first use and again on later calls as long as it yields nothing. The
    // small icon is a fallback only if it is already loaded; it is not searched for here.
    if (m_largeIcon.isNull())
        LoadIcon(m_largeIcon, m_largeIconName, m_iconResource);
    return m_largeIcon.isNull() ? m_smallIcon : m_largeIcon;
}

const QIcon& CTqUIItemDefinitionImpl::GetSmallIcon()
{
    if (m_smallIcon.isNull())
        LoadIcon(m_smallIcon, m_smallIconName, m_iconResource);
    return m_smallIcon.isNull() ? m_largeIcon : m_smallIcon;
}

// Looks for the icon file: as named, in the custom icon folder, along the support path,
// unquoted, beside the group file ("~" names), by its bare file name in the custom icon
// folder; a name found nowhere shows the question mark unless it asks for no icon.
void CTqUIItemDefinitionImpl::LoadIcon(QIcon& icon, CTqString& name, const CTqString& resource)
{
    auto* owner = dynamic_cast<CTqUIGroupImpl*>(m_group);
    // Registered before the search, so that a name lying inside this icon resource can be found.
    // The folder of the group's source file goes along, or an empty text if there is none.
    if (!resource.empty())
        GetTqUIImpl()->AddDynamicResource(
            resource.toQString(),
            owner && !owner->GetSourcePath().empty()
                ? QFileInfo(owner->GetSourcePath().toQString()).absolutePath()
                : QString());
    const QString text = name.toQString();
    // An empty name ends here with a null icon, not the question mark, which lets the getters fall
    // back to the other size.
    if (text.isEmpty())
        return;
    // The program's own resources first; a resource path it lacks may lie in an icon
    // resource file, below the private root.
    if (loadFile(icon, text) || loadFile(icon, CTqUIImpl::CustomIconPath(text)))
        return;
    // Without a profile the remaining folders are unknown; the icon stays null, so a later call
    // can try again.
    CTqProfileImpl* profile = uIItemDefinitionImplCurrentProfile();
    if (!profile)
        return;
    CTqSystemFilesImpl* files = profile->GetSystemFilesImpl();
    const QString customFolder = files->GetCustomIconPath().toQString();
    // Dots and doubled separators are settled too: folder "/icons" with "sub/../pen.png" gives
    // "/icons/pen.png".
    const auto in = [](const QString& folder, const QString& file)
    { return QDir::cleanPath(folder + QDir::separator() + file); };
    if (loadFile(icon, in(customFolder, text)))
        return;
    for (const CTqString& folder : files->GetSupportPath())
        if (loadFile(icon, in(folder.toQString(), text)))
            return;
    QString unquoted = text;
    unquoted.remove(QLatin1Char('"'));
    if (QFile::exists(unquoted))
    {
        // The parameter refers to the definition's stored name, so the form without quotes
        // replaces it and is what SaveXML writes from then on.
        name = CTqString(unquoted);
        loadFile(icon, unquoted);
        return;
    }
    if (unquoted.startsWith(QLatin1Char('~')) && m_group)
    {
        // Removes every "~" in the name, not just the first. With a group file "/cfg/main.xml" the
        // name "~pen.png" is looked for as "/cfg/pen.png".
        unquoted.remove(QLatin1Char('~'));
        if (auto* group = dynamic_cast<CTqUIGroupImpl*>(m_group))
        {
            const QString folder = QFileInfo(group->GetFileName().toQString()).absolutePath();
            if (loadFile(icon, folder + QDir::separator() + unquoted))
                return;
        }
    }
    // Drops the folders of the name: "/old/place/pen.png" is looked for as "pen.png" in the custom
    // folder.
    if (loadFile(icon, in(customFolder, QFileInfo(text).fileName())))
        return;
    // The marker is compared in its translated wording, so it depends on the program's language. A
    // name that begins with it, in any letter case, leaves the icon null.
    const QString noIcon = QCoreApplication::translate("definitions", "No Icon");
    if (!text.startsWith(noIcon, Qt::CaseInsensitive))
        loadFile(icon, QStringLiteral(":/images/icons/command/question.png"));
}

CTqString CTqUIItemDefinitionImpl::MapIconName(const CTqString& name)
{
    const QString text = name.toQString();
    const QString prefix = QStringLiteral("RCDATA_");
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return name;
    // Example: "RCDATA_16_LINE" leaves "16_LINE", which marks the small size, and after the
    // underscore "LINE", the key for the mapping. "RCDATA_LINE" has no second underscore and gives
    // the same key for the large size.
    QString rest = text.mid(prefix.size());
    const bool small = rest.startsWith(QLatin1String("16"), Qt::CaseInsensitive);
    const qsizetype underscore = rest.indexOf(QLatin1Char('_'));
    if (underscore >= 0)
        rest = rest.mid(underscore + 1);
    if (rest.isEmpty())
        return name;
    // The lookup respects letter case, unlike the prefix test; a name the mapping lacks is
    // returned as it came, prefix included.
    const auto& mapping = iconMapping();
    const auto found = mapping.find(rest);
    if (found == mapping.end())
        return name;
    return CTqString(small ? QStringLiteral(":/images/small_icons/") + found->second.small
                           : QStringLiteral(":/images/icons/") + found->second.large);
}

bool CTqUIItemDefinitionImpl::LoadXML(const QDomElement& element)
{
    // A missing attribute gives an empty text that overwrites the field, unlike in ApplyDiff,
    // where it leaves the field alone.
    const auto text = [&](const char* attribute)
    { return CTqString(element.attribute(QLatin1String(attribute), QStringLiteral(""))); };
    m_id = text("id");
    m_name = text("name");
    SetCommand(text("command"));
    // The attribute is spelled this way in SaveXML, CreateDiff and ApplyDiff too; changing it in
    // one place would lose the resource of stored files.
    const CTqString resource = text("iconRecource");
    SetLargeIconInfo(text("iconName"), resource);
    SetSmallIconInfo(text("smallIconName"), resource);
    m_description = text("description");
    m_obsolete = element.hasAttribute(QStringLiteral("obsolete")) &&
                 CTqUIXmlFile::IsTrue(element.attribute(QStringLiteral("obsolete")));
    return true;
}

bool CTqUIItemDefinitionImpl::SaveXML(QDomElement& parent)
{
    // Nothing has been appended at this point, so a caller may call this for every definition and
    // ignore the result.
    if (m_runtime)
        return false;
    // The repeat entry's command is filled in at run time; it is never stored.
    if (m_id.toQString() == kRepeatId)
        m_command = CTqString(L"");
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("definition"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("id"), m_id.toQString());
    element.setAttribute(QStringLiteral("name"), m_name.toQString());
    element.setAttribute(QStringLiteral("command"), m_command.toQString());
    element.setAttribute(QStringLiteral("iconRecource"), m_iconResource.toQString());
    element.setAttribute(QStringLiteral("iconName"), m_largeIconName.toQString());
    element.setAttribute(QStringLiteral("smallIconName"), m_smallIconName.toQString());
    element.setAttribute(QStringLiteral("description"), m_description.toQString());
    if (m_obsolete)
        element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
    return true;
}

bool CTqUIItemDefinitionImpl::LoadCUI(const QDomElement& element)
{
    m_id = CTqString(element.attribute(QStringLiteral("UID")));
    const QDomElement macro = CTqUIXmlFile::FirstBelow(element, QStringLiteral("Macro"));
    const auto text = [&](const char* tag)
    { return CTqUIXmlFile::FirstBelow(macro, QLatin1String(tag)).text(); };
    const auto imageName = [&](const char* tag) {
        return CTqUIXmlFile::FirstBelow(macro, QLatin1String(tag))
            .attribute(QStringLiteral("Name"));
    };
    m_name = CTqString(text("Name"));
    m_description = CTqString(text("HelpString"));
    m_command = CTqString(text("Command"));

    const CTqString none(L"");
    const QString small = imageName("SmallImage");
    bool mapped = false;
    if (!small.isEmpty())
    {
        SetSmallIconInfo(CTqString(small), none);
        // The prefix is tested as well because LoadIcon gives a name found nowhere the question
        // mark, so an "RCDATA_" name can have an icon that is not null and still need translating.
        if (GetSmallIcon().isNull() ||
            small.startsWith(QLatin1String("RCDATA_"), Qt::CaseInsensitive))
        {
            // Setting the name again throws away the icon just loaded, so the question mark does
            // not stay cached for the translated name.
            SetSmallIconInfo(MapIconName(CTqString(small)), none);
            mapped = true;
        }
    }
    const QString large = imageName("LargeImage");
    if (!large.isEmpty())
    {
        // The small image decides for both: the large name is translated only if the small one
        // was. "RCDATA_16_LINE" and "RCDATA_32_LINE" are thus both looked up as "LINE".
        SetLargeIconInfo(CTqString(large), none);
        if (mapped)
            SetLargeIconInfo(MapIconName(CTqString(large)), none);
    }
    return true;
}

bool CTqUIItemDefinitionImpl::SaveCUI(QDomElement&) const
{
    return false;
}

bool CTqUIItemDefinitionImpl::CreateDiff(QDomElement& entry, CTqUIItemDefinitionImpl* reference)
{
    if (m_id.toQString() == kRepeatId)
        m_command = CTqString(L"");
    if (!reference)
        return false;
    // A text field that patches are to carry needs a row here and a branch in ApplyDiff. The id is
    // not compared; the collection writes it to the entry as the key.
    static const std::array<UIItemDefinitionImplTextField, 6> fields = {{
        {"name", &CTqUIItemDefinitionImpl::m_name},
        {"command", &CTqUIItemDefinitionImpl::m_command},
        {"iconRecource", &CTqUIItemDefinitionImpl::m_iconResource},
        {"iconName", &CTqUIItemDefinitionImpl::m_largeIconName},
        {"smallIconName", &CTqUIItemDefinitionImpl::m_smallIconName},
        {"description", &CTqUIItemDefinitionImpl::m_description},
    }};
    bool differs = false;
    for (const UIItemDefinitionImplTextField& field : fields)
        if (this->*field.field != reference->*field.field)
        {
            // Holds the new value alone. A text that was emptied is written as an empty attribute,
            // which ApplyDiff tells from an absent one: empty clears the field, absent leaves it
            // unchanged.
            entry.setAttribute(QLatin1String(field.attribute), (this->*field.field).toQString());
            differs = true;
        }
    return differs;
}

void CTqUIItemDefinitionImpl::ApplyDiff(const QDomElement& entry)
{
    const auto has = [&](const char* attribute)
    { return entry.hasAttribute(QLatin1String(attribute)); };
    const auto text = [&](const char* attribute)
    { return CTqString(entry.attribute(QLatin1String(attribute))); };
    if (has("name"))
        m_name = text("name");
    if (has("command"))
        SetCommand(text("command"));
    if (has("iconRecource"))
        m_iconResource = text("iconRecource");
    // The setter overwrites the shared resource, so it is handed the current one; it also drops
    // the cached icon.
    if (has("iconName"))
        SetLargeIconInfo(text("iconName"), m_iconResource);
    if (has("smallIconName"))
        SetSmallIconInfo(text("smallIconName"), m_iconResource);
    if (has("description"))
        m_description = text("description");
}

bool CTqUIItemDefinitionImpl::Run()
{
    CTqUIContext* context = m_context ? m_context : GetTqUIImpl()->GetDefaultContext();
    // A button or key bound to the repeat entry repeats the drawing's last command, as the
    // menu entry does, through a copy: the stored command stays what the group file holds.
    if (!m_runtime && m_id == CTqString(L"ID_REPEAT"))
    {
        // With no active drawing or no last command the block falls through, and the stored
        // command is run.
        auto* document = ACTIVE_DOCUMENTIMPL();
        const CTqString last = document ? document->GetLastCommandName(false) : CTqString();
        if (!last.empty())
        {
            CTqUIItemDefinitionImpl repeat(m_id, m_context);
            // The assignment leaves the copy's run-time flag alone, so it is set next; with it,
            // running the copy would not look for the last command a second time.
            repeat = *this;
            repeat.SetRuntime(true);
            repeat.SetCommand(CTqString(last.toQString().toUpper() + QLatin1Char(' ')));
            // The copy lives on the stack and ends with this call, so the context must not keep
            // its address.
            return context->OnCommand(&repeat);
        }
    }
    return context->OnCommand(this);
}

QString CTqUIItemDefinitionImpl::ToolTipOf(const CTqString& name)
{
    const QString text = name.toQString();
    QString shown;
    shown.reserve(text.size());
    // "&Open" gives "Open" and "Save && Close" gives "Save & Close"; a single mark at the end
    // vanishes.
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        if (text[i] == QLatin1Char('&'))
        {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                shown += text[++i];
            continue;
        }
        shown += text[i];
    }
    return shown;
}

QAction* CTqUIItemDefinitionImpl::NewAction(bool queued)
{
    // The application object is the parent, so destroying the definition does not delete its
    // actions.
    auto* action = new QAction(m_name.toQString(), QCoreApplication::instance());
    action->setToolTip(ToolTipOf(m_name));
    action->setStatusTip(m_description.toQString());
    // The action carries a watch on the definition rather than its address: a group
    // removed while its buttons or entries still exist must not leave them a freed one.
    const std::weak_ptr<const int> alive = m_alive;
    action->setData(QVariant::fromValue(static_cast<void*>(this)));
    // With a queued connection the handler runs from the event loop after the click has been dealt
    // with, and the watch is tested at that later moment. The action is its own context object, so
    // the connection ends with it.
    QObject::connect(
        action, &QAction::triggered, action,
        [action, alive]()
        {
            if (!alive.expired())
                CTqCommandWindow::RunAcceleratorAction(action);
        },
        queued ? Qt::QueuedConnection : Qt::AutoConnection);
    return action;
}

QAction* CTqUIItemDefinitionImpl::CreateAction()
{
    QAction* action = NewAction(false);
    // Only an icon already loaded is used; unlike the menu and tool-bar variants this starts no
    // search.
    if (!m_largeIcon.isNull())
        action->setIcon(m_largeIcon);
    return action;
}

QAction* CTqUIItemDefinitionImpl::CreateMenuAction()
{
    QAction* action = NewAction(false);
    // GetSmallIcon hands out the large icon only if that is already loaded, so the second branch
    // calls GetLargeIcon to have it searched for.
    const QIcon& icon = GetSmallIcon();
    if (!icon.isNull())
        action->setIcon(icon);
    else if (const QIcon& large = GetLargeIcon(); !large.isNull())
        action->setIcon(large);
    CTqUIMenuActionState::Apply(action, m_id, CTqUIMenuActionState::Current());
    return action;
}

QAction* CTqUIItemDefinitionImpl::CreateToolbarAction()
{
    const QString id = m_id.toQString();
    for (const DefinitionToolbarControl& row : kDefinitionToolbarControls)
        if (id.compare(QLatin1String(row.id), Qt::CaseInsensitive) == 0)
        {
            // These ids get a ready-made control in place of a button. The table returns a
            // CTqUIControl, so the cast below checks at run time that the object is also an action
            // and gives null if not.
            CTqUIControl* control = row.make(definitionMainWidget(), this);
            control->SetDisabledOnCommand(true);
            return dynamic_cast<QAction*>(control);
        }
    QAction* action = NewAction(true);
    if (definitionLargeButtons())
        action->setIcon(GetLargeIcon());
    else if (const QIcon& icon = GetSmallIcon(); !icon.isNull())
        action->setIcon(icon);
    else if (const QIcon& large = GetLargeIcon(); !large.isNull())
        action->setIcon(large);
    return action;
}

QWidget* CTqUIItemDefinitionImpl::CreateControl(QWidget* parent)
{
    const QString id = m_id.toQString();
    for (const DefinitionComboControl& row : kDefinitionComboControls)
        if (id.compare(QLatin1String(row.id), Qt::CaseInsensitive) == 0)
        {
            CTqQtComboBox* box = row.make(parent);
            // The width follows from 15 characters and the icon, not from the longest entry, so a
            // long layer name cannot stretch the tool bar.
            box->setMinimumContentsLength(15);
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->SetDisabledOnCommand(true);
            box->SetVARIESString(CTqString(L""));
            // The box cannot take the keyboard focus by click or tab, so typing continues to go
            // where it went before.
            box->setFocusPolicy(Qt::NoFocus);
            return box;
        }
    return nullptr;
}
