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

std::vector<CTqUIAcceleratorImpl*> itemsOf(const CTqUIAcceleratorsCollectionImpl* collection)
{
    std::vector<CTqUIAcceleratorImpl*> items;
    for (unsigned i = 0; collection && i < collection->GetCount(); ++i)
        items.push_back(collection->GetItem(i));
    return items;
}

CTqString uIGroupPatchDefinitionId(const CTqUIAcceleratorImpl* item)
{
    return item->GetDefinition() ? item->GetDefinition()->GetId() : CTqString(L"");
}

// Shortcut keys: unordered, keyed by UID in the attribute "id".
void createAcceleratorsDiff(QDomElement& section, const CTqUIAcceleratorsCollectionImpl* mine,
                            const CTqUIAcceleratorsCollectionImpl* reference)
{
    QDomDocument document = section.ownerDocument();
    const std::vector<CTqUIAcceleratorImpl*> others = itemsOf(reference);
    std::vector<CTqUIAcceleratorImpl*> remaining = others;
    for (CTqUIAcceleratorImpl* item : itemsOf(mine))
    {
        auto found =
            std::find_if(others.begin(), others.end(),
                         [&](const auto* other) { return other->GetUID() == item->GetUID(); });
        if (found == others.end())
        {
            QDomElement added = document.createElement(QStringLiteral("added"));
            item->SaveXML(added);
            section.appendChild(added);
            continue;
        }
        const CTqUIAcceleratorImpl* other = *found;
        remaining.erase(std::find(remaining.begin(), remaining.end(), other));
        QDomElement changed = document.createElement(QStringLiteral("changed"));
        changed.setAttribute(QStringLiteral("id"), item->GetUID().toQString());
        bool differs = false;
        if (item->GetName() != other->GetName())
        {
            changed.setAttribute(QStringLiteral("name"), item->GetName().toQString());
            differs = true;
        }
        if (uIGroupPatchDefinitionId(item) != uIGroupPatchDefinitionId(other))
        {
            changed.setAttribute(QStringLiteral("definition_ref"), uIGroupPatchDefinitionId(item).toQString());
            differs = true;
        }
        if (item->GetKeySequence() != other->GetKeySequence())
        {
            changed.setAttribute(QStringLiteral("accelerator"),
                                 item->GetKeySequence().toString(QKeySequence::PortableText));
            differs = true;
        }
        if (differs)
            section.appendChild(changed);
    }
    for (const CTqUIAcceleratorImpl* other : remaining)
    {
        QDomElement removed = document.createElement(QStringLiteral("removed"));
        removed.setAttribute(QStringLiteral("id"), other->GetUID().toQString());
        section.appendChild(removed);
    }
}

void applyAcceleratorsDiff(const QDomElement& section, CTqUIAcceleratorsCollectionImpl* collection,
                           CTqUIGroupImpl* group)
{
    if (section.isNull())
        return;
    CTqUIImpl* ui = GetTqUIImpl();
    const auto byId = [&](const QDomElement& entry) -> CTqUIAcceleratorImpl*
    {
        const CTqString id(entry.attribute(QStringLiteral("id"), QStringLiteral("")));
        for (CTqUIAcceleratorImpl* item : itemsOf(collection))
            if (item->GetUID() == id)
                return item;
        return nullptr;
    };
    const auto each = [&](const char* tag, const std::function<void(const QDomElement&)>& visit)
    {
        for (QDomElement entry = section.firstChildElement(QLatin1String(tag)); !entry.isNull();
             entry = entry.nextSiblingElement(QLatin1String(tag)))
            visit(entry);
    };
    each("removed",
         [&](const QDomElement& entry)
         {
             // Nothing else holds a removed key: it goes at once.
             if (CTqUIAcceleratorImpl* item = byId(entry); item && collection->Remove(item))
                 ui->DestroyAccelerator(item);
         });
    each("changed",
         [&](const QDomElement& entry)
         {
             CTqUIAcceleratorImpl* item = byId(entry);
             if (!item)
                 return;
             if (entry.hasAttribute(QStringLiteral("name")))
                 item->SetName(CTqString(entry.attribute(QStringLiteral("name"))));
             if (entry.hasAttribute(QStringLiteral("definition_ref")))
                 item->SetDefinition(group->FindItemDefinition(
                     CTqString(entry.attribute(QStringLiteral("definition_ref")))));
             if (entry.hasAttribute(QStringLiteral("accelerator")))
                 item->SetKeySequence(QKeySequence(entry.attribute(QStringLiteral("accelerator")),
                                                   QKeySequence::PortableText));
         });
    each("added",
         [&](const QDomElement& entry)
         {
             CTqUIAcceleratorImpl* item = ui->CreateAccelerator(nullptr, CTqString(L""));
             item->SetOwnerGroup(group);
             item->LoadXML(entry.firstChildElement(QStringLiteral("shortcut")), group);
             if (!collection->Add(item))
                 ui->DestroyAccelerator(item);
         });
}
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
    createAcceleratorsDiff(section("accelerators"), m_accelerators.get(),
                           reference->m_accelerators.get());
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
    applyAcceleratorsDiff(section("accelerators"), m_accelerators.get(), this);
    m_doubleClickActions->ApplyDiff(section("double_click_actions"));
    m_contextMenus->ApplyDiff(section("context_menus"));
    for (int index = kMouseClicks; index <= kMouseCtrlShiftClicks; ++index)
        m_buttons[index]->ApplyDiff(section(kSections[kFirstMouseSection + index]));
    m_tempOverrideKeys->ApplyDiff(section("temp_override_keys"));
    m_imageItems->ApplyDiff(section("imagemenus"));
    return true;
}
