// The workspace patch files of CTqUIWorkspaceImpl: the differences of a user's
// workspace from the one it started from, applied to a new version's workspace.

#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIXmlFile.h"
#include "settings/TqXmlDocumentReader.h"

#include <QDomDocument>
#include <QFile>

#include <algorithm>
#include <map>

namespace
{
const QString kGroupId = QStringLiteral("group_id");
const QString kItemId = QStringLiteral("item_id");

// The element comes back unattached: the caller sets its position attribute, if it needs one, and
// appends it. referenceOf reads the same two attributes back.
QDomElement entry(QDomDocument& document, const char* tag,
                  const CTqUIWorkspaceImpl::Reference& reference)
{
    QDomElement element = document.createElement(QLatin1String(tag));
    element.setAttribute(kGroupId, reference.first.toQString());
    element.setAttribute(kItemId, reference.second.toQString());
    return element;
}

CTqUIWorkspaceImpl::Reference referenceOf(const QDomElement& element)
{
    return {CTqString(element.attribute(kGroupId)), CTqString(element.attribute(kItemId))};
}
} // namespace

// Compares by absolute position and writes an entry only where the index differs. From A, B, C to
// A, C, B, D it writes C moved to 1, B moved to 2 and D added at 3. Dropping A from A, B, C shifts
// the rest, so B and C are written as moved to 0 and 1, besides A as removed.
bool CTqUIWorkspaceImpl::CreateCollectionDiff(QDomElement& section,
                                              const std::vector<Reference>& mine,
                                              const std::vector<Reference>& reference)
{
    // Copies of a QDomDocument share one tree, so elements made through this one belong to the
    // section's own document.
    QDomDocument document = section.ownerDocument();
    std::vector<Reference> remaining = reference;
    bool written = false;
    for (size_t i = 0; i < mine.size(); ++i)
    {
        auto found = std::find(reference.begin(), reference.end(), mine[i]);
        if (found == reference.end())
        {
            QDomElement added = entry(document, "added", mine[i]);
            added.setAttribute(QStringLiteral("index"), QString::number(i));
            section.appendChild(added);
            written = true;
            continue;
        }
        // One copy is struck off per match, so leftovers are counted: with A twice in the
        // reference and once in mine, one A remains and is written as removed.
        auto left = std::find(remaining.begin(), remaining.end(), mine[i]);
        if (left != remaining.end())
            remaining.erase(left);
        if (size_t(found - reference.begin()) != i)
        {
            QDomElement moved = entry(document, "moved", mine[i]);
            moved.setAttribute(QStringLiteral("new_index"), QString::number(i));
            section.appendChild(moved);
            written = true;
        }
    }
    for (const Reference& left : remaining)
    {
        section.appendChild(entry(document, "removed", left));
        written = true;
    }
    return written;
}

// Removals come first because the recorded positions are those of the finished list. A, B, C with
// C moved to 1, B moved to 2 and D added at 3 becomes A, C, B, and then D goes in at the end. A
// null section has no children and leaves the list as it was.
void CTqUIWorkspaceImpl::ApplyCollectionDiff(const QDomElement& section,
                                             std::vector<Reference>& list)
{
    const QString removed = QStringLiteral("removed");
    for (QDomElement element = section.firstChildElement(removed); !element.isNull();
         element = element.nextSiblingElement(removed))
    {
        auto found = std::find(list.begin(), list.end(), referenceOf(element));
        if (found != list.end())
            list.erase(found);
    }

    // One reference per position; a later entry for a position replaces an earlier one.
    std::map<int, Reference> placement;
    const QString added = QStringLiteral("added");
    for (QDomElement element = section.firstChildElement(added); !element.isNull();
         element = element.nextSiblingElement(added))
        placement[element.attribute(QStringLiteral("index")).toInt()] = referenceOf(element);
    const QString moved = QStringLiteral("moved");
    for (QDomElement element = section.firstChildElement(moved); !element.isNull();
         element = element.nextSiblingElement(moved))
    {
        const Reference reference = referenceOf(element);
        // A move does not bring back a reference that the new version's list lacks, whereas an
        // added one is placed whether or not the list has it.
        if (std::find(list.begin(), list.end(), reference) != list.end())
            placement[element.attribute(QStringLiteral("new_index")).toInt()] = reference;
    }
    // The map runs in ascending position, so lower slots fill first: two new entries for positions
    // 2 and 3 fit a list of two only in that order.
    for (const auto& [position, reference] : placement)
    {
        // Taken out before it is put in, so a reference already present is relocated and not
        // doubled. The bound below is then tested against the shortened list, where a position
        // equal to the size appends.
        auto found = std::find(list.begin(), list.end(), reference);
        if (found != list.end())
            list.erase(found);
        if (position >= 0 && size_t(position) <= list.size())
            list.insert(list.begin() + position, reference);
    }
}

