#include "TqLispValue.h"

#include "TqLispError.h"
#include "TqLispStackGuard.h"

#include <cmath>
#include <deque>
#include <mutex>
#include <unordered_map>

struct CTqLispValue::Node
{
    // What only functions, entity names and opaque values need, kept apart so that
    // the many pairs of a list stay small.
    struct Extra
    {
        std::vector<std::wstring> names;
        std::vector<std::uint32_t> nameIds;
        std::size_t parameterCount = 0;
        std::shared_ptr<void> handle;
        unsigned long ename[2] = {0, 0};
        // A selection set's keeper (see selectionSet); last, so it goes before the name.
        std::shared_ptr<void> keeper;
        // A string's text while it still lies in the text it was read from.
        OdString source;
        std::size_t offset = 0;
        std::size_t length = 0;
    };

    CTqLispValue first; // a pair's first item
    CTqLispValue rest;  // a pair's rest; a function's body
    std::wstring text;  // a string, a function's name, an opaque value's text
    std::unique_ptr<Extra> extra;
    bool shared() const { return extra && !extra->source.isEmpty(); }
    // The text of a string made by stringIn, copied out of its source.
    const std::wstring& ownText()
    {
        if (shared())
        {
            text.assign(extra->source.c_str() + extra->offset, extra->length);
            extra.reset();
        }
        return text;
    }
    Extra& more()
    {
        if (!extra)
            extra = std::make_unique<Extra>();
        return *extra;
    }

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();
};

CTqLispValue::Node::~Node()
{
    // Freeing a long list or a deep nest node by node through the destructors would
    // recurse once per node; children whose last owner is this node are freed here
    // in a loop instead.
    thread_local std::vector<std::shared_ptr<Node>> pending;
    thread_local bool draining = false;
    for (CTqLispValue* child : {&first, &rest})
    {
        if (child->m_node && child->m_node.use_count() == 1)
            pending.push_back(std::move(child->m_node));
    }
    if (draining)
        return;
    draining = true;
    while (!pending.empty())
    {
        std::shared_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        node.reset();
    }
    draining = false;
}

namespace
{
const CTqLispValue kLispValueNil{};
const std::wstring kNoText;
const std::vector<std::wstring> kNoNames;
const std::vector<std::uint32_t> kNoNameIds;

// Every symbol name the process has read, each once; id 0 is the empty name. Names
// are never dropped, so a name's text stays where it is for the life of the process.
class LispSymbolNames
{
public:
    static LispSymbolNames& instance()
    {
        static LispSymbolNames* names = new LispSymbolNames;
        return *names;
    }
    std::uint32_t intern(const std::wstring& name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_ids.find(name);
        if (found != m_ids.end())
            return found->second;
        const auto id = static_cast<std::uint32_t>(m_names.size());
        m_names.push_back(name);
        m_ids.emplace(name, id);
        return id;
    }
    const std::wstring& name(std::uint32_t id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return id < m_names.size() ? m_names[id] : kNoText;
    }

private:
    LispSymbolNames() { intern(std::wstring()); }
    std::mutex m_mutex;
    std::deque<std::wstring> m_names;
    std::unordered_map<std::wstring, std::uint32_t> m_ids;
};
} // namespace

CTqLispValue CTqLispValue::make(Type type, std::shared_ptr<Node> node)
{
    CTqLispValue value;
    value.m_type = type;
    value.m_node = std::move(node);
    return value;
}

CTqLispValue CTqLispValue::t()
{
    CTqLispValue value;
    value.m_type = Type::True;
    return value;
}

CTqLispValue CTqLispValue::boolean(bool value)
{
    return value ? t() : CTqLispValue();
}

CTqLispValue CTqLispValue::integer(std::int32_t number)
{
    CTqLispValue value;
    value.m_type = Type::Integer;
    value.m_integer = number;
    return value;
}

CTqLispValue CTqLispValue::wrapped(std::int64_t number)
{
    return integer(static_cast<std::int32_t>(static_cast<std::uint32_t>(number)));
}

CTqLispValue CTqLispValue::real(double number)
{
    CTqLispValue value;
    value.m_type = Type::Real;
    value.m_real = number;
    return value;
}

CTqLispValue CTqLispValue::string(std::wstring text)
{
    auto node = std::make_shared<Node>();
    node->text = std::move(text);
    return make(Type::String, std::move(node));
}

CTqLispValue CTqLispValue::stringIn(const OdString& source, std::size_t offset,
                                    std::size_t length)
{
    if (offset > std::size_t(source.getLength()) || length > std::size_t(source.getLength()) - offset)
        return string(std::wstring());
    auto node = std::make_shared<Node>();
    node->more().source = source;
    node->extra->offset = offset;
    node->extra->length = length;
    return make(Type::String, std::move(node));
}

CTqLispValue CTqLispValue::symbol(std::wstring upperCaseName)
{
    return symbolOfId(symbolId(upperCaseName));
}

CTqLispValue CTqLispValue::symbolOfId(std::uint32_t id)
{
    CTqLispValue value;
    value.m_type = Type::Symbol;
    value.m_symbol = id;
    return value;
}

std::uint32_t CTqLispValue::symbolId(const std::wstring& upperCaseName)
{
    return LispSymbolNames::instance().intern(upperCaseName);
}

CTqLispValue CTqLispValue::opaque(Type type, std::wstring text, std::shared_ptr<void> handle)
{
    auto node = std::make_shared<Node>();
    node->text = std::move(text);
    node->more().handle = std::move(handle);
    return make(type, std::move(node));
}

