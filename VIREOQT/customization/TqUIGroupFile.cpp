// The group file of CTqUIGroupImpl (root "ui"): reading by suffix, the XML frame and the
// order of its collections, writing through a side file, and the ".bak"/".original"
// copies of the shipped default beside the user's main customisation file.

#include "customization/TqUIGroupImpl.h"

#include "app/TqSystemFilesImpl.h"
#include "customization/TqMNIFileParser.h"
#include "customization/TqMNPFileParser.h"
#include "customization/TqMNUFileParser.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUITabletMenusCollectionImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIXmlFile.h"
#include "settings/TqXmlDocumentReader.h"

#include <Tq/CTqResources.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>

#include <functional>

namespace
{
// The name space of the ids made for groups of foreign files.
const QUuid kUIGroupFileImportedIds(QStringLiteral("{8D6B0F4E-3C2A-5E71-9A84-1F0B6C2D7E53}"));

// The button collections' elements, in file order.
const char* const kButtonElements[] = {
    "mouse_clicks",  "mouse_shift_clicks",  "mouse_ctrl_clicks",  "mouse_ctrl_shift_clicks",
    "tablet_clicks", "tablet_shift_clicks", "tablet_ctrl_clicks", "tablet_ctrl_shift_clicks"};

// The group a group file holds: whether it has a "group" element (a file that cannot
// be read has none), whether that names itself, and the name ("" for none).
struct UIGroupFileGroup
{
    bool found = false;
    bool named = false;
    QString name;
};

UIGroupFileGroup uIGroupFileGroup(const QString& path)
{
    UIGroupFileGroup held;
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !CTqXmlDocumentReader::Parse(document, file, false))
        return held;
    const QDomElement group =
        CTqUIXmlFile::FirstBelow(document.documentElement(), QStringLiteral("group"));
    held.found = !group.isNull();
    held.named = held.found && group.hasAttribute(QStringLiteral("name"));
    held.name = group.attribute(QStringLiteral("name"));
    return held;
}

// Whether the file is a group file of a group of that name: a former import of the same
// menu file, which a new import may replace.
bool uIGroupFileHoldsGroup(const QString& path, const QString& name)
{
    const UIGroupFileGroup group = uIGroupFileGroup(path);
    return group.found && group.name == name;
}

// Whether the file is a group file that names a group at all (an unreadable or empty
// file names none).
bool uIGroupFileNamesGroup(const QString& path)
{
    return uIGroupFileGroup(path).named;
}

// Whether the name may take an import of the group: nothing lies there, or a plain file
// holding a former import of it. A symbolic link counts as taken even when it leads
// nowhere: the menu's folder may be shared, and the import is never written wherever
// someone else's link points.
bool uIGroupFileImportFree(const QString& candidate, const QString& groupName)
{
    const QFileInfo info(candidate);
    if (info.isSymLink())
        return false;
    return !info.exists() || (info.isFile() && uIGroupFileHoldsGroup(candidate, groupName));
}

// Where an imported file is written: "<base>.xml" unless another file of that name is
// there, else the first free or formerly imported "<base>-<n>.xml". Nobody's file is
// replaced by an import.
QString uIGroupFileImportTarget(const QString& wanted, const QString& groupName)
{
    const QFileInfo info(wanted);
    QString candidate = wanted;
    for (int n = 2; !uIGroupFileImportFree(candidate, groupName); ++n)
        candidate = info.path() + QDir::separator() + info.completeBaseName() +
                    QStringLiteral("-%1.xml").arg(n);
    return candidate;
}

QDomElement child(QDomElement& parent, const QString& tag)
{
    QDomElement element = parent.ownerDocument().createElement(tag);
    parent.appendChild(element);
    return element;
}
} // namespace

