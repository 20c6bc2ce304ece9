#pragma once
// The selection sets an engine's LISP values hold. A set made for LISP (ssget, a new
// ssadd, ssgetfirst) is handed out as a value that keeps it; copies share the keeper,
// and when the last value naming the set goes the set is freed through the
// interface (ksx_ssfree), so sets a program drops do not pile up in the drawing's
// table. Owned by the evaluator, which detaches it before its values go.

#include "TqLispValue.h"

#include <cstddef>
#include <map>
#include <memory>
#include <utility>

class CTqLispEvaluator;

class CTqLispSelectionSets : public std::enable_shared_from_this<CTqLispSelectionSets>
{
public:
    explicit CTqLispSelectionSets(CTqLispEvaluator& lisp) : m_lisp(&lisp) {}

    // The value that names the set and keeps it; a set some value keeps already
    // shares that keeper.
    CTqLispValue held(const unsigned long name[2]);
    // The value for a set name that came from outside (an add-on's list): the kept
    // value when LISP keeps that set, else a plain name that frees nothing.
    static CTqLispValue named(const unsigned long name[2]);
    // The evaluator goes: sets still kept are left to the drawing's table.
    void detach() { m_lisp = nullptr; }
    // How many sets LISP values keep, over every engine.
    static std::size_t liveCount();

private:
    using Name = std::pair<unsigned long, unsigned long>;
    struct Keeper;
    void release(const Name& name);
    static std::map<Name, std::weak_ptr<void>>& live();

    CTqLispEvaluator* m_lisp;
};
