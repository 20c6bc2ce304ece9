#include <OdRoot/OdRxDLinkerReactor.h>

void OdRxDLinkerReactor::rxAppWillBeLoaded(const OdString&) {}
void OdRxDLinkerReactor::rxAppLoaded(OdRxModule*) {}
void OdRxDLinkerReactor::rxAppLoadAborted(const OdString&) {}
void OdRxDLinkerReactor::rxAppWillBeUnloaded(OdRxModule*) {}
void OdRxDLinkerReactor::rxAppUnloaded(const OdString&) {}
void OdRxDLinkerReactor::rxLibraryWillBeUnloaded(void*) {}
