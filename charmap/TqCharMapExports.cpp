// Entry points the CAD library's dynamic linker looks up in TqCharMap.tx: module
// creation (one module object per load), API version 3.8.1.0, singleton reset.

#include "TqCharMapModule.h"

#include <OdRoot/OdRxMacModule.h>

ODRX_DEFINE_MODULE(CTqCharMapModule)
