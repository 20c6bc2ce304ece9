#pragma once
// The one road of every narrow operation of the API object that only converts: its
// texts are made wide through the locale's code page (a null text becomes an empty
// one), its lists are converted with ConvertToW and released after the call, and the
// wide operation is called through the object's table, so that an override of the
// wide form also serves the narrow one. Used by the narrow forms in VIREOQT/api/.

#include "api/TqAPIImpl.h"

#include <Tq/CTqString.h>

// An argument passed on as it is.
template <class T> class KsxNarrowPass
{
public:
    KsxNarrowPass(CTqAPIImpl*, T value) : m_value(value) {}
    T get() const { return m_value; }

private:
    T m_value;
};

class KsxNarrowText
{
public:
    KsxNarrowText(CTqAPIImpl*, const char* text) : m_text(CTqAPIImpl::Conv(text)) {}
    const wchar_t* get() const { return m_text.wide_str(); }

private:
    CTqString m_text;
};

class KsxNarrowList
{
public:
    KsxNarrowList(CTqAPIImpl* api, const ksx_resbufA* list)
        : m_api(api), m_list(list != nullptr ? api->ConvertToW(list) : nullptr)
    {
    }
    ~KsxNarrowList() { m_api->ksx_relrbW(m_list); }
    KsxNarrowList(const KsxNarrowList&) = delete;
    KsxNarrowList& operator=(const KsxNarrowList&) = delete;
    const ksx_resbufW* get() const { return m_list; }

private:
    CTqAPIImpl* m_api;
    ksx_resbufW* m_list;
};

template <class T> struct KsxNarrowArg
{
    using type = KsxNarrowPass<T>;
};
template <> struct KsxNarrowArg<const char*>
{
    using type = KsxNarrowText;
};
template <> struct KsxNarrowArg<char*>
{
    using type = KsxNarrowText;
};
template <> struct KsxNarrowArg<const ksx_resbufA*>
{
    using type = KsxNarrowList;
};

template <class R, class... Wide, class... Narrow>
R KsxForwardNarrow(CTqAPIImpl* api, R (CTqAPIImpl::*wide)(Wide...), Narrow... narrow)
{
    static_assert(sizeof...(Wide) == sizeof...(Narrow), "one narrow argument per wide one");
    // The converted arguments live until the wide call returns.
    return (api->*wide)(typename KsxNarrowArg<Narrow>::type(api, narrow).get()...);
}

// The narrow copy of a list a wide operation made; the wide list is released. Null
// stays null, and a copy that cannot be made is null.
inline ksx_resbufA* KsxTakeNarrow(CTqAPIImpl* api, ksx_resbufW* list)
{
    if (list == nullptr)
        return nullptr;
    ksx_resbufA* narrow = api->ConvertToA(list);
    api->ksx_relrbW(list);
    return narrow;
}
