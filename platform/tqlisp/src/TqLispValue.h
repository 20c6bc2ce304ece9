#pragma once
// A LISP datum: nil, T, a 32-bit integer, a real, a string, a symbol, a pair, a
// built-in or a user function, a drawing object's entity name, an open file or a
// caught error. Numbers and symbols live in the value itself (a symbol as the id of its
// interned name); the other kinds share one immutable node, so copies are cheap. Made
// by the reader, the evaluator and the built-in functions; owned by whoever holds a copy.

#include <OdRoot/OdString.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTqLispEvaluator;

class CTqLispValue
{
public:
    enum class Type
    {
        Nil,
        True,
        Integer,
        Real,
        String,
        Symbol,
        Pair,
        Builtin,
        Function,
        Ename,
        File,      // an open file of open/close
        CatchError // what vl-catch-all-apply gives back for an error
    };

    using Args = std::vector<CTqLispValue>;

    // A built-in function: its name, its body and how many arguments it takes
    // (maxArgs -1: any number).
    struct Builtin
    {
        const wchar_t* name;
        CTqLispValue (*call)(CTqLispEvaluator& lisp, const Args& args);
        int minArgs;
        int maxArgs;
    };

    CTqLispValue() = default; // nil

    static CTqLispValue t();
    static CTqLispValue boolean(bool value);
    static CTqLispValue integer(std::int32_t value);
    // Integer arithmetic wraps around at 32 bits, as the language's integers do.
    static CTqLispValue wrapped(std::int64_t value);
    static CTqLispValue real(double value);
    static CTqLispValue string(std::wstring text);
    // A string whose text is length characters of source from offset on, shared with
    // source, not copied: a text of megabytes read from a line is held once. It is
    // copied out of source only when text() or str() is asked for.
    static CTqLispValue stringIn(const OdString& source, std::size_t offset, std::size_t length);
    static CTqLispValue symbol(std::wstring upperCaseName);
    // The symbol of a name interned before (its id); symbols of one name share one id
    // in the whole process, so evaluators index their values by it.
    static CTqLispValue symbolOfId(std::uint32_t id);
    static std::uint32_t symbolId(const std::wstring& upperCaseName);
    // A value of a kind that carries a text and an object the value keeps alive (an
    // open file, a caught error).
    static CTqLispValue opaque(Type type, std::wstring text, std::shared_ptr<void> handle);
    static CTqLispValue cons(CTqLispValue first, CTqLispValue rest);
    static CTqLispValue list(const Args& items);
    static CTqLispValue builtin(const Builtin& entry);
    // An entity name of the program's interface (two words).
    static CTqLispValue entityName(const unsigned long name[2]);
    // A selection set's name that keeps the set: keeper goes when the last value that
    // shares this one does, and its owner frees the set then.
    static CTqLispValue selectionSet(const unsigned long name[2], std::shared_ptr<void> keeper);
    // Whether this is a selection set's name made by selectionSet.
    bool isSelectionSet() const;
    // A user function: parameterCount leading names are its parameters, the rest its
    // locals; body is the list of its forms. name is empty for a lambda.
    static CTqLispValue function(std::wstring name, std::vector<std::wstring> names,
                                 std::size_t parameterCount, CTqLispValue body);

    Type type() const { return m_type; }
    bool isNil() const { return m_type == Type::Nil; }
    bool isPair() const { return m_type == Type::Pair; }
    bool isList() const { return isNil() || isPair(); }
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Real; }
    bool isCallable() const { return m_type == Type::Builtin || m_type == Type::Function; }

    std::int32_t integerValue() const { return m_integer; }
    // The value of an integer or a real as a real.
    double realValue() const;
    // A string's text, a symbol's name, a function's name; empty for the rest.
    const std::wstring& text() const;
    // The same text where it lies, copying nothing; valid while this value lives and
    // until text() or str() is asked of it (they may move the text).
    std::wstring_view textView() const;
    // First and rest of a pair; nil for every other value.
    const CTqLispValue& car() const;
    const CTqLispValue& cdr() const;
    const Builtin& builtinEntry() const { return *m_builtin; }
    // An entity name's two words into name; false (name untouched) for other kinds.
    bool entityNameOf(unsigned long name[2]) const;
    const std::vector<std::wstring>& names() const;
    std::size_t parameterCount() const;
    const CTqLispValue& body() const { return cdr(); }
    // A symbol's id (0 for other kinds); a user function's parameters and locals as ids.
    std::uint32_t id() const { return m_type == Type::Symbol ? m_symbol : 0; }
    const std::vector<std::uint32_t>& nameIds() const;
    // The object an opaque value keeps alive; null for other kinds.
    void* handle() const;

    // Checked reads for built-in functions: a value of another kind raises the
    // bad-argument error that names the kind expected.
    double number() const;
    std::int32_t fixnum() const;
    const std::wstring& str() const;
    // The items of a proper list (nil gives none).
    Args items() const;

    // eq: the same object, or equal atoms of a kind that is not shared by node.
    bool sameObject(const CTqLispValue& other) const;
    // equal: the same structure; numbers compare within fuzz.
    bool equals(const CTqLispValue& other, double fuzz) const;

private:
    struct Node;
    static CTqLispValue make(Type type, std::shared_ptr<Node> node);

    Type m_type = Type::Nil;
    union
    {
        std::int32_t m_integer = 0;
        double m_real;
        const Builtin* m_builtin;
        std::uint32_t m_symbol;
    };
    std::shared_ptr<Node> m_node;
};