bool CTqUIGroupImpl::Load(const CTqString& path)
{
    const QString file = path.toQString();
    if (!QFileInfo(file).isFile())
        return false;
    m_sourcePath = path;
    const QFileInfo info(file);
    const QString suffix = info.suffix().toLower();
    QString importTarget;
    if (suffix != QLatin1String("xml"))
    {
        importTarget = info.path() + QDir::separator() + info.baseName() + QStringLiteral(".xml");
        m_fileName = CTqString(importTarget);
        m_sourcePath = m_fileName;
    }
    // Palette files and the resource-script form of menu files name no group: such a group
    // takes the file's name, so that it can be registered beside the others.
    const auto named = [&](bool legacyRead)
    {
        if (legacyRead && m_name.empty())
            m_name = CTqString(info.baseName());
        return legacyRead;
    };
    const auto legacyMenu = [&] { return named(CTqMNUFileParser(this).LoadFile(path, false)); };
    const std::map<QString, std::function<bool()>> readers = {
        {QStringLiteral("xml"), [&] { return LoadXML(path); }},
        {QStringLiteral("mnu"), legacyMenu},
        {QStringLiteral("mns"), legacyMenu},
        {QStringLiteral("mni"), [&] { return CTqMNIFileParser(this).LoadFile(path, false); }},
        {QStringLiteral("mnp"), [&] { return named(CTqMNPFileParser().LoadFile(path, this)); }},
        {QStringLiteral("cui"), [&] { return LoadCUI(path); }},
        {QStringLiteral("cuix"), [&] { return IsCUIXImportEnabled() && LoadCUIX(path); }},
    };
    const auto reader = readers.find(suffix);
    const bool read = reader != readers.end() && reader->second();
    m_loadFailed = !read;
    // Only a complete read is written out: a partly read menu file would replace the
    // target with a fragment.
    if (read && !importTarget.isEmpty())
    {
        SetIdFromName();
        m_fileName = CTqString(uIGroupFileImportTarget(importTarget, m_name.toQString()));
        m_sourcePath = m_fileName;
        SaveXML(m_fileName);
    }
    return read;
}

bool CTqUIGroupImpl::LoadXML(const CTqString& path)
{
    const QString file = path.toQString();
    QDomDocument document;
    if (!CTqUIXmlFile::Read(file, document))
    {
        m_loadFailed = true;
        // A file that exists but does not parse is kept aside: the group stays as it was
        // and a later save over the file must not be the end of the user's work.
        if (QFileInfo(file).isFile())
            CTqUIXmlFile::SetAside(file);
        return false;
    }
    const bool read = LoadXML(document.documentElement());
    m_loadFailed = !read;
    if (read && IsPredefinedGroup(path))
    {
        const QFileInfo info(file);
        for (const char* suffix : {".bak", ".original"})
        {
            const QString target =
                info.absolutePath() + QDir::separator() + info.completeBaseName() + suffix;
            if (!QFileInfo::exists(target))
                CreateBackUp(CTqString(target));
        }
    }
    return read;
}

