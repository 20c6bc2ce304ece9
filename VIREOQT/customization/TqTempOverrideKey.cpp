#include "customization/TqTempOverrideKey.h"

#include "commands/TqSendCommand.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/TqRegistrations.h>

#include <QWidget>

CTqTempOverrideKey::CTqTempOverrideKey(const CTqString& macro, const QKeySequence& keys,
                                       QWidget* parent)
    : QShortcut(keys, parent, nullptr, nullptr, Qt::WindowShortcut), m_macro(macro)
{
    connect(this, &QShortcut::activated, this, &CTqTempOverrideKey::OnShortcut);
}

void CTqTempOverrideKey::OnShortcut()
{
    if (!ACTIVE_DOCUMENT() || m_macro.empty())
        return;
    const CTqSystemServices::CTqExpressionParserData settings;
    TqSendCommand(false, ACTIVE_DOCUMENTIMPL(), &settings, 1000, m_macro.wide_str(), 5000);
}
