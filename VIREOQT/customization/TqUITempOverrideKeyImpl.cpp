/*
 * Moves one override key between its members and three XML forms: the group file's "key" element,
 * patch entries, and a CUI "Override" element, which is only read. The two field tables drive
 * LoadXML, SaveXML, CreateDiff and ApplyDiff through getter and setter pointers, so a text field
 * added to a table takes part in all four. UID, key sequence and obsolete flag are handled by
 * hand. LoadCUI bypasses the tables, turning a hexadecimal code into a key sequence and macro
 * references into command text.
 */
#include "customization/TqUITempOverrideKeyImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIXmlFile.h"

#include <QDomDocument>
#include <QDomElement>

namespace
{
// The platform-independent text of the keys. SaveXML writes it and CreateDiff compares it, so an
// accelerator counts as changed exactly when its written text would differ.
QString portable(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::PortableText);
}

// The text fields of a key, in the order files and patches write them.
struct UITempOverrideKeyImplTextField
{
    const char* attribute;
    // Member pointers rather than values, so one table entry serves whichever key it is applied
    // to; CreateDiff uses the same getter on this key and on the reference.
    const CTqString& (CTqUITempOverrideKeyImpl::*get)() const;
    void (CTqUITempOverrideKeyImpl::*set)(const CTqString&);
};
// The fields are split into two tables because the accelerator, which is no text field, is written
// between them: name, description, accelerator, macrodown, macroup.
const UITempOverrideKeyImplTextField kNameFields[] = {
    {"name", &CTqUITempOverrideKeyImpl::GetName, &CTqUITempOverrideKeyImpl::SetName},
    {"description", &CTqUITempOverrideKeyImpl::GetDescription,
     &CTqUITempOverrideKeyImpl::SetDescription}};
const UITempOverrideKeyImplTextField kMacroFields[] = {{"macrodown", &CTqUITempOverrideKeyImpl::GetKeyDownMacro,
                                   &CTqUITempOverrideKeyImpl::SetKeyDownMacro},
                                  {"macroup", &CTqUITempOverrideKeyImpl::GetKeyUpMacro,
                                   &CTqUITempOverrideKeyImpl::SetKeyUpMacro}};

// Foreign virtual-key codes whose number differs from the toolkit's key code. Digits,
// letters and the space bar carry the same number in both.
struct UITempOverrideKeyImplForeignKey
{
    int code;
    Qt::Key key;
};
// Several codes may share one key: 0xA0 and 0xA1 both give Qt::Key_Shift, as 0x10 does, so left
// and right are not told apart. KeyFromCUICode takes the first match.
const UITempOverrideKeyImplForeignKey kUITempOverrideForeignKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},       {0x0D, Qt::Key_Return},
    {0x10, Qt::Key_Shift},     {0x11, Qt::Key_Control},   {0x12, Qt::Key_Alt},
    {0x13, Qt::Key_Pause},     {0x14, Qt::Key_CapsLock},  {0x1B, Qt::Key_Escape},
    {0x21, Qt::Key_PageUp},    {0x22, Qt::Key_PageDown},  {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},      {0x26, Qt::Key_Up},
    {0x27, Qt::Key_Right},     {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert},
    {0x2E, Qt::Key_Delete},    {0xA0, Qt::Key_Shift},     {0xA1, Qt::Key_Shift},
    {0xA2, Qt::Key_Control},   {0xA3, Qt::Key_Control},   {0xA4, Qt::Key_Alt},
    {0xA5, Qt::Key_Alt},       {0xBA, Qt::Key_Semicolon}, {0xBB, Qt::Key_Equal},
    {0xBC, Qt::Key_Comma},     {0xBD, Qt::Key_Minus},     {0xBE, Qt::Key_Period},
    {0xBF, Qt::Key_Slash},     {0xC0, Qt::Key_QuoteLeft}, {0xDB, Qt::Key_BracketLeft},
    {0xDC, Qt::Key_Backslash}, {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe}};

// The macro text of the definition an "OverrideItem" names, or null.
const CTqUIItemDefinitionImpl* uITempOverrideKeyImplMacro(const QDomElement& item,
                                                          const CTqUIGroupImpl* group)
{
    // A missing element needs no check of its own: a null QDomElement gives null children and an
    // empty attribute, so any gap in the path ends as an empty id.
    const QString id = item.firstChildElement(QStringLiteral("MenuItem"))
                           .firstChildElement(QStringLiteral("MacroRef"))
                           .attribute(QStringLiteral("MenuMacroID"));
    return group && !id.isEmpty() ? group->FindItemDefinition(CTqString(id)) : nullptr;
}
} // namespace

bool CTqUITempOverrideKeyImpl::LoadXML(const QDomElement& element)
{
    // Replaces the UID given to the constructor, with an empty one if the attribute is missing.
    // Hence the collection calls Add, which hands out UIDs, after this.
    m_uid = CTqString(element.attribute(QStringLiteral("uid")));
    for (const UITempOverrideKeyImplTextField& field : kNameFields)
        (this->*field.set)(CTqString(element.attribute(QLatin1String(field.attribute))));
    SetKeySequence(QKeySequence(element.attribute(QStringLiteral("accelerator"))));
    for (const UITempOverrideKeyImplTextField& field : kMacroFields)
        (this->*field.set)(CTqString(element.attribute(QLatin1String(field.attribute))));
    SetObsolete(CTqUIXmlFile::IsTrue(element.attribute(QStringLiteral("obsolete"))));
    return true;
}

