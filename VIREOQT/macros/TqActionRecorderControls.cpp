// The recorder's handling of variable changes, of the tool bars' property controls
// (announced as modeless operations) and of the layer control, each recorded so that
// playback can send it as command input again.

#include "macros/TqActionRecorderImpl.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqMainSelectionSet.h"
#include "macros/TqSysVarChangedImpl.h"
#include "macros/TqUserCommandImpl.h"
#include "macros/TqUserInteractionImpl.h"

#include <Tq/CTqCommandContext.h>

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDimension.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbMline.h>
#include <OdDb/OdDbTable.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdSysVarInfo.h>

#include <functional>

namespace
{
// One property control of the tool bars. The key is what the context string announces; variable is
// the command recorded when nothing is selected, while selectionCommand and selectionOption are
// recorded when the change goes to selected objects. The mode is the kind of prompt under which
// the value is recorded.
struct ActionRecorderControlRow
{
    const wchar_t* key;
    const wchar_t* variable;
    const wchar_t* selectionCommand;
    const wchar_t* selectionOption;
    CTqUserInteraction::_Mode mode;
};

// The COLOR row, for example, is recorded as CECOLOR and a value when nothing is selected, and as
// _CHPROP, _COLOR and a value when there is a selection. A new row also needs one in
// kActionRecorderObjectRows for its variable, or its changes to a selection are not recorded.
const ActionRecorderControlRow kActionRecorderControls[] = {
    {L"LINEWEIGHT", L"CELWEIGHT", L"_CHPROP", L"_LINEWEIGHT", CTqUserInteraction::kInteger},
    {L"COLOR", L"CECOLOR", L"_CHPROP", L"_COLOR", CTqUserInteraction::kString},
    {L"DIMSTYLE", L"DIMSTYLE", L"_OPTCHPROP", L"_DIMSTYLE", CTqUserInteraction::kString},
    {L"LAYER", L"CLAYER", L"_CHPROP", L"_LAYER", CTqUserInteraction::kString},
    {L"LINETYPE", L"CELTYPE", L"_CHPROP", L"_LTYPE", CTqUserInteraction::kString},
    {L"PLOTSTYLE", L"CPLOTSTYLE", L"_CHPROP", L"_PLOTSTYLE", CTqUserInteraction::kString},
    {L"RICHLINESTYLE", L"CMLSTYLE", L"_OPTCHPROP", L"_RICHLINESTYLE", CTqUserInteraction::kString},
    {L"TABLESTYLE", L"CTABLESTYLE", L"_OPTCHPROP", L"_TABLESTYLE", CTqUserInteraction::kString},
    {L"TEXTSTYLE", L"TEXTSTYLE", L"_OPTCHPROP", L"_TEXTSTYLE", CTqUserInteraction::kString},
};

// Wraps the id as it is, even a null one; turning it into another form is left to the variable's
// mapTypeFn, which GetControlOperationResult calls afterwards.
OdResBufPtr actionRecorderIdValue(const OdDbObjectId& id)
{
    OdResBufPtr value = OdResBuf::newRb(330);
    value->setObjectId(id);
    return value;
}

// The id that property of class T names, for an object of that class; null otherwise.
template <class T, OdDbObjectId (T::*Property)() const>
OdResBufPtr actionRecorderIdOf(OdDbObject* o)
{
    // The smart pointer that cast returns is gone after this statement. The plain pointer stays
    // good because the caller holds the object open for the whole call.
    auto* object = T::cast(o).get();
    return object ? actionRecorderIdValue((object->*Property)()) : OdResBufPtr();
}

// The property of the first selected object that a variable's control sets; null when
// the object is not of the row's class.
struct ActionRecorderObjectRow
{
    const wchar_t* variable;
    std::function<OdResBufPtr(OdDbObject*)> take;
};

// Matched by variable name, not by control key: the LAYER control is found here as CLAYER. The
// first matching row decides, even when it gives null.
const ActionRecorderObjectRow kActionRecorderObjectRows[] = {
    {L"DIMSTYLE", &actionRecorderIdOf<OdDbDimension, &OdDbDimension::dimensionStyle>},
    {L"CLAYER", &actionRecorderIdOf<OdDbEntity, &OdDbEntity::layerId>},
    {L"CELTYPE", &actionRecorderIdOf<OdDbEntity, &OdDbEntity::linetypeId>},
    {L"TEXTSTYLE", &actionRecorderIdOf<OdDbText, &OdDbText::textStyle>},
    {L"CELWEIGHT",
     [](OdDbObject* o) -> OdResBufPtr
     {
         auto* entity = OdDbEntity::cast(o).get();
         if (entity == nullptr)
             return OdResBufPtr();
         // The line weight is kept as a signed 16-bit number in a buffer of type 5003, a type that
         // GetSysVarInteraction answers with kInteger.
         OdResBufPtr value = OdResBuf::newRb(5003);
         value->setInt16(OdInt16(entity->lineWeight()));
         return value;
     }},
    {L"CECOLOR",
     [](OdDbObject* o) -> OdResBufPtr
     {
         auto* entity = OdDbEntity::cast(o).get();
         if (entity == nullptr)
             return OdResBufPtr();
         // This is the packed number of the colour, while the COLOR control records a string
         // prompt; any conversion is up to the mapTypeFn of CECOLOR.
         OdResBufPtr value = OdResBuf::newRb(5011);
         value->setInt64(OdInt64(entity->color().color()));
         return value;
     }},
    {L"CPLOTSTYLE",
     [](OdDbObject* o) -> OdResBufPtr
     {
         auto* entity = OdDbEntity::cast(o).get();
         return entity ? OdResBuf::newRb(5005, entity->plotStyleName()) : OdResBufPtr();
     }},
    {L"CMLSTYLE", &actionRecorderIdOf<OdDbMline, &OdDbMline::style>},
    {L"CTABLESTYLE", &actionRecorderIdOf<OdDbTable, &OdDbTable::tableStyle>},
};

// Variables that sysVarChanged records whichever database announces the change. Names are compared
// ignoring case and the order has no meaning.
const wchar_t* const kActionRecorderRegistryVariables[] = {
    L"CHAMMODE",      L"PICKDRAG",    L"ATTDIA",       L"ATTREQ",
    L"RASTERPREVIEW", L"PICKFIRST",   L"APBOX",        L"IMAGEHLT",
    L"FILEDIA",       L"PROXYNOTICE", L"DELOBJ",       L"RTDISPLAY",
    L"TEXTFILL",      L"EXPLMODE",    L"CMDDIA",       L"CMDECHO",
    L"DRAGMODE",      L"EDGEMODE",    L"GRIPBLOCK",    L"GRIPTIPS",
    L"HIGHLIGHT",     L"TRACKPATH",   L"TRIMMODE",     L"MBUTTONPAN",
    L"NOMUTT",        L"PEDITACCEPT", L"SNAPTYPE",     L"TOOLTIPS",
    L"STARTUP",       L"WMFBKGND",    L"WMFFOREGND",   L"INSUNITSDEFSOURCE",
    L"AFLAGS",        L"UCSAXISANG",  L"XFADECTL",     L"COORDS",
    L"LWDEFAULT",     L"GRIPHOT",     L"GRIPOBJLIMIT", L"GRIPS",
    L"GRIPCOLOR",     L"PICKSTYLE",   L"OSMODE",       L"APERTURE",
    L"HPASSOC",       L"LOGFILEMODE", L"LWUNITS",      L"MENUECHO",
    L"OFFSETGAPTYPE", L"OLEQUALITY",  L"POLYSIDES",    L"CURSORSIZE",
    L"PLOTROTMODE",   L"PROJMODE",    L"PROXYSHOW",    L"PICKBOX",
    L"SHORTCUTMENU",  L"PICKAUTO",    L"EXPERT",       L"OSNAPCOORD",
    L"PICKADD",       L"SAVETIME",    L"POLARANG",     L"POLARDIST",
    L"SHPNAME",       L"FONTALT",     L"SAVEFILEPATH", L"INETLOCATION",
    L"LOGFILEPATH",   L"POLARADDANG", L"CMDLNTEXT",    L"PSPROLOG",
    L"PUCSBASE",      L"SHAPEALT",    L"BIGFONTALT",   L"ACISOUTVER",
};

// A context string of the form KEY_VALUE: the key, or empty for any other form.
CTqString actionRecorderControlKey(const OdString& context)
{
    // LINEWEIGHT_VALUE gives LINEWEIGHT. A key that itself held an underscore would split into
    // more than two parts and be turned down, so the keys of kActionRecorderControls have none.
    const std::vector<CTqString> parts = CTqString(context.c_str()).SplitW(CTqString(L"_"));
    if (parts.size() != 2 || !(parts[1] == L"VALUE"))
        return CTqString();
    return parts[0];
}
} // namespace

