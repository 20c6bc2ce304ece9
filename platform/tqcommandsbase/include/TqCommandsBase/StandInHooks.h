#pragma once
// Test hooks of the commands-base stand-in (namespace standin::commandsbase).
// Program code never includes this header; standin::resetAll() restores the
// defaults.

#include <Tq/CTqString.h>

#include <functional>
#include <optional>

#include <QString>

class CTqDlgFontStyle;
class CTqDocument;
class CTqDlgProxyDetail;
class CTqVIREOQTGate;
class OdDbDatabase;
class OdResBuf;
class QObject;

namespace standin::commandsbase
{

// When set, its answer is CTqSetVarValidator::IsValid's answer (false refuses).
using SetVarRule =
    std::function<bool(const CTqString& name, const OdResBuf* value, OdDbDatabase* database)>;
SetVarRule& setVarRule();

// The template GetLastNewFileTemplatePath reports (for every profile); empty at
// first.
struct LastTemplate
{
    QString folder;
    QString fileName;
};
LastTemplate& lastTemplate();

// When set, called in scripted mode by CTqDlgProxyDetail::exec before it answers,
// as a person would type into the fields; the dialog's answer is still scripted
// (standin::kernel::dialogAnswers("ProxyDetail")).
using ProxyDetailInput = std::function<void(CTqDlgProxyDetail& dialog)>;
ProxyDetailInput& proxyDetailInput();

// The same for CTqDlgFontStyle::exec (answers: dialogAnswers("FontStyle")).
using FontStyleInput = std::function<void(CTqDlgFontStyle& dialog)>;
FontStyleInput& fontStyleInput();

// When set, its answer is the note editor's tracker object open in that document
// (NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject); none is open otherwise.
using NoteEditorObject = std::function<QObject*(CTqDocument* document)>;
NoteEditorObject& noteEditorObject();

// Answers of CTqGroupHandler that override the ones read from the drawing.
struct GroupAnswers
{
    std::optional<bool> canGroup;
    std::optional<bool> canUngroup;
};
GroupAnswers& groupAnswers();

// The gate last given to SetTqVIREOQTGate; null when none.
CTqVIREOQTGate* vireoqtGate();

} // namespace standin::commandsbase
