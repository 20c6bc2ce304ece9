#include "ui/TqDocumentWindow.h"

#include <QVBoxLayout>

CTqDocumentWindow::CTqDocumentWindow(CTqDocumentImpl* document)
    : m_document(document), m_overall(new QWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_overall);
}
