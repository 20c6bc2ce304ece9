#include <TqCommandsBase/CTqQtComboBox.h>

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>

CTqQtComboBox::CTqQtComboBox(QWidget* parent, OdDbDatabase* database, const wchar_t* variable,
                             const QStringList& values)
    : QComboBox(parent), m_database(database), m_variable(variable)
{
    addItems(values);
    connect(this, &QComboBox::activated, this, &CTqQtComboBox::OnActivated);
}

void CTqQtComboBox::OnActivated(int index)
{
    const QString value = itemText(index);
    CTqSystemServices* services = GetTqSystemServices();
    CTqDocument* document = ACTIVE_DOCUMENT();
    if (!services || !document || value.isEmpty() || value == m_varies.toQString())
        return;
    // A choice never cuts into a running command.
    CTqCommandContext* context = document->GetTqCommandContext();
    if (context && !context->IsQuiescent())
        return;
    const CTqString text(value);
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bCommandParser = true;
    services->SendStringToExecute(&settings, 5005, L"'_SETVAR", 5005, m_variable.wide_str(), 5005,
                                  text.wide_str(), 5000);
}