bool CTqUIGroupImpl::LoadXML(const QDomElement& root)
{
    const auto below = [](const QDomElement& parent, const char* tag)
    { return CTqUIXmlFile::FirstBelow(parent, QLatin1String(tag)); };

    const QDomElement partials = below(root, "partial_file_list");
    for (QDomElement partial = partials.firstChildElement(QStringLiteral("partial_file"));
         !partial.isNull(); partial = partial.nextSiblingElement(QStringLiteral("partial_file")))
        m_partialFiles.emplace_back(
            partial.attribute(QStringLiteral("file_name"), QStringLiteral("")));

    const QDomElement group = below(root, "group");
    m_name = CTqString(group.attribute(QStringLiteral("name"), QStringLiteral("")));
    m_id = CTqString(group.attribute(QStringLiteral("id"), QStringLiteral("")));

    // Definitions first: every later item finds its definition in this group.
    using Reader = std::function<bool(const QDomElement&)>;
    std::vector<std::pair<QString, Reader>> readers = {
        {QStringLiteral("definitions"),
         [&](const QDomElement& e) { return m_definitions->LoadXML(e); }},
        {QStringLiteral("menus"), [&](const QDomElement& e) { return m_menus->LoadXML(e, this); }},
        {QStringLiteral("toolbars"),
         [&](const QDomElement& e) { return m_toolbars->LoadXML(e, this, true); }},
        {QStringLiteral("context_menus"),
         [&](const QDomElement& e) { return m_contextMenus->LoadXML(e, this); }},
        {QStringLiteral("double_click_actions"),
         [&](const QDomElement& e) { return m_doubleClickActions->LoadXML(e, this); }},
        {QStringLiteral("shortcut_keys"),
         [&](const QDomElement& e) { return m_accelerators->LoadXML(e, this); }},
    };
    const auto buttonReader = [&](int index)
    {
        return std::pair<QString, Reader>(QLatin1String(kButtonElements[index]),
                                          [this, index](const QDomElement& e)
                                          { return m_buttons[index]->LoadXML(e, this); });
    };
    for (int index = kMouseClicks; index <= kMouseCtrlShiftClicks; ++index)
        readers.push_back(buttonReader(index));
    readers.emplace_back(QStringLiteral("tablet_menus"), [&](const QDomElement& e)
                         { return m_tabletMenus->LoadXML(e, this); });
    for (int index = kTabletClicks; index <= kTabletCtrlShiftClicks; ++index)
        readers.push_back(buttonReader(index));
    readers.emplace_back(QStringLiteral("temp_override_keys"),
                         [&](const QDomElement& e) { return m_tempOverrideKeys->LoadXML(e); });
    bool result = true;
    for (const auto& [tag, read] : readers)
        if (!read(CTqUIXmlFile::FirstBelow(group, tag)))
        {
            result = false;
            break;
        }

    const QString middle = below(group, "middle_button_double_click_action")
                               .attribute(QStringLiteral("id"), QStringLiteral(""));
    SetMiddleButtonDoubleClickAction(middle.isEmpty() ? nullptr
                                                      : FindItemDefinition(CTqString(middle)));
    // Image menus only after everything else was read.
    const QDomElement imageMenus = CTqUIXmlFile::FirstBelow(group, QStringLiteral("imagemenus"));
    if (!imageMenus.isNull() && result)
        result = m_imageItems->LoadXML(imageMenus, this);
    return result;
}

bool CTqUIGroupImpl::HasImageMenu(const CTqString& name) const
{
    return m_imageItems->Find(name) != nullptr;
}

bool CTqUIGroupImpl::SaveXML(QDomElement& root) const
{
    QDomElement partials = child(root, QStringLiteral("partial_file_list"));
    for (const CTqString& path : m_partialFiles)
        child(partials, QStringLiteral("partial_file"))
            .setAttribute(QStringLiteral("file_name"), path.toQString());

    QDomElement group = child(root, QStringLiteral("group"));
    group.setAttribute(QStringLiteral("name"), m_name.toQString());
    group.setAttribute(QStringLiteral("id"), m_id.toQString());

    QDomElement menus = child(group, QStringLiteral("menus"));
    m_menus->SaveXML(menus);
    QDomElement toolbars = child(group, QStringLiteral("toolbars"));
    m_toolbars->SaveXML(toolbars, true);
    QDomElement contextMenus = child(group, QStringLiteral("context_menus"));
    m_contextMenus->SaveXML(contextMenus);
    QDomElement actions = child(group, QStringLiteral("double_click_actions"));
    m_doubleClickActions->SaveXML(actions);
    QDomElement shortcuts = child(group, QStringLiteral("shortcut_keys"));
    m_accelerators->SaveXML(shortcuts);
    const auto buttons = [&](int index)
    {
        QDomElement element = child(group, QLatin1String(kButtonElements[index]));
        m_buttons[index]->SaveXML(element);
    };
    for (int index = kMouseClicks; index <= kMouseCtrlShiftClicks; ++index)
        buttons(index);
    QDomElement tabletMenus = child(group, QStringLiteral("tablet_menus"));
    m_tabletMenus->SaveXML(tabletMenus);
    for (int index = kTabletClicks; index <= kTabletCtrlShiftClicks; ++index)
        buttons(index);
    QDomElement tempKeys = child(group, QStringLiteral("temp_override_keys"));
    m_tempOverrideKeys->SaveXML(tempKeys);
    QDomElement imageMenus = child(group, QStringLiteral("imagemenus"));
    m_imageItems->SaveXML(imageMenus);
    child(group, QStringLiteral("middle_button_double_click_action"))
        .setAttribute(QStringLiteral("id"),
                      m_middleButton ? m_middleButton->GetId().toQString() : QString());
    m_definitions->SaveXML(group);
    return true;
}

