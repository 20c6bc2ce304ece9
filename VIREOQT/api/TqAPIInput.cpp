// Raw reads and general input for add-ons and the LISP engine: handed unchanged to
// the active document's user input.

#include "api/TqAPIImpl.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/TqRegistrations.h>

namespace
{
CTqUserIOImpl* apiInputActiveUserIO()
{
    auto* document = ACTIVE_DOCUMENTIMPL();
    return document != nullptr ? document->GetTqUserIOImpl() : nullptr;
}
} // namespace

int CTqAPIImpl::ksx_grreadW(int flags, int* type, ksx_resbufW* result, bool track)
{
    ResetZVERRNO();
    CTqUserIOImpl* io = apiInputActiveUserIO();
    return io != nullptr ? io->GetGrReadKSX(flags, type, result, track) : -5001;
}

ksx_resbufW* CTqAPIImpl::ksx_inputW(const wchar_t* prompt, int flags)
{
    ResetZVERRNO();
    CTqUserIOImpl* io = apiInputActiveUserIO();
    return io != nullptr ? io->GetInputKSX(prompt, flags) : nullptr;
}
