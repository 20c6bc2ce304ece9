#pragma once
// The application-wide variables whose getter or setter works with other parts of
// the program (profile, documents, main window, UI manager, Qt, the process) instead
// of the stored value. Their specialisations live in TqHostAppComputedVariables.cpp;
// TqHostAppVariables.cpp includes this before it expands the host's accessors, so
// the expansions call them.

#include "TqHostAppVariables.h"

#include <OdGe/OdGePoint2d.h>

#define TQ_COMPUTED_GET(id, type)                                                                  \
    template <> type CTqHostAppVariables::Get(const CTqSysVariable<id, type>&) const;
#define TQ_COMPUTED_SET(id, type)                                                                  \
    template <>                                                                                    \
    bool CTqHostAppVariables::Set(CTqSysVariable<id, type>&, type, const CTqString&, bool);

TQ_COMPUTED_GET(4182, OdString) // DCTCUST
TQ_COMPUTED_SET(4182, OdString)
TQ_COMPUTED_GET(4183, OdString) // DCTMAIN
TQ_COMPUTED_SET(4183, OdString)
TQ_COMPUTED_GET(4188, short) // DIMFIT
TQ_COMPUTED_SET(4188, short)
TQ_COMPUTED_GET(4211, OdString) // FONTMAP
TQ_COMPUTED_SET(4211, OdString)
TQ_COMPUTED_SET(4246, int)      // LANGUAGE
TQ_COMPUTED_GET(4257, OdString) // MTEXTED
TQ_COMPUTED_SET(4257, OdString)
TQ_COMPUTED_GET(4410, OdString) // ACADPREFIX
TQ_COMPUTED_GET(4412, short)    // ACTDB
TQ_COMPUTED_SET(4412, short)
TQ_COMPUTED_GET(4414, short)    // CLEANSCREENSTATE
TQ_COMPUTED_GET(4415, OdString) // CPROFILE
TQ_COMPUTED_GET(4424, OdString) // LOCALE
TQ_COMPUTED_GET(4425, int)      // MEMORYSIZE
TQ_COMPUTED_GET(4426, OdString) // MYDOCUMENTSPREFIX
TQ_COMPUTED_GET(4427, short)    // OPMSTATE
TQ_COMPUTED_GET(4429, OdString) // PLATFORM
TQ_COMPUTED_GET(4431, OdString) // REFEDITNAME
TQ_COMPUTED_SET(4431, OdString)
TQ_COMPUTED_GET(4432, OdString) // BEDITNAME
TQ_COMPUTED_SET(4432, OdString)
TQ_COMPUTED_GET(4433, OdString)    // ROAMABLEROOTPREFIX
TQ_COMPUTED_GET(4436, OdGePoint2d) // SCREENSIZE
TQ_COMPUTED_GET(4441, OdString)    // TEMPPREFIX
TQ_COMPUTED_GET(4442, short)       // VPMAXIMIZEDSTATE
TQ_COMPUTED_GET(4443, short)       // ADCSTATE
TQ_COMPUTED_GET(4446, short)       // CLISTATE
TQ_COMPUTED_GET(4448, short)       // DRSTATE
TQ_COMPUTED_GET(4451, OdString)    // PRODUCT
TQ_COMPUTED_GET(4452, OdString)    // PROGRAM
TQ_COMPUTED_GET(4459, short)       // ACTRECORDERSTATE
TQ_COMPUTED_GET(4462, OdString)    // BUILDVERSION

#undef TQ_COMPUTED_GET
#undef TQ_COMPUTED_SET
