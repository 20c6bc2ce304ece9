#pragma once
// The LISP functions over dialogs described in dialog-description files: load_dialog,
// new_dialog, start_dialog, done_dialog, term_dialog, action_tile, set_tile, get_tile,
// get_attr, mode_tile, the list and image functions and client_data_tile, all through
// the document's interface object. Tile actions are LISP text run with $key, $value,
// $reason, $x, $y and $data bound. Keeps the dialogs its evaluators made; the
// evaluator defines the functions when it is made.

class CTqLispEvaluator;

class CTqLispDialogFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
