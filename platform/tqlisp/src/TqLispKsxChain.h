#pragma once
// A chain of the interface's result-buffer nodes that the LISP engine hands to the
// program (commands, variables): made node by node through the interface object's
// allocator and released through it when the chain goes out of scope. Also reads a
// node the program filled back into a LISP value. Used by the host functions.

#include "TqLispValue.h"

#include <Tq/ksx_resbuf.h>

#include <string>

class CTqAPI;

class CTqLispKsxChain
{
public:
    // How values become nodes: for a command a point is always 3D (5009), nil is 5019
    // and an entity name (also as entsel gives it, with its pick point) or a selection
    // set is 5006 or 5007; for a variable a 2D point stays 5002 and nil and names are
    // refused.
    enum class Use
    {
        Command,
        Variable
    };

    explicit CTqLispKsxChain(CTqAPI& api) : m_api(api) {}
    // Takes over a list the interface handed out, to release it with the scope.
    CTqLispKsxChain(CTqAPI& api, ksx_resbufW* adopted);
    ~CTqLispKsxChain();
    CTqLispKsxChain(const CTqLispKsxChain&) = delete;
    CTqLispKsxChain& operator=(const CTqLispKsxChain&) = delete;

    // Appends a new node of type (zero value) and returns it.
    ksx_resbufW* add(short type);
    // Appends a text node of the given code, its text copied through the interface.
    void addText(short code, const std::wstring& text);
    // Appends a point node of the given code from a list of two or three numbers; any
    // other value raises the bad-argument error.
    void addPoint(short code, const CTqLispValue& value);
    // Appends the node of value; a value without a node form raises the bad-argument error.
    void append(const CTqLispValue& value, Use use);
    // The first node; null for an empty chain.
    ksx_resbufW* head() const { return m_head; }
    // Hands the chain to the caller, who releases it with ksx_relrbW; the chain is
    // empty afterwards.
    ksx_resbufW* release();

    // The LISP value of a node: reals, integers, strings, points as lists of reals;
    // nil for every other kind.
    static CTqLispValue toValue(const ksx_resbufW& node);
    // The value a node holds, read as the given value kind: reals (also angles and
    // orientations), integers, strings, 2D and 3D points, entity names, selection
    // sets, nil, T, and the nameless symbol for a void node; false for a kind
    // without a LISP value.
    static bool valueOf(int kind, const ksx_resbufW& node, CTqLispValue& value);

private:
    CTqAPI& m_api;
    ksx_resbufW* m_head = nullptr;
    ksx_resbufW* m_tail = nullptr;
};
