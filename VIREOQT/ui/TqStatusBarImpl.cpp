#include "ui/TqStatusBarImpl.h"

#include <QLabel>

CTqStatusBarImpl::CTqStatusBarImpl(QWidget* parent)
    : QStatusBar(parent), m_message(new QLabel(this)), m_other(new QLabel(this))
{
    m_message->setObjectName(QStringLiteral("StatusMessage"));
    addWidget(m_message, 1);
    addPermanentWidget(m_other);
}

CTqString CTqStatusBarImpl::GetText(bool message) const
{
    return CTqString((message ? m_message : m_other)->text());
}

void CTqStatusBarImpl::SetText(const CTqString& text, bool message)
{
    (message ? m_message : m_other)->setText(text.toQString());
}
