/*
 * Keeps the registered commands in named groups, finds them by name, runs them and tells reactors
 * what happens. Adding or removing changes m_groups and then calls groupsChanged(); lookups go
 * through two name indexes that buildIndex() makes from the groups when they are next needed.
 * Running a command brackets it with reactor events and lets the root hook veto it after
 * commandWillStart. Events go to a copy of the reactor list, and removals look the command up
 * again after the event, because a reactor may change the stack while it is called.
 */
#include "CommandStackImpl.h"

#include <OdDb/OdEdCancel.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdStaticRxObject.h>

#include <StandIn/Reset.h>

#include <algorithm>

namespace
{
bool sameName(const OdString& a, const OdString& b)
{
    return a.iCompare(b.c_str()) == 0;
}

// Key form of a name for both indexes. Names are folded when stored and when looked up, so "Line"
// and "LINE" meet under "line".
std::wstring commandStackFolded(const OdString& name)
{
    OdString folded = name;
    folded.makeLower();
    return std::wstring(folded.c_str());
}

// Iterator over a snapshot of commands.
class CommandIterator : public OdRxIterator
{
public:
    void add(const OdEdCommandPtr& command) { m_commands.push_back(command); }
    bool done() const override { return m_index >= m_commands.size(); }
    bool next() override
    {
        if (!done())
            ++m_index;
        return !done();
    }
    OdRxObjectPtr object() const override
    {
        return done() ? OdRxObjectPtr() : OdRxObjectPtr(m_commands[m_index].get());
    }

private:
    std::vector<OdEdCommandPtr> m_commands;
    std::size_t m_index = 0;
};

template <class Fn> void fire(const OdEdCommandStackReactorArray& reactors, Fn fn)
{
    for (const OdEdCommandStackReactorPtr& reactor : reactors)
        fn(reactor.get());
}

// Never destroyed: an editor left in the registry at exit still removes its
// forwarders from the stack while static objects are being destroyed.
OdStaticRxObject<CommandStackImpl>& stack()
{
    static auto* s_stack = new OdStaticRxObject<CommandStackImpl>;
    return *s_stack;
}

// The initialiser runs for its side effect, the registration. A reset empties the stack but keeps
// the object, so pointers from odedRegCmds() still refer to it.
const bool s_commandStackImplResetRegistered = standin::registerReset([] { stack().clear(); });
} // namespace

// The pointer leads into m_groups and is good only until a group is added or erased.
CommandStackImpl::Group* CommandStackImpl::findGroup(const OdString& groupName)
{
    const auto it = std::find_if(m_groups.begin(), m_groups.end(),
                                 [&](const Group& g) { return g.name == groupName; });
    return it == m_groups.end() ? nullptr : &*it;
}

void CommandStackImpl::addCommand(OdEdCommand* pCommand)
{
    if (!pCommand)
        throw OdError(eInvalidInput);
    const OdString groupName = pCommand->groupName();
    const OdString globalName = pCommand->globalName();
    Group* group = findGroup(groupName);
    if (group)
    {
        // Only global names within the same group must differ, ignoring case; the same name may
        // stand in another group, and local names are not checked.
        for (const OdEdCommandPtr& existing : group->commands)
        {
            if (sameName(existing->globalName(), globalName))
                throw OdError(eDuplicateKey);
        }
    }
    else
    {
        m_groups.push_back(Group{groupName, {}});
        // Taken after push_back, which may move the groups.
        group = &m_groups.back();
    }
    group->commands.push_back(OdEdCommandPtr(pCommand));
    // Comes before the event so that a reactor looking the command up in commandAdded can find it.
    groupsChanged();
    fire(reactors(), [&](OdEdCommandStackReactor* r) { r->commandAdded(pCommand); });
}

OdEdCommandPtr CommandStackImpl::lookupCmd(const OdString& commandName, int lookupFlags,
                                           const OdString& groupName)
{
    // Each rule is one pass over every command in scope; the first pass with a match
    // wins, so a local name anywhere beats a global name anywhere.
    struct Rule
    {
        bool local;
        OdString name;
    };
    // The rules below look up the name, the name without its "_" and with one.
    buildIndex();
    // The extra 1 leaves room for a leading "_" that a rule strips. With a longest name of 6,
    // "_CIRCLE" (7) goes on, while 8 characters can match nothing and end here.
    if (std::size_t(commandName.getLength()) > m_longestName + 1)
        return OdEdCommandPtr();
    std::vector<Rule> rules;
    const bool globals = (lookupFlags & kGlobalNames) != 0;
    // A leading "_" rules out local names: with only kLocalNames set, no rule is made and the
    // answer is null.
    if (commandName.getLength() > 0 && commandName.c_str()[0] == L'_')
    {
        if (globals)
        {
            rules.push_back({false, commandName});
            rules.push_back({false, commandName.mid(1)});
        }
    }
    else
    {
        // With both flags, "LINE" is tried as local "LINE", then global "LINE", then global
        // "_LINE".
        if (lookupFlags & kLocalNames)
            rules.push_back({true, commandName});
        if (globals)
        {
            rules.push_back({false, commandName});
            rules.push_back({false, OdString(L"_") + commandName});
        }
    }
    for (const Rule& rule : rules)
    {
        const std::vector<Indexed>* matches = indexed(rule.name, rule.local);
        if (matches == nullptr)
            continue;
        for (const Indexed& match : *matches)
        {
            if (!groupName.isEmpty() && match.group->name != groupName)
                continue;
            // An undefined command is passed over, and a later match or a later rule can still
            // answer.
            if (!match.command->isUndefined())
                return OdEdCommandPtr(match.command);
        }
    }
    return OdEdCommandPtr();
}

