#include "customization/TqOpenedDocumentAction.h"

#include "app/TqAccess.h"
#include "commands/TqSendCommand.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QWidget>

CTqOpenedDocumentAction::CTqOpenedDocumentAction(const CTqString& text, CTqDocument* document)
    : QAction(text.toQString(), nullptr), m_document(document)
{
    setToolTip(tr("Activate this window"));
    connect(this, &QAction::triggered, this, &CTqOpenedDocumentAction::OnTriggered);
}

void CTqOpenedDocumentAction::OnTriggered(bool)
{
    CTqDocumentManager* manager = TqDocumentManager();
    // The drawing may have closed since the menu was built.
    bool open = false;
    for (unsigned short i = 0; manager && i < manager->GetDocumentCount(); ++i)
        open = open || manager->GetDocumentByIndex(i) == m_document;
    if (!open)
        return;
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    QWidget* window = document ? document->GetDocumentWindow() : nullptr;
    if (QWidget* holder = window ? window->parentWidget() : nullptr;
        holder && holder->isMinimized())
    {
        if (holder->isMaximized())
            holder->showMaximized();
        else
            holder->showNormal();
    }
    CTqDocument* active = manager->GetActiveDocument();
    if (active == m_document)
        return;
    const CTqString number(QString::number(m_document->GetTqNumber()));
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bCommandParser = true;
    settings.m_bHiddenCommandsNotAllowed = false;
    TqSendCommand(true, active, &settings, -5002, -5002, 5005, L"_SETACTIVEDOCUMENT", 5005, L"_NU",
                  5005, number.wide_str(), 5000);
    QCoreApplication::sendPostedEvents();
}
