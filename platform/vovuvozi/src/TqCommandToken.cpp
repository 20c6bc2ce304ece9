#include <Tq/CTqCommand.h>
#include <Tq/CTqCommandToken.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqExpressionParser.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxDictionaryIterator.h>

#include <algorithm>

namespace
{
// A name of the system-variable dictionary typed where a command name goes.
bool isSystemVariable(const CTqString& name)
{
    OdRxDictionaryPtr variables =
        OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
    if (variables.isNull())
        return false;
    // A word longer than every variable's name is none: a word of megabytes is not
    // copied to be looked up.
    constexpr int kShortWord = 64;
    if (name.length() > kShortWord)
    {
        int longest = 0;
        for (OdRxDictionaryIteratorPtr entry = variables->newIterator(); !entry->done();
             entry->next())
            longest = std::max(longest, entry->getKey().getLength());
        if (name.length() > longest)
            return false;
    }
    CTqString upper = name;
    upper.makeUpper();
    return !variables->getAt(OdString(upper)).isNull();
}
} // namespace

CTqCommandToken::CTqCommandToken(const CTqString& text, const CTqExpressionParser* parser)
    : m_token(text)
{
    const bool lispAllowed = parser == nullptr || !parser->IsLISPIgnored();
    if (lispAllowed && !text.empty() && (text[0] == L'(' || text[0] == L'!'))
    {
        m_lisp = true;
        return;
    }
    int i = 0;
    if (i < text.length() && text[i] == L'\'')
    {
        m_quoted = true;
        ++i;
    }
    while (i < text.length() && (text[i] == L'.' || text[i] == L'_'))
    {
        if (text[i] == L'_')
            m_global = true;
        ++i;
    }
    m_prefixLength = i;
    m_commandName = text.mid(i);
    if (m_commandName.empty())
        return;
    const int lookup = m_global ? OdEdCommandStack::kGlobalNames
                                : OdEdCommandStack::kGlobalNames | OdEdCommandStack::kLocalNames;
    // The name looked up is made only for the look-up: a word of megabytes is not kept
    // a third time.
    OdEdCommandPtr command = odedRegCmds()->lookupCmd(
        m_global ? OdString(CTqString(L"_") + m_commandName) : OdString(m_commandName), lookup);
    // Programs written for other CAD programs give the English name with "_"; where this
    // program's global name differs ("_DELETE" for ERASE), the command of that local
    // name is meant. The command found keeps its own global name.
    if (command.isNull() && m_global)
        command = odedRegCmds()->lookupCmd(OdString(m_commandName), OdEdCommandStack::kLocalNames);
    // Every document has its own LISP commands, which may share a name (an add-on's or a
    // program's C: function loaded in two drawings): the one of this document is meant.
    const CTqDocument* document = parser != nullptr ? parser->GetTqDocument() : nullptr;
    const CTqString lispGroup = CTqCommand::GetLISPGroupName(document);
    if (!command.isNull() && document != nullptr &&
        CTqString(command->groupName()).find(CTqString(L"TQ_LISP_")) == 0 &&
        CTqString(command->groupName()) != lispGroup)
    {
        OdEdCommandPtr own = odedRegCmds()->lookupCmd(
            m_global ? OdString(CTqString(L"_") + m_commandName) : OdString(m_commandName), lookup,
            OdString(lispGroup));
        if (own.isNull() && m_global)
            own = odedRegCmds()->lookupCmd(OdString(m_commandName), OdEdCommandStack::kLocalNames,
                                           OdString(lispGroup));
        command = own;
    }
    if (command.isNull() && isSystemVariable(m_commandName))
    {
        command = odedRegCmds()->lookupCmd(OdString(L"_SETVAR"), OdEdCommandStack::kGlobalNames);
        m_setVar = !command.isNull();
    }
    if (command.isNull())
        return;
    m_flags = command->flags();
    const bool hiddenAllowed = parser != nullptr && parser->IsHiddenCommandAllowed();
    if ((m_flags & CTqCommand::kHidden) != 0 && !hiddenAllowed)
        return;
    m_command = command;
    m_lispRegistered = CTqString(command->groupName()).find(CTqString(L"TQ_LISP_")) == 0;
}
