#pragma once
// The program's editor registered as the library's editor for as long as this lives,
// with its classes; the library's own editor, if any, is put back afterwards.

#include <TqRenderBase/CTqEditor.h>

#include <Tq/CTqEditorReactor.h>

#include <OdRoot/OdRxDictionary.h>

class ProgramEditor
{
public:
    ProgramEditor()
    {
        CTqEditorReactor::rxInit();
        CTqEditor::rxInit();
        m_library = odrxSysRegistry()->getAt(OdString(L"OdEditor"));
        editor = CTqEditor::createObject();
        odrxSysRegistry()->putAt(OdString(L"OdEditor"), editor.get());
    }
    ~ProgramEditor()
    {
        if (!m_library.isNull())
            odrxSysRegistry()->putAt(OdString(L"OdEditor"), m_library.get());
        else
            odrxSysRegistry()->remove(OdString(L"OdEditor"));
        editor.release();
        CTqEditor::rxUninit();
        CTqEditorReactor::rxUninit();
    }
    ProgramEditor(const ProgramEditor&) = delete;
    ProgramEditor& operator=(const ProgramEditor&) = delete;

    OdSmartPtr<CTqEditor> editor;

private:
    OdRxObjectPtr m_library;
};
