// The patch files of CTqUIGroupImpl (root "ovverides"): a user's group compared with the
// group it started from, section by section, and such a patch applied to another group.
// Profile porting carries a user's customisation into a new version's files with them.

#include "customization/TqUIGroupImpl.h"

#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIPatch.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIXmlFile.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace
{
// The sections of a patch file, in file order.
const char* const kSections[] = {"partial_file_list",
                                 "definitions",
                                 "menus",
                                 "toolbars",
                                 "accelerators",
                                 "double_click_actions",
                                 "context_menus",
                                 "mouse_clicks",
                                 "mouse_shift_clicks",
                                 "mouse_ctrl_clicks",
                                 "mouse_ctrl_shift_clicks",
                                 "temp_override_keys",
                                 "imagemenus"};
// Where the four mouse sections begin, plain clicks first.
constexpr int kFirstMouseSection = 7;
} // namespace

bool CTqUIGroupImpl::CreatePatchFile(const CTqUIGroupImpl* reference, const CTqString& path) const
{
    if (!reference)
        return false;
    QDomDocument document = CTqUIXmlFile::NewDocument();
    QDomElement root = document.createElement(QStringLiteral("ovverides"));
    document.appendChild(root);
    std::map<QString, QDomElement> sections;
    for (const char* name : kSections)
    {
        QDomElement section = document.createElement(QLatin1String(name));
        root.appendChild(section);
        sections[QLatin1String(name)] = section;
    }
    const auto section = [&](const char* name) -> QDomElement&
    { return sections[QLatin1String(name)]; };

    CTqUIPatch::CreateArrayDiff(section("partial_file_list"), m_partialFiles,
                                reference->m_partialFiles);
    m_definitions->CreateDiff(section("definitions"), reference->m_definitions.get());
    m_menus->CreateDiff(section("menus"), reference->m_menus.get());
    m_toolbars->CreateDiff(section("toolbars"), reference->m_toolbars.get(), true);
    m_accelerators->CreateDiff(section("accelerators"), reference->m_accelerators.get());
    m_doubleClickActions->CreateDiff(section("double_click_actions"),
                                     reference->m_doubleClickActions.get());
    m_contextMenus->CreateDiff(section("context_menus"), reference->m_contextMenus.get());
    // Only the mouse buttons travel; tablet buttons have no section.
    for (int index = kMouseClicks; index <= kMouseCtrlShiftClicks; ++index)
        m_buttons[index]->CreateDiff(section(kSections[kFirstMouseSection + index]),
                                     reference->m_buttons[index].get());
    m_tempOverrideKeys->CreateDiff(section("temp_override_keys"),
                                   reference->m_tempOverrideKeys.get());
    m_imageItems->CreateDiff(section("imagemenus"), reference->m_imageItems.get());

    // The old patch goes only when a complete new one replaces it.
    return CTqUIXmlFile::Write(document, path.toQString());
}

bool CTqUIGroupImpl::ApplyPatchFile(const CTqString& path)
{
    const QString file = path.toQString();
    QDomDocument document;
    // A patch that does not parse is reported and applied not at all: half of a user's
    // changes, saved over the new file, would lose the rest for good.
    if (!CTqUIXmlFile::Read(file, document))
        return false;
    const QDomElement root = document.documentElement();
    if (root.isNull())
        return false;
    const auto section = [&](const char* name)
    { return CTqUIXmlFile::FirstBelow(root, QLatin1String(name)); };

    // A bare file name that names nothing lies beside the patch.
    const QDomElement partials = section("partial_file_list");
    const QString patchFolder = QFileInfo(file).absolutePath();
    for (QDomElement added = partials.firstChildElement(QStringLiteral("added")); !added.isNull();
         added = added.nextSiblingElement(QStringLiteral("added")))
    {
        const QString value = QDir::toNativeSeparators(added.attribute(QStringLiteral("value")));
        if (!QFileInfo::exists(value) && !value.contains(QDir::separator()))
            added.setAttribute(QStringLiteral("value"), patchFolder + QDir::separator() + value);
    }
    CTqUIPatch::ApplyCollectionDiff(partials, m_partialFiles);

    m_definitions->ApplyDiff(section("definitions"));
    m_menus->ApplyDiff(section("menus"));
    m_toolbars->ApplyDiff(section("toolbars"), true);
    m_accelerators->ApplyDiff(section("accelerators"));
    m_doubleClickActions->ApplyDiff(section("double_click_actions"));
    m_contextMenus->ApplyDiff(section("context_menus"));
    for (int index = kMouseClicks; index <= kMouseCtrlShiftClicks; ++index)
        m_buttons[index]->ApplyDiff(section(kSections[kFirstMouseSection + index]));
    m_tempOverrideKeys->ApplyDiff(section("temp_override_keys"));
    m_imageItems->ApplyDiff(section("imagemenus"));
    return true;
}
