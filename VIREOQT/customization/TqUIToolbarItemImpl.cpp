/*
 * Keeps one tool bar, or one entry inside a tool bar, and moves it between memory and XML. A root
 * flag splits the XML work: the common fields are handled for any item, the placement, movable and
 * matrix fields for root tool bars alone. LoadXML and SaveXML carry the whole item, CreateDiff and
 * ApplyDiff just the attributes that differ, and LoadToolbar with LoadButton import a foreign menu
 * file. The definition is a counted link that depends on the owner group, so the group should be
 * known before a definition is set. Matrix state is not in the XML; it lives in the profile
 * settings under the item's UID.
 */
#include "customization/TqUIToolbarItemImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "customization/TqUIDefinitionLink.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIXmlFile.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"
#include "settings/TqSettingsImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqToolBarImpl.h"

#include <QAction>
#include <QDomDocument>
#include <QDomElement>
#include <QWidgetAction>

#include <array>
#include <utility>

namespace
{
// The settings group of one tool bar: UID "A1" gives "preferences_matrixtoolbar/toolbars/A1".
// SaveXML writes or removes this group and LoadXML tests whether it exists, so both must build the
// same path.
CTqString matrixGroup(const CTqString& uid)
{
    return CTqString(QStringLiteral("preferences_matrixtoolbar/toolbars/") + uid.toQString());
}


// A number attribute as the file holds it: 0 when it is missing or not a number.
int number(const QDomElement& element, const char* attribute)
{
    // Base 10 is fixed, so "010" reads as 10 and "0x10" is not a number and gives 0.
    return element.attribute(QLatin1String(attribute)).toInt(nullptr, 10);
}

// The readers compare with exactly these lower-case words, so another spelling would load as the
// default of the flag in question.
QString uIToolbarItemImplFlag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The placement fields of a tool bar, in the order they are written and compared.
struct NumberField
{
    const char* attribute;
    int (CTqUIToolbarItemImpl::*get)() const;
    void (CTqUIToolbarItemImpl::*set)(int);
};

// LoadXML, SaveXML, CreateDiff and ApplyDiff all walk this table, so a field added here is stored,
// compared and patched without further code. LoadXML alone treats "orientation" apart from the
// rest.
const std::array<NumberField, 6>& numberFields()
{
    static const std::array<NumberField, 6> fields = {{
        {"orientation", &CTqUIToolbarItemImpl::GetOrientation,
         &CTqUIToolbarItemImpl::SetOrientation},
        {"def_x_location", &CTqUIToolbarItemImpl::GetDefXLocation,
         &CTqUIToolbarItemImpl::SetDefXLocation},
        {"def_y_location", &CTqUIToolbarItemImpl::GetDefYLocation,
         &CTqUIToolbarItemImpl::SetDefYLocation},
        {"rows", &CTqUIToolbarItemImpl::GetRows, &CTqUIToolbarItemImpl::SetRows},
        {"dock_row", &CTqUIToolbarItemImpl::GetDockRow, &CTqUIToolbarItemImpl::SetDockRow},
        {"dock_column", &CTqUIToolbarItemImpl::GetDockColumn, &CTqUIToolbarItemImpl::SetDockColumn},
    }};
    return fields;
}
} // namespace

CTqUIToolbarItemImpl::CTqUIToolbarItemImpl() : m_children(this) {}

CTqUIToolbarItemImpl::CTqUIToolbarItemImpl(int type, const CTqString& uid)
    : m_uid(uid), m_children(this), m_type(type)
{
}

CTqUIToolbarItemImpl::CTqUIToolbarItemImpl(const CTqString& uid, const CTqString& name,
                                           const CTqString& objectName)
    : m_uid(uid), m_children(this), m_name(name), m_objectName(objectName)
{
}