void CommandStackImpl::buildIndex()
{
    if (!m_indexValid)
    {
        m_localIndex.clear();
        m_globalIndex.clear();
        m_longestName = 0;
        for (const Group& group : m_groups)
        {
            for (const OdEdCommandPtr& command : group.commands)
            {
                std::wstring local = commandStackFolded(command->localName());
                std::wstring global = commandStackFolded(command->globalName());
                m_longestName = std::max({m_longestName, local.size(), global.size()});
                // Entries are added in group order, then command order, so among equal names the
                // earliest wins a lookup. They point into m_groups, so the index must not be used
                // after a change to the groups.
                m_localIndex[std::move(local)].push_back({&group, command.get()});
                m_globalIndex[std::move(global)].push_back({&group, command.get()});
            }
        }
        m_indexValid = true;
    }
}

// Null when no command has the name. The returned pointer leads into the index and lasts until the
// next rebuild.
const std::vector<CommandStackImpl::Indexed>* CommandStackImpl::indexed(const OdString& name,
                                                                         bool local)
{
    buildIndex();
    if (std::size_t(name.getLength()) > m_longestName)
        return nullptr;
    const NameIndex& index = local ? m_localIndex : m_globalIndex;
    const auto found = index.find(commandStackFolded(name));
    return found == index.end() ? nullptr : &found->second;
}

void CommandStackImpl::executeCommand(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
    if (!pCommand)
        throw OdError(eInvalidInput);
    // Holds a reference so the command survives being removed from the stack while it runs.
    const OdEdCommandPtr keep(pCommand);
    // One list serves the veto calls, the start event and the veto's cancel event, so a vetoed
    // command is cancelled for exactly the reactors told of its start.
    const OdEdCommandStackReactorArray list = reactors();
    CTqRootExtension* hook = GetTqRootExtension();
    if (hook)
        hook->AllowVeto(list);
    fire(list, [&](OdEdCommandStackReactor* r) { r->commandWillStart(pCommand, pCmdCtx); });
    // A vetoed command never executes, and the caller gets a plain return, not an exception.
    if (hook && hook->IsVeto(list))
    {
        fire(list, [&](OdEdCommandStackReactor* r) { r->commandCancelled(pCommand, pCmdCtx); });
        return;
    }
    // The end of a command goes to the reactors registered when it ends: one added
    // while the command ran hears it, one removed meanwhile does not.
    try
    {
        pCommand->execute(pCmdCtx);
    }
    catch (const OdEdCancel&)
    {
        // Cancel and failure are reported, then rethrown, so the caller still sees the exception.
        fire(reactors(), [&](OdEdCommandStackReactor* r) { r->commandCancelled(pCommand, pCmdCtx); });
        throw;
    }
    catch (...)
    {
        fire(reactors(), [&](OdEdCommandStackReactor* r) { r->commandFailed(pCommand, pCmdCtx); });
        throw;
    }
    // Outside the try block, so an exception from a reactor here does not also produce
    // commandFailed.
    fire(reactors(), [&](OdEdCommandStackReactor* r) { r->commandEnded(pCommand, pCmdCtx); });
}

OdRxIteratorPtr CommandStackImpl::newIterator()
{
    OdSmartPtr<CommandIterator> it = OdRxObjectImpl<CommandIterator>::createObject();
    for (const Group& group : m_groups)
    {
        for (const OdEdCommandPtr& command : group.commands)
            it->add(command);
    }
    return OdRxIteratorPtr(it.get());
}

OdRxDictionaryIteratorPtr CommandStackImpl::newGroupIterator()
{
    OdRxDictionaryPtr groups = odrxCreateRxDictionary();
    for (const Group& group : m_groups)
    {
        OdRxDictionaryPtr commands = odrxCreateRxDictionary();
        for (const OdEdCommandPtr& command : group.commands)
            commands->putAt(command->globalName(), command.get());
        groups->putAt(group.name, commands.get());
    }
    return groups->newIterator(OdRx::kDictCollated);
}