void CTqUIWorkspaceImpl::CreatePatchFile(const CTqUIWorkspaceImpl* reference,
                                         const CTqString& path) const
{
    if (!reference)
        return;
    QDomDocument document = CTqUIXmlFile::NewDocument();
    QDomElement root = document.createElement(QStringLiteral("ovverides"));
    document.appendChild(root);
    // An attribute is written only for a value that differs; its absence tells ApplyPatchFile to
    // leave the new version's value alone.
    if (m_name != reference->m_name)
        root.setAttribute(QStringLiteral("name"), m_name.toQString());
    if (m_description != reference->m_description)
        root.setAttribute(QStringLiteral("description"), m_description.toQString());
    if (m_statusBarVisible != reference->m_statusBarVisible)
        root.setAttribute(QStringLiteral("status_bar"),
                          m_statusBarVisible ? QStringLiteral("1") : QStringLiteral("0"));

    QDomElement windows = document.createElement(QStringLiteral("windows"));
    if (m_windows->CreateDiff(windows, reference->m_windows.get()))
        root.appendChild(windows);
    // Works on the stored references, not on the resolved menu and tool bar pointers, so it needs
    // no loaded groups. A section without entries stays out of the tree.
    QDomElement menus = document.createElement(QStringLiteral("menus"));
    if (CreateCollectionDiff(menus, m_menuRefs, reference->m_menuRefs))
        root.appendChild(menus);
    QDomElement toolbars = document.createElement(QStringLiteral("toolbars"));
    if (CreateCollectionDiff(toolbars, m_toolbarRefs, reference->m_toolbarRefs))
        root.appendChild(toolbars);

    // WriteBytes does not create folders as Write does, so the patch's folder must already exist.
    CTqUIXmlFile::WriteBytes(path.toQString(), document.toByteArray(4));
}

// Updates the reference lists but not m_menus or m_toolbars, so the resolved items do not follow
// the patch here. A file that cannot be opened changes nothing.
void CTqUIWorkspaceImpl::ApplyPatchFile(const CTqString& path)
{
    QFile file(path.toQString());
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    // There is no return after the message. If the document has no root element, the attribute
    // tests below fail on the null element and both reference lists stay as they are.
    if (!CTqXmlDocumentReader::Parse(document, file, true, &message, &line, &column))
        CTqUIXmlFile::ShowXmlError(message, line, column, path.toQString());
    const QDomElement root = document.documentElement();
    if (root.hasAttribute(QStringLiteral("name")))
        m_name = CTqString(root.attribute(QStringLiteral("name")));
    if (root.hasAttribute(QStringLiteral("description")))
        m_description = CTqString(root.attribute(QStringLiteral("description")));
    // The patch holds 1 or 0. Text that is not a number converts to 0 and hides the bar.
    if (root.hasAttribute(QStringLiteral("status_bar")))
        m_statusBarVisible = root.attribute(QStringLiteral("status_bar")).toInt() != 0;
    auto first = [&](const char* tag)
    { return CTqUIXmlFile::FirstBelow(root, QLatin1String(tag)); };
    m_windows->ApplyDiff(first("windows"));
    ApplyCollectionDiff(first("menus"), m_menuRefs);
    ApplyCollectionDiff(first("toolbars"), m_toolbarRefs);
}
