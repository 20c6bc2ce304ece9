#include "customization/TqShortcut.h"

#include "app/TqApplication.h"
#include "commands/TqSendCommand.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/TqRegistrations.h>
#include <TqCommandsBase/NOTE_EDITOR_COMMAND_SETTINGS_CLS.h>

CTqShortcut::CTqShortcut(CTqUIItemDefinitionImpl* definition, const QKeySequence& key,
                         QWidget* parent, const char* member, const char* ambiguousMember,
                         Qt::ShortcutContext context)
    : QShortcut(key, parent, member, ambiguousMember, context), m_definition(definition)
{
    if (definition)
        m_definitionAlive = definition->GetLifetimeToken();
    connect(this, &QShortcut::activated, this, &CTqShortcut::OnShortcut);
    connect(this, &QShortcut::activatedAmbiguously, this, &CTqShortcut::OnShortcut);
}

CTqShortcut::~CTqShortcut()
{
    disconnect();
}

CTqUIItemDefinitionImpl* CTqShortcut::GetDefinition() const
{
    // A definition freed while its live shortcut stayed on a window is never read again.
    return m_definitionAlive.expired() ? nullptr : m_definition;
}

void CTqShortcut::OnShortcut()
{
    // An open note editor takes the keys as typing; they run no command then.
    if (QObject* editor = NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(ACTIVE_DOCUMENT()))
    {
        const QMetaObject::Connection link =
            connect(this, SIGNAL(executeShortcut(QKeySequence)), editor,
                    SLOT(executeShortcut(QKeySequence)));
        emit executeShortcut(key());
        disconnect(link);
        return;
    }
    CTqUIItemDefinitionImpl* definition = GetDefinition();
    if (!definition)
        return;
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    if (!document && definition->IsDocumentRequired())
        return;
    CTqApplication* application = GetApp();
    if (!application || !application->GetMainFrameImpl())
        return;
    if (document && !document->baseDatabase())
        return;
    const CTqSystemServices::CTqExpressionParserData settings;
    const CTqString command = definition->GetCommand();
    TqSendCommand(false, document, &settings, 1000, command.wide_str(), 5000);
}
