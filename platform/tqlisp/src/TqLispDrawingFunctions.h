#pragma once
// The LISP functions of drawings and colours: qvxnew qvxrnew qvxopen qvxropen qvxsave
// qvxsaveas qvxclose qvxnames getactivedocument, and acad_colordlg getrgb getcolorref
// getbackgroundcolorref getdesktopcolor setdesktopcolor. Each calls the document's
// interface object; without one they answer nil. Stateless; the evaluator defines
// them when it is made.

class CTqLispEvaluator;

class CTqLispDrawingFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