bool CTqUIGroupImpl::SaveXML(const CTqString& path) const
{
    QDomDocument document = CTqUIXmlFile::NewDocument();
    for (const QString& warning : CTqUIImpl::GetXMLWarning())
        document.appendChild(document.createComment(warning));
    QDomElement root = document.createElement(QStringLiteral("ui"));
    document.appendChild(root);
    SaveXML(root);
    if (CTqUIXmlFile::Write(document, path.toQString()))
        return true;
    qWarning("Customization file %s could not be written; the file on disk is unchanged",
             qUtf8Printable(path.toQString()));
    return false;
}

void CTqUIGroupImpl::SetIdFromName()
{
    m_id = CTqString(QUuid::createUuidV5(kUIGroupFileImportedIds, m_name.toQString())
                         .toString(QUuid::WithBraces)
                         .toUpper());
    for (CTqUIToolbarItemImpl* bar : *m_toolbars)
        bar->SetObjectName(
            CTqString(m_id.toQString() + QLatin1Char('_') + bar->GetUID().toQString()));
}

QString CTqUIGroupImpl::GetSaveTarget() const
{
    const QString source = m_sourcePath.toQString();
    if (source.isEmpty())
        return QString();
    const QFileInfo info(source);
    if (info.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
        return uIGroupFileImportTarget(info.path() + QDir::separator() + info.completeBaseName() +
                                           QStringLiteral(".xml"),
                                       m_name.toQString());
    // A file read as this group and since replaced by another group's is left alone.
    if (info.exists() && !uIGroupFileHoldsGroup(source, m_name.toQString()) &&
        uIGroupFileNamesGroup(source))
        return QString();
    return source;
}

bool CTqUIGroupImpl::SaveCUI(QDomElement&) const
{
    return false;
}

bool CTqUIGroupImpl::IsEmpty() const
{
    bool empty = m_partialFiles.empty() && m_definitions->GetCount() == 0 &&
                 m_menus->GetCount() == 0 && m_toolbars->GetCount() == 0 &&
                 m_contextMenus->GetCount() == 0 && m_doubleClickActions->GetCount() == 0 &&
                 m_accelerators->GetCount() == 0 && m_tabletMenus->GetCount() == 0 &&
                 m_tempOverrideKeys->GetCount() == 0 && m_imageItems->GetCount() == 0;
    for (const auto& buttons : m_buttons)
        empty = empty && buttons->GetCount() == 0;
    return empty;
}

bool CTqUIGroupImpl::IsPredefinedGroup(const CTqString& path)
{
    const CTqResources* resources = GetTqResources();
    if (!resources)
        return false;
    const QFileInfo info(path.toQString());
    if (info.fileName() != resources->GetMainCustomizationFileName().toQString())
        return false;
    const QString userFolder = QDir::cleanPath(
        CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, true, false, false)
            .toQString());
    if (userFolder.isEmpty())
        return false;
    // Whole folder names only: "/x/1.0-old" does not lie in "/x/1.0".
    const QString folder = QDir::cleanPath(info.absolutePath());
    return folder == userFolder || folder.startsWith(userFolder + QLatin1Char('/'));
}

QString CTqUIGroupImpl::DefaultFilePath()
{
    return QDir::cleanPath(CTqUtils::applicationDirPath().toQString() + QDir::separator() +
                           QStringLiteral("../Default Files/UI/") +
                           CTqUIImpl::GetLanguage().toQString() +
                           QStringLiteral("application.xml"));
}

void CTqUIGroupImpl::CreateBackUp(const CTqString& target)
{
    QFile::copy(DefaultFilePath(), target.toQString());
}