bool CTqActionRecorderImpl::isRegistrySysvar(const OdString& name)
{
    const CTqString wanted(name.c_str());
    for (const wchar_t* listed : kActionRecorderRegistryVariables)
        if (wanted.compareNoCase(CTqString(listed)) == 0)
            return true;
    return false;
}

bool CTqActionRecorderImpl::GetControlProperties(const CTqString& key, CTqString& variable,
                                                 CTqString& command, CTqString& option,
                                                 CTqUserInteraction::_Mode& mode) const
{
    // A document of another type, or none, gives null here and is treated as having no selection.
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    CTqMainSelectionSet* selection =
        document != nullptr ? document->GetTqMainSelectionSet() : nullptr;
    // The answer depends on the selection at the moment of the call. The start and the end of an
    // operation each ask anew, so they agree on command and option only while the selection stays
    // empty or stays filled in between.
    const bool selected = selection != nullptr && !selection->IsEmpty();
    for (const ActionRecorderControlRow& row : kActionRecorderControls)
    {
        if (key.compare(CTqString(row.key)) != 0)
            continue;
        // The output arguments are written only for a matching key; on false the caller's values
        // are untouched.
        variable = CTqString(row.variable);
        command = selected ? CTqString(row.selectionCommand) : variable;
        option = selected ? CTqString(row.selectionOption) : CTqString();
        mode = row.mode;
        return true;
    }
    return false;
}

