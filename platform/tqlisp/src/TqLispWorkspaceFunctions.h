#pragma once
// The LISP functions of palettes and tool bars, preferences, printers and the support
// path, and views, viewports and the pick-first set: palload palunload palshow palhide
// palopendlg palgetnameslist toolbarstate toolbarstateget toolbar_exists
// all_toolbars_visible and the toolbarmatrix* family, getpreference setpreference
// getprinterlist getprinterpapersizes add_support_path remove_support_path,
// getactvport setactvport zoomext setview ssgetfirst sssetfirst. Each calls the
// document's interface object; without one they raise "no drawing". Stateless; the
// evaluator defines them when it is made.

class CTqLispEvaluator;

class CTqLispWorkspaceFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
