#include <Tq/CTqDialog.h>

#include <Tq/StandInHooks.h>

#include <StandIn/CallLog.h>

CTqDialog::CTqDialog(QWidget* parent, bool modal, int flags)
    : QDialog(parent, Qt::WindowFlags::fromInt(flags))
{
    setModal(modal);
}

QString CTqDialog::GetGroupName()
{
    return QStringLiteral("dialog_data/");
}

int CTqDialog::exec()
{
    if (!standin::kernel::isScriptedMode())
        return QDialog::exec();
    const int answer = standin::kernel::dialogAnswers(objectName()).next().value_or(0);
    standin::CallLog::add("kernel", "dialog " + objectName().toStdString() + " \"" +
                                        windowTitle().toStdString() + "\" -> " +
                                        std::to_string(answer));
    done(answer);
    return answer;
}