OdResBufPtr CTqActionRecorderImpl::GetControlOperationResult(const CTqString& variable) const
{
    // Reads the value that an operation left behind: from the variable itself when nothing is
    // selected, otherwise from the first selected object. Both ways end in the variable's
    // mapTypeFn. A null result means there is nothing to record.
    OdSmartPtr<OdSysVarInfo> entry = VariableEntry(OdString(variable));
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    OdDbDatabase* database = Database();
    CTqMainSelectionSet* selection =
        document != nullptr ? document->GetTqMainSelectionSet() : nullptr;
    OdResBufPtr value;
    if (selection == nullptr || selection->IsEmpty())
    {
        if (entry.isNull() || entry->getFn == nullptr)
            return OdResBufPtr();
        value = entry->getFn(database);
    }
    else
    {
        // One object stands for the whole selection. It is opened for reading, and object keeps it
        // open while the row's function looks at it.
        OdDbObjectPtr object = selection->GetId(0).openObject(OdDb::kForRead, false);
        if (object.isNull())
            return OdResBufPtr();
        for (const ActionRecorderObjectRow& row : kActionRecorderObjectRows)
            if (variable.compare(CTqString(row.variable)) == 0)
            {
                // Null when the object is of the wrong class: with a line selected first, DIMSTYLE
                // finds no dimension and gives no value.
                value = row.take(object.get());
                break;
            }
    }
    // The buffer is converted in place. A selected object can supply a value for a variable that
    // has no entry, so entry is tested again here.
    if (!value.isNull() && !entry.isNull() && entry->mapTypeFn != nullptr)
        entry->mapTypeFn(database, value.get(), 0);
    return value;
}

