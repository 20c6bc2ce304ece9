/*
 * Gives the database events empty bodies, so a reactor overrides just those it follows.
 * OdRxEventImpl calls them from its fire_ methods, in the order the reactors were added. The
 * database concerned comes as an argument of the database events, so one reactor can follow
 * several databases at once.
 */
#include <OdDb/OdRxEventReactor.h>

void OdRxEventReactor::dwgFileOpened(OdDbDatabase*, const OdString&) {}
void OdRxEventReactor::initialDwgFileOpenComplete(OdDbDatabase*) {}
void OdRxEventReactor::databaseConstructed(OdDbDatabase*) {}
void OdRxEventReactor::databaseToBeDestroyed(OdDbDatabase*) {}
void OdRxEventReactor::beginSave(OdDbDatabase*, const OdString&) {}
void OdRxEventReactor::saveComplete(OdDbDatabase*, const OdString&) {}
void OdRxEventReactor::abortSave(OdDbDatabase*) {}
void OdRxEventReactor::beginAttach(OdDbDatabase*, const OdString&, OdDbDatabase*) {}
void OdRxEventReactor::otherAttach(OdDbDatabase*, OdDbDatabase*) {}
void OdRxEventReactor::abortAttach(OdDbDatabase*) {}
void OdRxEventReactor::endAttach(OdDbDatabase*) {}
void OdRxEventReactor::redirected(const OdDbObjectId&, const OdDbObjectId&) {}
void OdRxEventReactor::endDeepClone(OdDbIdMapping&) {}
void OdRxEventReactor::dxfInComplete(OdDbDatabase*) {}
void OdRxEventReactor::sysVarWillChange(OdDbDatabase*, const OdString&) {}
void OdRxEventReactor::sysVarChanged(OdDbDatabase*, const OdString&) {}
