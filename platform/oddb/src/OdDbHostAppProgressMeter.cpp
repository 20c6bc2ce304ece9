/*
 * Progress calls that do nothing: text and limit are dropped and no count is kept.
 */
#include <OdDb/OdDbHostAppProgressMeter.h>

OdDbHostAppProgressMeter::~OdDbHostAppProgressMeter() = default;
void OdDbHostAppProgressMeter::start(const OdString&) {}
void OdDbHostAppProgressMeter::stop() {}
void OdDbHostAppProgressMeter::meterProgress() {}
void OdDbHostAppProgressMeter::setLimit(int) {}