CTqUserInteraction::_Mode
CTqActionRecorderImpl::GetSysVarInteraction(const CTqString& variable) const
{
    OdResBufPtr value = GetControlOperationResult(variable);
    // kPoint is also the answer for a type not listed below, so a caller cannot tell a missing
    // value from an unlisted one. The type examined is the one left after mapTypeFn.
    if (value.isNull())
        return CTqUserInteraction::kPoint;
    switch (value->restype())
    {
    case 280:
    case 290:
    case 5003:
    case 5010:
        return CTqUserInteraction::kInteger;
    case 5001:
        return CTqUserInteraction::kReal;
    case 5004:
        return CTqUserInteraction::kAngle;
    case 5005:
        return CTqUserInteraction::kString;
    case 5008:
        return CTqUserInteraction::kOrientation;
    default:
        return CTqUserInteraction::kPoint;
    }
}

bool CTqActionRecorderImpl::GetModelessControl(const OdString& context, CTqString& variable,
                                               CTqString& command, CTqString& option,
                                               CTqUserInteraction::_Mode& mode) const
{
    auto* commandContext = dynamic_cast<CTqCommandContext*>(m_document);
    // While a command is running, a control's change is not recorded as a command of its own. A
    // document that is no command context counts as idle.
    if (commandContext != nullptr && commandContext->IsCommandActive())
        return false;
    const CTqString key = actionRecorderControlKey(context);
    return !key.empty() && GetControlProperties(key, variable, command, option, mode);
}

void CTqActionRecorderImpl::modelessOperationWillStart(const OdString& context)
{
    CTqString variable, command, option;
    CTqUserInteraction::_Mode mode = CTqUserInteraction::kPoint;
    if (!GetModelessControl(context, variable, command, option, mode))
        return;
    // The command record stays open on m_commands until modelessOperationEnded closes it, so that
    // the records made in between can be gathered under it.
    m_commands.push_back(new CTqUserCommandImpl(command, command, false));
    if (!option.empty())
    {
        // With a selection the option comes before the value, so it is recorded at once as a
        // keyword prompt already answered: for LAYER the playback sends _CHPROP, then _LAYER, then
        // the layer.
        auto* keyword = new CTqUserInteractionImpl(CTqUserInteraction::kKeyword);
        keyword->SetReturnStatus(5100);
        keyword->SetResult(OdResBuf::newRb(5005, OdString(option)), 5100);
        AddAction(keyword);
    }
    // The value is not known until the operation has ended, so its prompt is pushed without an
    // answer and modelessOperationEnded fills it in.
    PushUserInteraction(new CTqUserInteractionImpl(mode));
}

void CTqActionRecorderImpl::modelessOperationEnded(const OdString& context)
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    CTqMainSelectionSet* selection =
        document != nullptr ? document->GetTqMainSelectionSet() : nullptr;
    const bool restoreSelection = selection != nullptr && !selection->IsEmpty();
    CTqString variable, command, option;
    CTqUserInteraction::_Mode mode = CTqUserInteraction::kPoint;
    if (!GetModelessControl(context, variable, command, option, mode))
        return;
    // An end whose start was not recorded has nothing to close, and back() below needs both stacks
    // to hold something.
    if (m_commands.empty() || m_interactions.empty())
        return;
    // The top entries are taken to be the two that modelessOperationWillStart pushed, so whatever
    // is pushed during the operation must be popped before its end.
    CTqUserCommandImpl* commandRecord = m_commands.back();
    CTqUserInteractionImpl* valueRecord = m_interactions.back();
    if (commandRecord != nullptr)
        commandRecord->SetRestoreSelection(restoreSelection);
    OdResBufPtr value = GetControlOperationResult(variable);
    if (value.isNull())
    {
        // Without a value the command could not be replayed, so both records are given up. They
        // leave the stacks before release, so that neither stack keeps a pointer to a record that
        // may be gone.
        m_interactions.pop_back();
        m_commands.pop_back();
        if (valueRecord != nullptr)
            valueRecord->release();
        if (commandRecord != nullptr)
            commandRecord->release();
        return;
    }
    // Off the prompt stack first, then answered and passed to AddAction; the pointer is not used
    // again after that.
    m_interactions.pop_back();
    if (valueRecord != nullptr)
    {
        valueRecord->SetReturnStatus(5100);
        valueRecord->SetResult(value, 5100);
        AddAction(valueRecord);
    }
    if (!option.empty())
    {
        // _CHPROP returns to its option prompt after a value has been set. The empty answer
        // recorded here ends it at playback; the complete run is command, option, value, empty
        // answer. Setting a variable has no such prompt, hence the test.
        BeginGetKeyword(UserIO());
        EndGetKeyword(5100, UserIO(), CTqString());
    }
    PopCommand(true);
}