CTqUIToolbarItemImpl::CTqUIToolbarItemImpl(const CTqUIToolbarItemImpl& other)
    : CTqUIToolbarItem(), m_group(other.m_group), m_obsolete(other.m_obsolete),
      m_runtime(other.m_runtime), m_parent(other.m_parent), m_children(this), m_name(other.m_name),
      m_flyoutId(other.m_flyoutId), m_aliases(other.m_aliases), m_objectName(other.m_objectName),
      m_type(other.m_type), m_action(other.m_action), m_onByDefault(other.m_onByDefault),
      m_orientation(other.m_orientation), m_x(other.m_x), m_y(other.m_y), m_rows(other.m_rows),
      m_row(other.m_row), m_column(other.m_column), m_movable(other.m_movable),
      m_floatingX(other.m_floatingX), m_floatingY(other.m_floatingY), m_inMatrix(other.m_inMatrix),
      m_expanded(other.m_expanded), m_matrixIndex(other.m_matrixIndex)
{
    // The pointer is taken over directly, so the copy has to count its own use here; SetDefinition
    // is not involved and the group stays the other item's.
    m_definition = other.m_definition;
    if (m_definition)
        m_definition->AddRef();
    m_children.CopyFrom(other.m_children);
}

CTqUIToolbarItemImpl& CTqUIToolbarItemImpl::operator=(const CTqUIToolbarItemImpl& other)
{
    // Without this test an item assigned to itself would append copies of its own entries, take a
    // new UID and lose its action.
    if (this == &other)
        return *this;
    m_children.CopyFrom(other.m_children);
    // Goes through SetDefinition so that the use of the former definition is given back. The owner
    // group applied is this item's own, which the assignment does not change.
    SetDefinition(other.m_definition);
    m_parent = other.m_parent;
    m_type = other.m_type;
    // The live object belongs to what the item was before. GetAction returns null from here until
    // SetAction is called again.
    m_action.clear();
    // Lookups by UID stop at the first match, so a shared UID would make one of the two items
    // unreachable.
    m_uid = CTqUIImpl::NewUniqueID();
    m_onByDefault = other.m_onByDefault;
    m_orientation = other.m_orientation;
    m_x = other.m_x;
    m_y = other.m_y;
    m_rows = other.m_rows;
    m_movable = other.m_movable;
    m_row = other.m_row;
    m_column = other.m_column;
    m_floatingX = other.m_floatingX;
    m_floatingY = other.m_floatingY;
    m_inMatrix = other.m_inMatrix;
    m_expanded = other.IsExpanded();
    // A position in the matrix tool bar cannot be shared. If the copied mark says the item is in
    // the matrix, SaveXML asks the matrix for the real index.
    m_matrixIndex = -1;
    return *this;
}

CTqUIToolbarItemImpl::~CTqUIToolbarItemImpl() = default;

// The group is stored first because CheckDefinitionGroup reads m_group; called earlier it would
// hold the definition to the former group.
void CTqUIToolbarItemImpl::SetOwnerGroup(CTqUIGroup* group)
{
    m_group = group;
    m_children.SetOwnerGroup(group);
    m_children.SetIsGroupMember(true);
    CheckDefinitionGroup();
}

// A null definition passes the test and clears the link. An object of another class returns early
// and leaves the present definition as it was.
void CTqUIToolbarItemImpl::SetDefinition(CTqUIItemDefinition* definition)
{
    auto* own = dynamic_cast<CTqUIItemDefinitionImpl*>(definition);
    if (definition != nullptr && own == nullptr)
        return;
    TqUISetDefinitionLink(m_definition, own, m_group);
}

void CTqUIToolbarItemImpl::CheckDefinitionGroup()
{
    TqUIKeepDefinitionInGroup(m_definition, m_group);
}

