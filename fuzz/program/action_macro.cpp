// Action macro files (".am"): a file loaded into a new macro, and the macro saved again.

#include "TqFuzzEnvironment.h"
#include "TqFuzzTarget.h"

#include "macros/TqActionMacroImpl.h"
#include "macros/TqObjectAttachment.h"

#include <Tq/CTqCustomAction.h>
#include <Tq/CTqObjectAdded.h>
#include <Tq/CTqObjectModified.h>
#include <Tq/CTqPropertyBase.h>
#include <Tq/CTqPropertyChanged.h>
#include <Tq/CTqSysVarChanged.h>
#include <Tq/CTqUserCommand.h>
#include <Tq/CTqUserInteraction.h>
#include <Tq/CTqUserSelection.h>

#include <OdRoot/OdRxObjectImpl.h>

#include <QDomDocument>

#include <cstdlib>
#include <vector>

namespace
{
// The record classes stay registered for the target's whole life, while each run makes its own
// macros, so no macro carries over from one input to the next.
class ActionMacro : public TqFuzzTarget
{
public:
    ActionMacro()
    {
        // The record classes, parents first, as the macro manager registers them.
        add(&CTqActionRecord::desc, &CTqActionRecord::rxInit, &CTqActionRecord::rxUninit);
        add(&CTqUserCommand::desc, &CTqUserCommand::rxInit, &CTqUserCommand::rxUninit);
        add(&CTqUserInteraction::desc, &CTqUserInteraction::rxInit, &CTqUserInteraction::rxUninit);
        add(&CTqUserSelection::desc, &CTqUserSelection::rxInit, &CTqUserSelection::rxUninit);
        add(&CTqPropertyChanged::desc, &CTqPropertyChanged::rxInit, &CTqPropertyChanged::rxUninit);
        add(&CTqObjectAdded::desc, &CTqObjectAdded::rxInit, &CTqObjectAdded::rxUninit);
        add(&CTqObjectModified::desc, &CTqObjectModified::rxInit, &CTqObjectModified::rxUninit);
        add(&CTqSysVarChanged::desc, &CTqSysVarChanged::rxInit, &CTqSysVarChanged::rxUninit);
        add(&CTqCustomAction::desc, &CTqCustomAction::rxInit, &CTqCustomAction::rxUninit);
        add(&CTqPropertyBase::desc, &CTqPropertyBase::rxInit, &CTqPropertyBase::rxUninit);
        add(&CTqObjectAttachment::desc, &CTqObjectAttachment::rxInit,
            &CTqObjectAttachment::rxUninit);
    }
    ~ActionMacro() override
    {
        // Last registered goes first, so derived record classes leave before their parents.
        for (auto it = m_added.rbegin(); it != m_added.rend(); ++it)
            (*it)();
    }

    void Run(const std::uint8_t* data, std::size_t size) override
    {
        // Load takes a path, so the bytes pass through one file that every run truncates and
        // rewrites.
        const QString path = m_environment.WriteScratch(QStringLiteral("m.am"), data, size);
        OdSmartPtr<CTqActionMacroImpl> macro = OdRxObjectImpl<CTqActionMacroImpl>::createObject();
        if (!macro->Load(CTqString(path)))
            return;
        // What a macro saves, it reads back whole: saving the read copy gives the same text.
        const QString saved = save(*macro);
        QDomDocument document;
        if (!document.setContent(saved, true))
            std::abort();
        QDomElement root = document.documentElement();
        OdSmartPtr<CTqActionMacroImpl> copy = OdRxObjectImpl<CTqActionMacroImpl>::createObject();
        copy->LoadXML(root);
        // The two saves are compared with each other, not with the input: an element that Load
        // ignores is missing from both and passes, while a value that SaveXML writes and LoadXML
        // drops aborts.
        if (save(*copy) != saved)
            std::abort();
    }

private:
    // Both saves must share this root name and indent, since they are compared as plain text.
    static QString save(CTqActionMacroImpl& macro)
    {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("macro"));
        document.appendChild(root);
        macro.SaveXML(root);
        return document.toString(4);
    }
    void add(OdRxClass* (*desc)(), void (*init)(), void (*uninit)())
    {
        // A class that already has a descriptor was registered elsewhere; it stays out of m_added,
        // so the destructor leaves it registered.
        if (desc())
            return;
        init();
        m_added.push_back(uninit);
    }

    // Members are made before the constructor's body runs and destroyed after the destructor's, so
    // the library is started before the first rxInit and the services are still set during the
    // last rxUninit.
    TqFuzzEnvironment m_environment;
    std::vector<void (*)()> m_added;
};
} // namespace

TQ_FUZZ_TARGET(action_macro, ActionMacro);