// The start and the end of a layer operation each look the command up anew. Null when there is no
// command stack or the command is not found.
OdSmartPtr<OdEdCommand> CTqActionRecorderImpl::LayerCommand() const
{
    OdEdCommandStackPtr stack = odedRegCmds();
    if (stack.isNull())
        return OdSmartPtr<OdEdCommand>();
    return stack->lookupCmd(OdString(L"_-LAYER"), 1, OdString());
}

void CTqActionRecorderImpl::OnLayerControlWillStart(const CTqString& stringAnswer,
                                                    const CTqString& keywordAnswer)
{
    // Only a running, unpaused recording takes it: an operation outside one would leave
    // a command record open that swallows the next recording's records.
    if (!m_eventsAttached || m_playing)
        return;
    OdSmartPtr<OdEdCommand> command = LayerCommand();
    if (command.isNull())
        return;
    // Set only once the command is found, so that OnLayerControlEnded does not close a command
    // that was never opened.
    m_layerControlOpen = true;
    // Goes through the same handlers as a typed _-LAYER: the command starts, its option prompt is
    // answered with keywordAnswer and its name prompt with stringAnswer. The order has to be that
    // of the real prompts, because playback sends the answers one after another.
    commandWillStart(command.get(), dynamic_cast<CTqCommandContext*>(m_document));
    BeginGetKeyword(UserIO());
    EndGetKeyword(5100, UserIO(), keywordAnswer);
    BeginGetString(UserIO());
    EndGetString(5100, UserIO(), stringAnswer);
}

void CTqActionRecorderImpl::OnLayerControlEnded(const CTqString&, const CTqString&)
{
    if (!m_layerControlOpen)
        return;
    // Cleared before anything else, so a second end without a new start does nothing, even when
    // the command lookup below fails.
    m_layerControlOpen = false;
    // _-LAYER asks for an option again after each change. This last prompt is recorded with no
    // text and with -5005 in place of the 5100 of the answered prompts.
    BeginGetKeyword(UserIO());
    EndGetKeyword(-5005, UserIO(), CTqString());
    OdSmartPtr<OdEdCommand> command = LayerCommand();
    if (command.isNull())
        return;
    commandEnded(command.get(), dynamic_cast<CTqCommandContext*>(m_document));
}

void CTqActionRecorderImpl::sysVarChanged(OdDbDatabase* database, const OdString& name)
{
    // A change in another drawing is passed over unless the variable is in the registry list,
    // whose changes count from any database.
    if (database != Database() && !isRegistrySysvar(name))
        return;
    if (!m_detailed)
        return;
    OdString recorded = name;
    static const wchar_t* const kUserTexts[] = {L"*USERS1", L"*USERS2", L"*USERS3", L"*USERS4",
                                                L"*USERS5"};
    for (const wchar_t* userText : kUserTexts)
        if (CTqString(name.c_str()).compareNoCase(CTqString(userText)) == 0)
        {
            // The name is recorded without its leading star: *USERS1 becomes USERS1. This precedes
            // the lookup, so both the entry and the record go by the plain name.
            recorded = OdString(name.c_str() + 1);
            break;
        }
    OdSmartPtr<OdSysVarInfo> entry = VariableEntry(recorded);
    if (entry.isNull())
        return;
    // The attach flag makes the smart pointer take over the one reference that new gave, without
    // adding another. detach then hands that reference to AddAction; if reading the value throws,
    // the smart pointer frees the record.
    OdSmartPtr<CTqSysVarChangedImpl> record(new CTqSysVarChangedImpl(CTqString(recorded.c_str())),
                                            kOdRxObjAttach);
    // The value is read from the database that announced the change, which for a registry variable
    // need not be the recorded one.
    record->SetValue(VariableValue(*entry, database));
    AddAction(record.detach());
}