// An item counts as a separator when it has no definition, no fly-out id and a blank name; m_type
// is not consulted. The ends are trimmed once for spaces and then once for line feeds: "space,
// line feed, space" becomes empty and is a separator, while "line feed, space, line feed" leaves a
// space and is not.
bool CTqUIToolbarItemImpl::IsSeparator() const
{
    if (m_definition || !m_flyoutId.empty())
        return false;
    QString name = m_name.toQString();
    const auto trimLeading = [&](QChar c)
    {
        qsizetype n = 0;
        while (n < name.size() && name.at(n) == c)
            ++n;
        name.remove(0, n);
    };
    const auto trimTrailing = [&](QChar c)
    {
        while (!name.isEmpty() && name.back() == c)
            name.chop(1);
    };
    trimLeading(QLatin1Char(' '));
    trimTrailing(QLatin1Char(' '));
    trimLeading(QLatin1Char('\n'));
    trimTrailing(QLatin1Char('\n'));
    return name.isEmpty();
}

void CTqUIToolbarItemImpl::SetToSeparator()
{
    SetDefinition(nullptr);
    m_name = CTqString(L"");
}

// An empty id clears the stored one but does not turn the type back, so an item that was a fly-out
// remains one until SetType or a load changes it.
void CTqUIToolbarItemImpl::SetFlyoutID(const CTqString& id)
{
    if (!id.empty())
        m_type = kFlyout;
    m_flyoutId = id;
}

// An entry asks its parent, and so on up to the root tool bar. The root is then looked up by
// address in the two workspaces, so a copy with equal fields is not taken for the one shown.
bool CTqUIToolbarItemImpl::IsVisible() const
{
    if (m_parent)
        return m_parent->IsVisible();
    CTqUIImpl* ui = GetTqUIImpl();
    if (!ui)
        return false;
    const auto shows = [this](const CTqUIWorkspace* workspace)
    {
        if (!workspace)
            return false;
        const auto& shown = workspace->GetToolbars();
        return std::find(shown.begin(), shown.end(), this) != shown.end();
    };
    return shows(ui->GetStartUpWorkspace()) || shows(ui->GetCurrentWorkspace());
}

void CTqUIToolbarItemImpl::SetVisible(bool visible)
{
    if (m_parent)
        return;
    CTqUIImpl* ui = GetTqUIImpl();
    if (!ui)
        return;
    // A tool bar of the start-up group is the no-document layout's own only while that
    // layout shows; turned on or off with a drawing open it belongs to the current
    // workspace, which keeps it for the next start like any other.
    const bool documentLayout = ui->GetLayoutState() == 1 && ui->GetCurrentWorkspace();
    // An item without a group, or of a group other than the start-up one, goes to the current
    // workspace. A start-up item goes to the start-up workspace unless the layout state is 1 and a
    // current workspace exists.
    CTqUIWorkspace* workspace = m_group && m_group == ui->GetStartUpGroup() && !documentLayout
                                    ? ui->GetStartUpWorkspace()
                                    : ui->GetCurrentWorkspace();
    // Adding and removing are not part of the CTqUIWorkspace interface, hence the cast. It also
    // yields null when there is no workspace, which ends the call.
    auto* impl = dynamic_cast<CTqUIWorkspaceImpl*>(workspace);
    if (!impl)
        return;
    const auto& shown = impl->GetToolbars();
    const bool has = std::find(shown.begin(), shown.end(), this) != shown.end();
    // Asking for the state that already holds changes nothing and sends no event.
    if (has == visible)
        return;
    if (visible)
        impl->AddToolbar(this);
    else
    {
        // Hiding also takes the definition from a root item, and showing it again later does not
        // set it anew.
        impl->RemoveToolbar(this);
        SetDefinition(nullptr);
        m_parent = nullptr;
    }
    // Sent after the list has changed, so a handler that reads the workspace's tool bars finds the
    // new state.
    ui->Fire_OnToolbarVisibilityChnaged(this, visible);
}

