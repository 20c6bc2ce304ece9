// Alerts of add-ons, the LISP engine and the interface's own readers: a beep and a
// message box over the main window.

#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <QApplication>
#include <QCoreApplication>

namespace
{
// An OK button and the critical icon.
constexpr unsigned int kAlertStyle = 8208;
} // namespace

int CTqAPIImpl::ksx_alertW(const wchar_t* text)
{
    ResetZVERRNO();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        QApplication::beep();
    if (CTqSystemServices* services = GetTqSystemServices())
        services->MessageBox(CTqString(text != nullptr ? text : L""),
                             CTqString(QCoreApplication::translate("CTqAPIImpl", "WARNING")), kAlertStyle);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_alertA(const char* text)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_alertW, text);
}
