/*
 * Gives the editor notifications empty bodies, so a derived reactor overrides just the events it
 * follows. The command events take the same arguments as those of OdEdCommandStackReactor, and
 * beginClose takes the database concerned.
 */
#include <OdDb/OdEditorReactor.h>

void OdEditorReactor::commandWillStart(OdEdCommand*, OdEdCommandContext*) {}
void OdEditorReactor::commandEnded(OdEdCommand*, OdEdCommandContext*) {}
void OdEditorReactor::commandCancelled(OdEdCommand*, OdEdCommandContext*) {}
void OdEditorReactor::commandFailed(OdEdCommand*, OdEdCommandContext*) {}
void OdEditorReactor::modelessOperationWillStart(const OdString&) {}
void OdEditorReactor::modelessOperationEnded(const OdString&) {}
void OdEditorReactor::lispWillStart(OdEdCommandContext*, const OdString&) {}
void OdEditorReactor::lispEnded(OdEdCommandContext*) {}
void OdEditorReactor::lispCancelled(OdEdCommandContext*) {}
void OdEditorReactor::beginClose(OdDbDatabase*) {}