void CTqUIToolbarItemImpl::SetMovable(bool movable)
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window)
        return;
    m_movable = movable;
    // The live tool bar is found by its object name. LoadXML gives that name to root items, so an
    // entry normally stops here with just the flag stored.
    if (m_objectName.empty())
        return;
    if (auto* bar = window->findChild<CTqToolBarImpl*>(m_objectName.toQString()))
        bar->setMovable(movable);
}

// The result tells whether the item was marked as in the matrix when the call began: it is true
// even if the item has just been taken out, and false without a window, a matrix or the mark.
bool CTqUIToolbarItemImpl::ValidateMatrixToolbarVisibility()
{
    CTqMainWindowImpl* window = TqMainWindow();
    CTqMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
    if (!matrix || !m_inMatrix)
        return false;
    if (!matrix->isAcceptingToolbars())
    {
        // The mark is cleared before the removal, so code that runs during the removal already
        // finds the item outside the matrix.
        SetInMatrixToolbar(false);
        matrix->RemoveToolbar(m_uid);
    }
    return true;
}

// A null action is allowed and forgets the former one. With an empty name the action keeps its own
// tool tip.
void CTqUIToolbarItemImpl::SetAction(QAction* action)
{
    m_action = action;
    if (action && !m_name.empty())
        action->setToolTip(CTqUIItemDefinitionImpl::ToolTipOf(m_name));
}

// A control gets no tool tip from the item, and GetAction returns null for it because a QWidget is
// not a QAction.
void CTqUIToolbarItemImpl::SetAction(QWidget* control)
{
    m_action = control;
}

// Renews the action on each call rather than once, so changes to the definition's icons or texts
// reach it the next time it is asked for. The definition's name replaces the tool tip that
// SetAction made from the item's name.
QAction* CTqUIToolbarItemImpl::GetAction(bool largeIcons)
{
    if (m_type != kButton || !m_action)
        return nullptr;
    auto* action = qobject_cast<QAction*>(m_action);
    CTqUIItemDefinitionImpl* definition = m_definition;
    // A widget action may carry the address of a definition as a number in its data, and that one
    // then wins over the item's own. Zero, or data that is no number, leaves m_definition in use.
    // The definition must live as long as the action carries its address.
    if (auto* widgetAction = qobject_cast<QWidgetAction*>(m_action))
        if (const qulonglong made = widgetAction->data().toULongLong())
            definition = reinterpret_cast<CTqUIItemDefinitionImpl*>(quintptr(made));
    // Without a definition the action is returned with its icon and texts unchanged.
    if (action && definition)
    {
        action->setIcon(largeIcons ? definition->GetLargeIcon() : definition->GetSmallIcon());
        action->setToolTip(CTqUIItemDefinitionImpl::ToolTipOf(definition->GetName()));
        action->setStatusTip(definition->GetDescription().toQString());
    }
    return action;
}