void CommandStackImpl::addReactor(OdEdCommandStackReactor* pReactor)
{
    // Null and repeated reactors are ignored, so one removeReactor undoes any number of adds.
    if (pReactor && !m_reactors.contains(OdEdCommandStackReactorPtr(pReactor)))
        m_reactors.append(OdEdCommandStackReactorPtr(pReactor));
}

void CommandStackImpl::removeReactor(OdEdCommandStackReactor* pReactor)
{
    OdEdCommandStackReactorArray::size_type index = 0;
    if (pReactor && m_reactors.find(OdEdCommandStackReactorPtr(pReactor), index))
        m_reactors.removeAt(index);
}

void CommandStackImpl::removeAt(std::vector<Group>::iterator group,
                                std::vector<OdEdCommandPtr>::iterator command)
{
    group->commands.erase(command);
    // No empty group is kept. Both iterators are dead after this, so callers must return without
    // touching them.
    if (group->commands.empty())
        m_groups.erase(group);
    groupsChanged();
}

OdEdCommandPtr CommandStackImpl::removeCmd(const OdString& groupName, const OdString& globalName)
{
    for (auto group = m_groups.begin(); group != m_groups.end(); ++group)
    {
        if (group->name != groupName)
            continue;
        for (auto command = group->commands.begin(); command != group->commands.end(); ++command)
        {
            if (!sameName((*command)->globalName(), globalName))
                continue;
            // The copy keeps the command alive past its erasure and stays good if a reactor
            // invalidates the iterators, which are not used again after the event.
            const OdEdCommandPtr removed = *command;
            fire(reactors(), [&](OdEdCommandStackReactor* r) { r->commandWillBeRemoved(removed); });
            // A reactor may have changed the stack: remove by identity.
            eraseCommand(removed.get());
            return removed;
        }
    }
    return OdEdCommandPtr();
}

void CommandStackImpl::removeCmd(OdEdCommand* pCommand)
{
    const OdEdCommandPtr keep(pCommand);
    const bool present = std::any_of(
        m_groups.begin(), m_groups.end(),
        [&](const Group& g)
        { return std::find(g.commands.begin(), g.commands.end(), keep) != g.commands.end(); });
    // Nothing is fired for a command that is not on the stack, null included, since addCommand
    // refuses null.
    if (!present)
        return;
    fire(reactors(), [&](OdEdCommandStackReactor* r) { r->commandWillBeRemoved(pCommand); });
    eraseCommand(pCommand);
}

void CommandStackImpl::eraseCommand(OdEdCommand* pCommand)
{
    for (auto group = m_groups.begin(); group != m_groups.end(); ++group)
    {
        const auto command =
            std::find(group->commands.begin(), group->commands.end(), OdEdCommandPtr(pCommand));
        if (command == group->commands.end())
            continue;
        removeAt(group, command);
        return;
    }
}

void CommandStackImpl::removeGroup(const OdString& groupName)
{
    Group* group = findGroup(groupName);
    if (!group)
        return;
    const std::vector<OdEdCommandPtr> commands = group->commands;
    for (const OdEdCommandPtr& command : commands)
        fire(reactors(), [&](OdEdCommandStackReactor* r) { r->commandWillBeRemoved(command); });
    // Searched again because the events may have moved or erased the group, leaving the first
    // pointer stale.
    const auto it = std::find_if(m_groups.begin(), m_groups.end(),
                                 [&](const Group& g) { return g.name == groupName; });
    if (it != m_groups.end())
        m_groups.erase(it);
    groupsChanged();
}

OdEdCommandStackReactorArray CommandStackImpl::reactors() const
{
    return m_reactors;
}

void CommandStackImpl::clear()
{
    m_groups.clear();
    // No commandWillBeRemoved is sent; the reactors are dropped along with the commands.
    m_reactors.clear();
    groupsChanged();
}

OdEdCommandStackPtr odedRegCmds()
{
    return OdEdCommandStackPtr(static_cast<OdEdCommandStack*>(&stack()));
}

OdEdCommandPtr odedFireUnknownCommand(OdEdCommandStack* pStack, const OdString& commandName,
                                      OdEdCommandContext* pCmdCtx)
{
    if (!pStack)
        return OdEdCommandPtr();
    // Reactors are asked in order of registration, and the first command returned ends the search;
    // it is handed back without being run.
    for (const OdEdCommandStackReactorPtr& reactor : pStack->reactors())
    {
        OdEdCommandPtr command = reactor->unknownCommand(commandName, pCmdCtx);
        if (!command.isNull())
            return command;
    }
    return OdEdCommandPtr();
}
