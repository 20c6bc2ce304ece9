/*
 * An action that runs undo or redo in the active document by sending the command text to the
 * command parser, not by touching the drawing itself. One class serves both, with the choice fixed
 * at construction.
 */
#include <TqCommandsBase/CTqUndoRedoControl.h>

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUIItemDefinition.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>

CTqUndoRedoControl::CTqUndoRedoControl(QObject* parent, CTqUIItemDefinition* definition, bool redo)
    : QAction(parent), m_redo(redo)
{
    const QString fallback = redo ? QStringLiteral("Redo") : QStringLiteral("Undo");
    const QString name = definition ? definition->GetName().toQString() : QString();
    setText(name.isEmpty() ? fallback : name);
    // Copies the final text, so it must follow setText.
    setToolTip(text());
    if (definition)
        setStatusTip(definition->GetDescription().toQString());
    connect(this, &QAction::triggered, this, &CTqUndoRedoControl::OnTriggered);
}

void CTqUndoRedoControl::OnTriggered()
{
    CTqSystemServices* services = GetTqSystemServices();
    // Without a document there is nothing to undo, so the click is ignored.
    if (!services || !ACTIVE_DOCUMENT())
        return;
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bCommandParser = true;
    // The underscore asks for the command's global name, which works in any language.
    services->SendStringToExecute(&settings, 5005, m_redo ? L"_REDO" : L"_U", 5000);
}