// The order of the steps decides the type: button first, then fly-out if the reference names no
// definition, then the "type" attribute if the element has one. A successful parse of the element
// is assumed; missing attributes get defaults.
bool CTqUIToolbarItemImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group, bool root)
{
    m_uid = CTqString(element.attribute(QStringLiteral("UID"), QStringLiteral("")));
    const CTqString ref(element.attribute(QStringLiteral("definition_ref"), QStringLiteral("")));
    // The reference can be resolved just within the given group. Without a group, or when the
    // group has no such id, the same text is taken as a fly-out id further down.
    CTqUIItemDefinitionImpl* definition =
        group && !ref.empty() ? group->FindItemDefinition(ref) : nullptr;
    SetDefinition(definition);
    // Must come before SetFlyoutID, which sets kFlyout; after it, the fly-out would become a
    // button again.
    m_type = kButton;
    if (!definition && !ref.empty())
        SetFlyoutID(ref);
    SetName(CTqString(element.attribute(QStringLiteral("name"), QStringLiteral(""))));
    // Group id "G" and UID "7" give "G_7", and without a group "_7". SetMovable finds the live
    // tool bar by this name, so the code that builds that tool bar has to use it too.
    if (root)
        m_objectName = CTqString((group ? TqUIGroupId(group).toQString() : QString()) +
                                 QLatin1Char('_') + m_uid.toQString());
    m_children.LoadXML(element, group, false);
    // SaveXML leaves this attribute out for buttons, so its absence must keep the type worked out
    // above.
    if (element.hasAttribute(QStringLiteral("type")))
        m_type = number(element, "type");
    if (root)
    {
        // The two flags have opposite defaults: a missing "on_by_default" means off, a missing
        // "movable" means movable.
        m_onByDefault = element.attribute(QStringLiteral("on_by_default")) == QLatin1String("true");
        m_movable = element.attribute(QStringLiteral("movable")) != QLatin1String("false");
        if (CTqSettingsImpl* settings = CTqProfileManagerImpl::CurrentSettings())
        {
            const CTqString matrix = matrixGroup(m_uid);
            // The mere existence of the settings group means that the tool bar is in the matrix.
            // Outside the matrix it counts as expanded. With no current settings the matrix fields
            // keep the values they had.
            m_inMatrix = settings->HasGroup(matrix);
            m_expanded = true;
            if (m_inMatrix)
            {
                m_expanded = settings->Read<int>(matrix, CTqString(L"expanded")) != 0;
                m_matrixIndex = settings->Read<int>(matrix, CTqString(L"index"));
            }
        }
        // Orientation 0 or a missing attribute keeps the present value. The remaining fields are
        // set in any case, so a missing "def_x_location" gives 0 and not the initial 200.
        if (const int orientation = number(element, "orientation"))
            m_orientation = orientation;
        for (const NumberField& field : numberFields())
            if (QLatin1String(field.attribute) != QLatin1String("orientation"))
                (this->*field.set)(number(element, field.attribute));
    }
    m_obsolete = CTqUIXmlFile::IsTrue(element.attribute(QStringLiteral("obsolete")));
    return true;
}

// A run-time item returns false before anything is added to the parent. Not const, because saving
// a matrix tool bar also refreshes its stored index.
bool CTqUIToolbarItemImpl::SaveXML(QDomElement& parent, bool root)
{
    if (m_runtime)
        return false;
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("toolbar"));
    parent.appendChild(element);
    if (!m_uid.empty())
        element.setAttribute(QStringLiteral("UID"), m_uid.toQString());
    element.setAttribute(QStringLiteral("name"), m_name.toQString());
    // One attribute serves for both kinds of target, and LoadXML tells them apart by whether the
    // group knows the id.
    element.setAttribute(QStringLiteral("definition_ref"),
                         m_definition ? m_definition->GetId().toQString() : m_flyoutId.toQString());
    if (m_type != kButton)
        element.setAttribute(QStringLiteral("type"), QString::number(m_type));
    if (root)
    {
        element.setAttribute(QStringLiteral("on_by_default"), uIToolbarItemImplFlag(m_onByDefault));
        element.setAttribute(QStringLiteral("movable"), uIToolbarItemImplFlag(m_movable));
        CTqSettingsImpl* settings = CTqProfileManagerImpl::CurrentSettings();
        // The index is taken from the live matrix, or is -1 if there is none. For a tool bar
        // outside the matrix the settings group must go, since LoadXML reads its existence as the
        // mark and would put the tool bar back.
        if (m_inMatrix)
        {
            CTqMainWindowImpl* window = TqMainWindow();
            CTqMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
            m_matrixIndex = matrix ? matrix->GetIndexOf(m_uid) : -1;
            if (settings)
            {
                settings->Write<int>(matrixGroup(m_uid), CTqString(L"expanded"),
                                     m_expanded ? 1 : 0);
                settings->Write<int>(matrixGroup(m_uid), CTqString(L"index"), m_matrixIndex);
            }
        }
        else if (settings)
            settings->RemoveGroup(matrixGroup(m_uid));
        for (const NumberField& field : numberFields())
            element.setAttribute(QLatin1String(field.attribute),
                                 QString::number((this->*field.get)()));
    }
    if (m_obsolete)
        element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
    m_children.SaveXML(element, false);
    return true;
}