bool CTqUITempOverrideKeyImpl::SaveXML(QDomElement& parent) const
{
    // The parent must already belong to a document, since that document creates the new element.
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("key"));
    element.setAttribute(QStringLiteral("uid"), m_uid.toQString());
    for (const UITempOverrideKeyImplTextField& field : kNameFields)
        element.setAttribute(QLatin1String(field.attribute), (this->*field.get)().toQString());
    element.setAttribute(QStringLiteral("accelerator"), portable(m_keys));
    for (const UITempOverrideKeyImplTextField& field : kMacroFields)
        element.setAttribute(QLatin1String(field.attribute), (this->*field.get)().toQString());
    // The flag is written only when set, so ordinary keys carry no "obsolete" attribute.
    if (m_obsolete)
        element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
    parent.appendChild(element);
    return true;
}

bool CTqUITempOverrideKeyImpl::CreateDiff(QDomElement& entry,
                                          const CTqUITempOverrideKeyImpl* reference) const
{
    // Without a reference there is nothing to compare with, and the entry stays untouched.
    if (!reference)
        return false;
    bool written = false;
    auto differs = [&](const UITempOverrideKeyImplTextField& field)
    {
        if ((this->*field.get)() == (reference->*field.get)())
            return;
        // A field emptied here is still written, as an empty attribute. If the reference has the
        // description "Snap" and this key has none, the entry gets description="", and ApplyDiff
        // then clears the text.
        entry.setAttribute(QLatin1String(field.attribute), (this->*field.get)().toQString());
        written = true;
    };
    for (const UITempOverrideKeyImplTextField& field : kNameFields)
        differs(field);
    if (portable(m_keys) != portable(reference->m_keys))
    {
        entry.setAttribute(QStringLiteral("accelerator"), portable(m_keys));
        written = true;
    }
    for (const UITempOverrideKeyImplTextField& field : kMacroFields)
        differs(field);
    return written;
}

void CTqUITempOverrideKeyImpl::ApplyDiff(const QDomElement& entry)
{
    auto apply = [&](const UITempOverrideKeyImplTextField& field)
    {
        const QString attribute = QLatin1String(field.attribute);
        // Tests for presence, not for content: an absent attribute means unchanged, an empty one
        // means the field is to become empty.
        if (entry.hasAttribute(attribute))
            (this->*field.set)(CTqString(entry.attribute(attribute)));
    };
    for (const UITempOverrideKeyImplTextField& field : kNameFields)
        apply(field);
    if (entry.hasAttribute(QStringLiteral("accelerator")))
        SetKeySequence(QKeySequence(entry.attribute(QStringLiteral("accelerator"))));
    for (const UITempOverrideKeyImplTextField& field : kMacroFields)
        apply(field);
}

QKeySequence CTqUITempOverrideKeyImpl::KeyFromCUICode(const QString& code)
{
    bool number = false;
    // Read in base 16 even without a prefix: "70" is 0x70, or 112. Empty or malformed text fails
    // and gives the empty sequence.
    const int value = code.trimmed().toInt(&number, 16);
    if (!number)
        return QKeySequence();
    // For the space bar, 0 to 9 and A to Z the number can be used as it is: "41" is 0x41, which is
    // also Qt::Key_A.
    if (value == 0x20 || (value >= 0x30 && value <= 0x39) || (value >= 0x41 && value <= 0x5A))
        return QKeySequence(value);
    // Function keys run without gaps in both numberings, so the offset is enough: "7B" gives 0x7B
    // - 0x70 = 11, which is F12, and the upper end 0x87 gives F24.
    if (value >= 0x70 && value <= 0x87)
        return QKeySequence(int(Qt::Key_F1) + (value - 0x70));
    // These codes cannot be passed through: 0x2E is Delete here, but as a Qt key code it would be
    // the period.
    for (const UITempOverrideKeyImplForeignKey& known : kUITempOverrideForeignKeys)
        if (known.code == value)
            return QKeySequence(known.key);
    return QKeySequence();
}

bool CTqUITempOverrideKeyImpl::LoadCUI(const QDomElement& element, CTqUIGroupImpl* group)
{
    // The UID is not read from the element and stays as it was. A missing "Name", "Key" or
    // "Description" child leaves that field empty instead of failing the load.
    m_name = CTqString(element.firstChildElement(QStringLiteral("Name")).text());
    SetKeySequence(KeyFromCUICode(
        element.firstChildElement(QStringLiteral("Key")).attribute(QStringLiteral("Code"))));
    m_description = CTqString(element.firstChildElement(QStringLiteral("Description")).text());
    const QString tag = QStringLiteral("OverrideItem");
    for (QDomElement item = element.firstChildElement(tag); !item.isNull();
         item = item.nextSiblingElement(tag))
    {
        const CTqUIItemDefinitionImpl* definition = uITempOverrideKeyImplMacro(item, group);
        const QString state = item.attribute(QStringLiteral("KeyState"));
        // An item whose macro cannot be found in the group is skipped, so it does not wipe a macro
        // set by an earlier item.
        if (!definition)
            continue;
        // The key stores the command text, not the definition or its id. The state must match
        // exactly, other states are ignored, and of two items with the same state the later one
        // wins.
        if (state == QLatin1String("down"))
            m_macroDown = definition->GetCommand();
        else if (state == QLatin1String("up"))
            m_macroUp = definition->GetCommand();
    }
    // Unresolved keys and macros do not count as failure, so the collection keeps such a key.
    return true;
}

bool CTqUITempOverrideKeyImpl::SaveCUI(QDomElement&) const
{
    return false;
}
