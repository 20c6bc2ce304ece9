#include "documents/TqDocumentManagerReactorImpl.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <QWidget>

namespace
{
void restartUserTimer(CTqDocumentImpl* document)
{
    if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase()))
        drawing->ResetTime();
}

// The drawing area shows the program's own cursor, not the system's.
void makeDrawingAreaUsable(QWidget* overall)
{
    overall->setEnabled(true);
    overall->setCursor(Qt::BlankCursor);
}
} // namespace

void CTqDocumentManagerReactorImpl::DocumentCreated(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    if (impl == nullptr)
        return;
    QWidget* overall = impl->GetOverallWindow();
    if (overall != nullptr)
        makeDrawingAreaUsable(overall);
    restartUserTimer(impl);
    if (overall != nullptr)
        overall->update();
}

void CTqDocumentManagerReactorImpl::DocumentToBeDeactivated(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    if (impl == nullptr)
        return;
    if (QWidget* overall = impl->GetOverallWindow())
        overall->update();
    QWidget* window = impl->GetDocumentWindow();
    if (window != nullptr && window->parentWidget() != nullptr)
        window->parentWidget()->setEnabled(false);
    restartUserTimer(impl);
}

void CTqDocumentManagerReactorImpl::DocumentActivated(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    if (impl == nullptr)
        return;
    QWidget* window = impl->GetDocumentWindow();
    if (window != nullptr && window->parentWidget() != nullptr)
        window->parentWidget()->setEnabled(true);
    if (!impl->IsDatabaseAttached())
        return;
    QWidget* overall = impl->GetOverallWindow();
    if (overall != nullptr)
    {
        makeDrawingAreaUsable(overall);
        overall->setFocus(Qt::OtherFocusReason);
    }
    restartUserTimer(impl);
    if (overall != nullptr)
        overall->update();
}
