/*
 * Collects either full proxy settings or just a user name and password, depending on the mode. The
 * widgets themselves hold the values: setters write into them and getters read them back, so a
 * person's edits and the program's go through the same fields. In scripted mode a hook may fill
 * them before the dialog runs.
 */
#include <TqCommandsBase/CTqDlgProxyDetail.h>

#include "CommandsBaseState.h"

#include <TqCommandsBase/CTqQtDialogButtonBox.h>

#include <Tq/StandInHooks.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

// Any mode but kCredentials is treated as kProxy. All the fields are created in both modes, so the
// accessors work even for those the layout leaves out.
CTqDlgProxyDetail::CTqDlgProxyDetail(int mode, QWidget* parent)
    : CTqDialog(parent), m_mode(mode == kCredentials ? kCredentials : kProxy),
      m_description(new QLabel(this)), m_host(new QLineEdit(this)), m_port(new QSpinBox(this)),
      m_type(new QComboBox(this)), m_user(new QLineEdit(this)), m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("ProxyDetail"));
    m_description->setWordWrap(true);
    // The description is read as HTML, so a literal "<" or "&" in it has to arrive escaped.
    m_description->setTextFormat(Qt::RichText);
    // The spin box clamps to this range: SetPort(70000) stores 65535 and SetPort(-1) stores 0.
    m_port->setRange(0, 65535);
    // The row index is handed out as the proxy choice, so the rows must stay in the order of the
    // choice constants.
    m_type->addItems({tr("No proxy"), tr("SOCKS 5"), tr("HTTP"), tr("HTTP caching"),
                      tr("FTP caching")});
    m_password->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    if (m_mode == kProxy)
    {
        form->addRow(tr("Type:"), m_type);
        form->addRow(tr("Host:"), m_host);
        form->addRow(tr("Port:"), m_port);
    }
    else
    {
        // These are children of the dialog but in no layout; left visible, they would be drawn
        // over the other fields.
        m_type->hide();
        m_host->hide();
        m_port->hide();
    }
    form->addRow(tr("User name:"), m_user);
    form->addRow(tr("Password:"), m_password);

    auto* buttons = new CTqQtDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_description);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CTqDlgProxyDetail::SetDescription(const QString& text)
{
    m_description->setText(text);
}

QString CTqDlgProxyDetail::GetDescription() const
{
    return m_description->text();
}

void CTqDlgProxyDetail::SetHost(const QString& host)
{
    m_host->setText(host);
}

QString CTqDlgProxyDetail::GetHost() const
{
    return m_host->text();
}

void CTqDlgProxyDetail::SetPort(int port)
{
    m_port->setValue(port);
}

int CTqDlgProxyDetail::GetPort() const
{
    return m_port->value();
}

void CTqDlgProxyDetail::SetUserName(const QString& name)
{
    m_user->setText(name);
}

QString CTqDlgProxyDetail::GetUserName() const
{
    return m_user->text();
}

void CTqDlgProxyDetail::SetPassword(const QString& password)
{
    m_password->setText(password);
}

QString CTqDlgProxyDetail::GetPassword() const
{
    return m_password->text();
}

void CTqDlgProxyDetail::SetProxyChoice(int choice)
{
    // An index outside the list would leave the box with no selection, so an unknown choice
    // becomes kNoProxy.
    m_type->setCurrentIndex(choice >= kNoProxy && choice <= kFtpCaching ? choice : kNoProxy);
}

int CTqDlgProxyDetail::GetProxyChoice() const
{
    return m_type->currentIndex();
}

int CTqDlgProxyDetail::exec()
{
    if (standin::kernel::isScriptedMode())
        if (const auto& fill = tqcommandsbase::state().proxyDetailInput)
            fill(*this);
    return CTqDialog::exec();
}
