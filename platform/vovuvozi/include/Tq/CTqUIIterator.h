#pragma once
// Walks the items of one customisation collection or the UI manager's groups and
// workspaces: loop while not Done, GetItem, Next; Rewind starts over. Whoever creates an
// iterator hands it to the caller, who deletes it.

template <class T> class CTqUIIterator
{
public:
    virtual ~CTqUIIterator() = default;

    virtual bool Done() const = 0;
    virtual void Next() = 0;
    virtual void Rewind() = 0;
    // Null once Done.
    virtual T* GetItem() const = 0;
};