// Writes just the attributes whose values differ from the reference and returns whether there were
// any, so the caller can tell an unchanged item. With rows 2 against 1, "changed" gets rows="2"
// and nothing for the equal fields.
bool CTqUIToolbarItemImpl::CreateDiff(QDomElement& changed, const CTqUIToolbarItemImpl* reference,
                                      bool root) const
{
    if (!reference)
        return false;
    bool written = false;
    const auto set = [&](const char* attribute, const QString& value)
    {
        changed.setAttribute(QLatin1String(attribute), value);
        written = true;
    };
    if (m_name != reference->m_name)
        set("name", m_name.toQString());
    // Ids are compared and not pointers, because the reference may link to another object that
    // stands for the same definition.
    if (TqUIDefinitionId(m_definition) != TqUIDefinitionId(reference->m_definition))
        set("definition_ref", TqUIDefinitionId(m_definition).toQString());
    if (!root)
        return written;
    if (m_onByDefault != reference->m_onByDefault)
        set("on_by_default", uIToolbarItemImplFlag(m_onByDefault));
    if (m_movable != reference->m_movable)
        set("movable", uIToolbarItemImplFlag(m_movable));
    for (const NumberField& field : numberFields())
        if ((this->*field.get)() != (reference->*field.get)())
            set(field.attribute, QString::number((this->*field.get)()));
    // A change in an entry counts as a change of the tool bar, even if no attribute of its own
    // differs.
    if (m_children.GetCount() != 0 && m_children.CreateDiff(changed, &reference->m_children, false))
        written = true;
    return written;
}

// An attribute that is absent means "unchanged", so each one is tested for before it is read. The
// defaults LoadXML applies would undo values the diff does not mention.
void CTqUIToolbarItemImpl::ApplyDiff(const QDomElement& changed, bool root)
{
    if (changed.hasAttribute(QStringLiteral("name")))
        SetName(CTqString(changed.attribute(QStringLiteral("name"))));
    if (changed.hasAttribute(QStringLiteral("definition_ref")))
    {
        // The item's own group first: groups being ported are not registered anywhere.
        const CTqString id(changed.attribute(QStringLiteral("definition_ref")));
        auto* group = dynamic_cast<CTqUIGroupImpl*>(m_group);
        CTqUIItemDefinitionImpl* found = group ? group->FindItemDefinition(id) : nullptr;
        SetDefinition(found ? found : CTqUIGroupImpl::FindInRegisteredGroups(id));
    }
    if (!root)
        return;
    if (changed.hasAttribute(QStringLiteral("on_by_default")))
        m_onByDefault = changed.attribute(QStringLiteral("on_by_default")) == QLatin1String("true");
    if (changed.hasAttribute(QStringLiteral("movable")))
        m_movable = changed.attribute(QStringLiteral("movable")) != QLatin1String("false");
    // An attribute that is present is taken as it stands, so orientation 0 is stored here although
    // LoadXML would pass over it.
    for (const NumberField& field : numberFields())
        if (changed.hasAttribute(QLatin1String(field.attribute)))
            (this->*field.set)(number(changed, field.attribute));
    m_children.ApplyDiff(changed, false);
}