void* CTqLispValue::handle() const
{
    return (m_type == Type::File || m_type == Type::CatchError) && m_node ? m_node->extra->handle.get()
                                                                          : nullptr;
}

CTqLispValue CTqLispValue::cons(CTqLispValue first, CTqLispValue rest)
{
    auto node = std::make_shared<Node>();
    node->first = std::move(first);
    node->rest = std::move(rest);
    return make(Type::Pair, std::move(node));
}

CTqLispValue CTqLispValue::list(const Args& items)
{
    CTqLispValue result;
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        result = cons(*item, std::move(result));
    return result;
}

CTqLispValue CTqLispValue::builtin(const Builtin& entry)
{
    CTqLispValue value;
    value.m_type = Type::Builtin;
    value.m_builtin = &entry;
    return value;
}

CTqLispValue CTqLispValue::entityName(const unsigned long name[2])
{
    auto node = std::make_shared<Node>();
    node->more().ename[0] = name[0];
    node->more().ename[1] = name[1];
    return make(Type::Ename, std::move(node));
}

CTqLispValue CTqLispValue::selectionSet(const unsigned long name[2], std::shared_ptr<void> keeper)
{
    CTqLispValue value = entityName(name);
    value.m_node->more().keeper = std::move(keeper);
    return value;
}

bool CTqLispValue::isSelectionSet() const
{
    return m_type == Type::Ename && m_node->extra && m_node->extra->keeper != nullptr;
}

bool CTqLispValue::entityNameOf(unsigned long name[2]) const
{
    if (m_type != Type::Ename)
        return false;
    name[0] = m_node->extra->ename[0];
    name[1] = m_node->extra->ename[1];
    return true;
}

CTqLispValue CTqLispValue::function(std::wstring name, std::vector<std::wstring> names,
                                    std::size_t parameterCount, CTqLispValue body)
{
    auto node = std::make_shared<Node>();
    node->text = std::move(name);
    for (const std::wstring& each : names)
        node->more().nameIds.push_back(symbolId(each));
    node->more().names = std::move(names);
    node->more().parameterCount = parameterCount;
    node->rest = std::move(body);
    return make(Type::Function, std::move(node));
}

double CTqLispValue::realValue() const
{
    return m_type == Type::Real ? m_real : static_cast<double>(m_integer);
}

const std::wstring& CTqLispValue::text() const
{
    if (m_type == Type::Symbol)
        return LispSymbolNames::instance().name(m_symbol);
    return m_node ? m_node->ownText() : kNoText;
}

std::wstring_view CTqLispValue::textView() const
{
    if (m_node && m_node->shared())
        return {m_node->extra->source.c_str() + m_node->extra->offset, m_node->extra->length};
    return text();
}

const CTqLispValue& CTqLispValue::car() const
{
    return m_type == Type::Pair ? m_node->first : kLispValueNil;
}

const CTqLispValue& CTqLispValue::cdr() const
{
    return m_type == Type::Pair || m_type == Type::Function ? m_node->rest : kLispValueNil;
}

const std::vector<std::wstring>& CTqLispValue::names() const
{
    return m_type == Type::Function ? m_node->extra->names : kNoNames;
}

const std::vector<std::uint32_t>& CTqLispValue::nameIds() const
{
    return m_type == Type::Function ? m_node->extra->nameIds : kNoNameIds;
}

std::size_t CTqLispValue::parameterCount() const
{
    return m_type == Type::Function ? m_node->extra->parameterCount : 0;
}

double CTqLispValue::number() const
{
    if (!isNumber())
        throw CTqLispError::badArgument(L"numberp", *this);
    return realValue();
}

std::int32_t CTqLispValue::fixnum() const
{
    if (m_type != Type::Integer)
        throw CTqLispError::badArgument(L"fixnump", *this);
    return m_integer;
}

const std::wstring& CTqLispValue::str() const
{
    if (m_type != Type::String)
        throw CTqLispError::badArgument(L"stringp", *this);
    return m_node->ownText();
}

CTqLispValue::Args CTqLispValue::items() const
{
    Args result;
    const CTqLispValue* rest = this;
    for (; rest->isPair(); rest = &rest->cdr())
        result.push_back(rest->car());
    if (!rest->isNil())
        throw CTqLispError::badArgument(L"listp", *this);
    return result;
}

bool CTqLispValue::sameObject(const CTqLispValue& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type)
    {
    case Type::Nil:
    case Type::True:
        return true;
    case Type::Integer:
        return m_integer == other.m_integer;
    case Type::Real:
        return m_real == other.m_real;
    case Type::Symbol:
        return m_symbol == other.m_symbol;
    case Type::Builtin:
        return m_builtin == other.m_builtin;
    case Type::Ename:
        return m_node->extra->ename[0] == other.m_node->extra->ename[0] &&
               m_node->extra->ename[1] == other.m_node->extra->ename[1];
    default:
        return m_node == other.m_node;
    }
}

bool CTqLispValue::equals(const CTqLispValue& other, double fuzz) const
{
    CTqLispStackGuard::check();
    const CTqLispValue* left = this;
    const CTqLispValue* right = &other;
    while (left->isPair() && right->isPair())
    {
        if (!left->car().equals(right->car(), fuzz))
            return false;
        left = &left->cdr();
        right = &right->cdr();
    }
    if (left->isNumber() && right->isNumber())
        return std::fabs(left->realValue() - right->realValue()) <= fuzz;
    if (left->m_type == Type::String && right->m_type == Type::String)
        return left->textView() == right->textView();
    return left->sameObject(*right);
}
