#pragma once
// The command stack behind odedRegCmds(): groups of commands in the order the groups
// were made, the reactor list and the run of a command. One static instance; cleared
// when the CAD library stops.

#include <OdDb/OdEdCommandStack.h>

#include <string>
#include <unordered_map>
#include <vector>

class CommandStackImpl : public OdEdCommandStack
{
public:
    void addCommand(OdEdCommand* pCommand) override;
    OdEdCommandPtr lookupCmd(const OdString& commandName, int lookupFlags,
                             const OdString& groupName) override;
    void executeCommand(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
    OdRxIteratorPtr newIterator() override;
    OdRxDictionaryIteratorPtr newGroupIterator() override;
    void addReactor(OdEdCommandStackReactor* pReactor) override;
    void removeReactor(OdEdCommandStackReactor* pReactor) override;
    OdEdCommandPtr removeCmd(const OdString& groupName, const OdString& globalName) override;
    void removeCmd(OdEdCommand* pCommand) override;
    void removeGroup(const OdString& groupName) override;
    OdEdCommandStackReactorArray reactors() const override;

    // Drops every command and reactor without events.
    void clear();

private:
    struct Group
    {
        OdString name;
        std::vector<OdEdCommandPtr> commands;
    };

    Group* findGroup(const OdString& groupName);
    // Takes the command out of its group without events.
    void eraseCommand(OdEdCommand* pCommand);
    void removeAt(std::vector<Group>::iterator group,
                  std::vector<OdEdCommandPtr>::iterator command);

    // Commands by case-folded name, in the order a scan of the groups meets them, so a
    // look-up of a typed word costs no pass over every command. Made on first use
    // after any change of the groups.
    struct Indexed
    {
        const Group* group;
        OdEdCommand* command;
    };
    using NameIndex = std::unordered_map<std::wstring, std::vector<Indexed>>;
    // Builds the name indexes when the commands changed since they were built.
    void buildIndex();
    const std::vector<Indexed>* indexed(const OdString& name, bool local);
    void groupsChanged() { m_indexValid = false; }

    std::vector<Group> m_groups;
    OdEdCommandStackReactorArray m_reactors;
    NameIndex m_localIndex;
    NameIndex m_globalIndex;
    bool m_indexValid = false;
    // The longest name indexed: a longer word (a script line of megabytes) is no
    // command, and is not copied to be looked up.
    std::size_t m_longestName = 0;
};