bool CTqUIToolbarItemImpl::LoadToolbar(const QDomElement& element, CTqUIGroupImpl* group)
{
    m_uid = CTqString(element.attribute(QStringLiteral("UID")));
    SetPlacement(element.attribute(QStringLiteral("ToolbarOrient")),
                 element.attribute(QStringLiteral("ToolbarVisible")),
                 element.attribute(QStringLiteral("xval")),
                 element.attribute(QStringLiteral("yval")),
                 element.attribute(QStringLiteral("rows")));
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
    {
        // Without namespace processing localName is empty and the tag name is used; with it,
        // localName is the name free of its prefix.
        const QString name = child.localName().isEmpty() ? child.tagName() : child.localName();
        if (name == QLatin1String("Alias"))
            m_aliases.emplace_back(child.text());
        else if (name == QLatin1String("Name"))
            SetName(CTqString(child.text()));
        else if (name == QLatin1String("ToolbarButton") || name == QLatin1String("ToolbarFlyout"))
        {
            // The fly-out id has to be set before LoadButton, which accepts an item without a
            // definition just when its type is already kFlyout. A fly-out element lacking the
            // alias stays a button and so needs a definition. A refused item never reaches the
            // entry list and is deleted here.
            auto* button = new CTqUIToolbarItemImpl();
            if (name == QLatin1String("ToolbarFlyout") &&
                child.hasAttribute(QStringLiteral("pTargetAlias")))
                button->SetFlyoutID(CTqString(child.attribute(QStringLiteral("pTargetAlias"))));
            if (button->LoadButton(child, group))
                m_children.Add(button);
            else
                delete button;
        }
    }
    m_objectName = CTqString((group ? TqUIGroupId(group).toQString() : QString()) + QLatin1Char('_') +
                             m_uid.toQString());
    return false;
}

void CTqUIToolbarItemImpl::SetPlacement(const QString& orientation, const QString& visibility,
                                        const QString& x, const QString& y, const QString& rows)
{
    static const std::pair<const char*, int> kOrientations[] = {
        {"floating", kFloating}, {"top", 4}, {"bottom", 8}, {"left", 1}, {"right", 2}};
    // " _Top " becomes "top" and gives 4. One underscore is dropped, so "__top" becomes "_top",
    // matches no name and keeps the present orientation.
    const auto word = [](const QString& text)
    {
        const QString trimmed = text.trimmed().toLower();
        return trimmed.startsWith(QLatin1Char('_')) ? trimmed.mid(1) : trimmed;
    };
    for (const auto& [name, value] : kOrientations)
        if (word(orientation) == QLatin1String(name))
            m_orientation = value;
    if (word(visibility) == QLatin1String("show"))
        m_onByDefault = true;
    else if (word(visibility) == QLatin1String("hide"))
        m_onByDefault = false;
    // "120" gives 120, while an empty text or "12.5" gives the fallback. Inside this method it
    // hides the file's own number(), which would turn such texts into 0.
    const auto number = [](const QString& text, int fallback)
    {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        return ok ? value : fallback;
    };
    m_x = number(x, m_x);
    m_y = number(y, m_y);
    // The fallback 0 marks a missing or unreadable count; zero and negative counts are likewise
    // ignored, so m_rows stays as it was.
    if (const int count = number(rows, 0); count > 0)
        m_rows = count;
}

// The result tells LoadToolbar whether to keep the entry: separators, fly-outs and buttons with a
// known definition are kept, a button whose macro the group does not know is not.
bool CTqUIToolbarItemImpl::LoadButton(const QDomElement& element, CTqUIGroupImpl* group)
{
    m_uid = CTqString(element.attribute(QStringLiteral("UID")));
    if (element.attribute(QStringLiteral("IsSeparator")) == QLatin1String("true"))
    {
        SetToSeparator();
        return true;
    }
    SetName(CTqString(CTqUIXmlFile::FirstBelow(element, QStringLiteral("Name")).text()));
    // If there is no such element the id is empty, which skips the search and leaves the item
    // without a definition.
    const QString id = CTqUIXmlFile::FirstBelow(element, QStringLiteral("MacroRef"))
                           .attribute(QStringLiteral("MenuMacroID"));
    CTqUIItemDefinitionImpl* definition =
        group && !id.isEmpty() ? group->FindItemDefinition(CTqString(id)) : nullptr;
    SetDefinition(definition);
    return definition || m_type == kFlyout;
}
