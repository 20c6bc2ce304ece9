#pragma once
// The LISP functions of the environment, configuration files, files and file names
// and the settings store: getenv setenv getcfg setcfg, vl-registry-read
// vl-registry-write vl-registry-delete vl-registry-descendents, vl-file-delete
// vl-file-copy vl-file-rename vl-file-size vl-file-systime vl-file-directory-p
// vl-directory-files, vl-filename-directory vl-filename-base vl-filename-extension
// vl-filename-mktemp. Each calls the document's interface object; without one they
// raise "no drawing". Stateless; the evaluator defines them when it is made.

class CTqLispEvaluator;

class CTqLispEnvFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
