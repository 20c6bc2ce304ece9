#pragma once
// One system variable that the program takes over from the CAD library: a value
// holder inside the drawing's database, and the library's own get and set functions
// kept from the entry it replaces. Registered by its Add; the common getter and
// setter of CTqVariableImpl use the kept functions.

#include "TqVariable.h"

template <int ID, class T> class CTqQuasiVariable : public CTqVariable<ID, T>
{
public:
    CTqQuasiVariable() = default;

    // The CAD library's own functions for the name, kept when its entry is replaced.
    static inline TqVariableDetail::GetEntry s_oldGetFn = nullptr;
    static inline TqVariableDetail::SetEntry s_oldSetFn = nullptr;

    // Takes the CAD library's entry out (keeping its functions) and registers a
    // fresh one. An entry that is already the program's (a second registration in
    // the same process) is not taken for the library's: its functions would call
    // back into the program without end.
    static void Add(bool readOnly, OdSmartPtr<OdRxDictionary> dict, OdSmartPtr<OdSysVarInfo>& info,
                    const CTqString& name)
    {
        info = OdSmartPtr<OdSysVarInfo>(dict->getAt(static_cast<OdString>(name)).get());
        if (info.isNull())
        {
            s_oldGetFn = nullptr;
            s_oldSetFn = nullptr;
        }
        else
        {
            if (info->getFn != &CTqVariable<ID, T>::Get)
            {
                s_oldGetFn = info->getFn;
                s_oldSetFn = info->setFn;
            }
            dict->remove(static_cast<OdString>(name));
        }
        CTqVariable<ID, T>::Add(readOnly, dict, info, name);
    }
};
