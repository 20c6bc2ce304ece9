// Narrow forms of the API object's text and command operations: each converts its
// arguments and calls its wide twin through the table.

#include "api/KsxNarrowForward.h"

int CTqAPIImpl::ksx_promptA(const char* text)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_promptW, text);
}

int CTqAPIImpl::ksx_cmdA(const ksx_resbufA* list)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_cmdW, list);
}

int CTqAPIImpl::ksx_menucmdA(const char* command)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_menucmdW, command);
}
