#pragma once
// The entries of customisation patch files shared by the collections: string lists
// (partial files, menu aliases), and the ordered form (menus, tool bars and their
// entries) with "added", "changed", "removed" and "moved" entries keyed by "UID". The
// collections and the group's patch files use them.

#include <Tq/CTqString.h>

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

class CTqUIPatch
{
public:
    // "added" and "removed" entries with "value" turning reference into current; true
    // when any entry was written.
    static bool CreateArrayDiff(QDomElement& section, const std::vector<CTqString>& current,
                                const std::vector<CTqString>& reference);
    // Removals first (first equal string), then additions at the end.
    static void ApplyCollectionDiff(const QDomElement& section, std::vector<CTqString>& list);

    // A decimal position; 0 when missing or not a number.
    static int Position(const QDomElement& entry, const char* attribute);

    // Writes the ordered entries of a user's list against a reference list. Item needs
    // GetUID() and IsSeparator(); diff fills a "changed" entry (true when it wrote
    // anything), save writes the item's element into an "added" entry.
    template <class Item>
    static bool CreateOrderedDiff(QDomElement& section, const std::vector<Item*>& mine,
                                  const std::vector<Item*>& reference,
                                  const std::function<bool(QDomElement&, Item*, Item*)>& diff,
                                  const std::function<void(QDomElement&, Item*)>& save)
    {
        QDomDocument document = section.ownerDocument();
        std::vector<Item*> remaining = reference;
        bool written = false;
        const auto strike = [&](Item* item)
        {
            auto left = std::find(remaining.begin(), remaining.end(), item);
            if (left != remaining.end())
                remaining.erase(left);
        };
        for (size_t i = 0; i < mine.size(); ++i)
        {
            Item* item = mine[i];
            if (item->IsSeparator())
            {
                // A separator matches a separator at the same place only.
                if (i < reference.size() && reference[i]->IsSeparator())
                {
                    strike(reference[i]);
                    continue;
                }
                QDomElement added = document.createElement(QStringLiteral("added"));
                added.setAttribute(QStringLiteral("index"), QString::number(i));
                section.appendChild(added);
                written = true;
                continue;
            }
            auto found =
                std::find_if(reference.begin(), reference.end(),
                             [&](Item* other) { return other->GetUID() == item->GetUID(); });
            if (found == reference.end())
            {
                QDomElement added = document.createElement(QStringLiteral("added"));
                added.setAttribute(QStringLiteral("UID"), item->GetUID().toQString());
                added.setAttribute(QStringLiteral("index"), QString::number(i));
                save(added, item);
                section.appendChild(added);
                written = true;
                continue;
            }
            strike(*found);
            QDomElement changed = document.createElement(QStringLiteral("changed"));
            changed.setAttribute(QStringLiteral("UID"), item->GetUID().toQString());
            if (diff(changed, item, *found))
            {
                section.appendChild(changed);
                written = true;
            }
            if (size_t(found - reference.begin()) != i)
            {
                QDomElement moved = document.createElement(QStringLiteral("moved"));
                moved.setAttribute(QStringLiteral("UID"), item->GetUID().toQString());
                moved.setAttribute(QStringLiteral("new_index"), QString::number(i));
                section.appendChild(moved);
                written = true;
            }
        }
        for (Item* item : remaining)
        {
            QDomElement removed = document.createElement(QStringLiteral("removed"));
            removed.setAttribute(QStringLiteral("UID"), item->GetUID().toQString());
            section.appendChild(removed);
            written = true;
        }
        return written;
    }

    // Applies the ordered entries of a section (direct children) to a collection:
    // removals, changes, additions, moves, then placement by ascending position (a later
    // record for a position replaces an earlier one; its item is destroyed when new).
    // Removed items and new items that lose their place are destroyed.
    // Collection needs GetCount(), GetItem(i), Remove(item), PlaceAt(item, position).
    template <class Item, class Collection>
    static void ApplyOrderedDiff(const QDomElement& section, Collection& collection,
                                 const std::function<void(const QDomElement&, Item*)>& change,
                                 const std::function<Item*(const QDomElement&)>& create,
                                 const std::function<void(Item*)>& destroy)
    {
        if (section.isNull())
            return;
        const auto byUID = [&](const QDomElement& entry) -> Item*
        {
            const CTqString uid(entry.attribute(QStringLiteral("UID"), QStringLiteral("")));
            for (unsigned i = 0; i < collection.GetCount(); ++i)
                if (collection.GetItem(i)->GetUID() == uid)
                    return collection.GetItem(i);
            return nullptr;
        };
        const auto each = [&](const char* tag, const std::function<void(const QDomElement&)>& visit)
        {
            for (QDomElement entry = section.firstChildElement(QLatin1String(tag)); !entry.isNull();
                 entry = entry.nextSiblingElement(QLatin1String(tag)))
                visit(entry);
        };
        each("removed",
             [&](const QDomElement& entry)
             {
                 // Nothing else holds a removed item: it goes at once.
                 if (Item* item = byUID(entry); item && collection.Remove(item))
                     destroy(item);
             });
        each("changed",
             [&](const QDomElement& entry)
             {
                 if (Item* item = byUID(entry))
                     change(entry, item);
             });
        struct Record
        {
            Item* item;
            bool created;
        };
        std::map<int, Record> placement;
        const auto record = [&](int position, Item* item, bool created)
        {
            auto found = placement.find(position);
            if (found != placement.end() && found->second.created && found->second.item != item)
                destroy(found->second.item);
            placement[position] = Record{item, created};
        };
        each("added",
             [&](const QDomElement& entry)
             {
                 if (Item* item = create(entry))
                     record(Position(entry, "index"), item, true);
             });
        each("moved",
             [&](const QDomElement& entry)
             {
                 if (Item* item = byUID(entry))
                     record(Position(entry, "new_index"), item, false);
             });
        for (const auto& [position, entry] : placement)
        {
            // A negative position counts as past the end.
            const unsigned place = position < 0 ? ~0u : unsigned(position);
            collection.PlaceAt(entry.item, place);
        }
    }

    // Writes the unordered entries of a user's list against a reference list, items matched
    // by a key written as keyAttribute: "added" holds the whole item (Item::SaveXML),
    // "changed" what Item::CreateDiff finds different, "removed" only the key.
    template <class Item>
    static bool CreateKeyedDiff(QDomElement& section, const std::vector<Item*>& mine,
                                const std::vector<Item*>& reference, const QString& keyAttribute,
                                const std::function<QString(const Item*)>& keyOf)
    {
        QDomDocument document = section.ownerDocument();
        std::vector<Item*> remaining = reference;
        for (const Item* item : mine)
        {
            const QString key = keyOf(item);
            const auto match = std::find_if(reference.begin(), reference.end(),
                                            [&](const Item* other) { return keyOf(other) == key; });
            if (match == reference.end())
            {
                QDomElement added = document.createElement(QStringLiteral("added"));
                item->SaveXML(added);
                section.appendChild(added);
                continue;
            }
            QDomElement changed = document.createElement(QStringLiteral("changed"));
            changed.setAttribute(keyAttribute, key);
            if (item->CreateDiff(changed, *match))
                section.appendChild(changed);
            remaining.erase(std::remove(remaining.begin(), remaining.end(), *match),
                            remaining.end());
        }
        for (const Item* left : remaining)
        {
            QDomElement removed = document.createElement(QStringLiteral("removed"));
            removed.setAttribute(keyAttribute, keyOf(left));
            section.appendChild(removed);
        }
        return true;
    }

    // Applies such entries: removals first (drop takes the item out and destroys it), then
    // changes (Item::ApplyDiff), then additions (add makes and takes the item of an entry).
    template <class Item>
    static void ApplyKeyedDiff(const QDomElement& section, const QString& keyAttribute,
                               const std::function<Item*(const QString&)>& find,
                               const std::function<void(Item*)>& drop,
                               const std::function<void(const QDomElement&)>& add)
    {
        const auto each = [&section](const QString& name, const auto& act)
        {
            for (QDomElement entry = section.firstChildElement(name); !entry.isNull();
                 entry = entry.nextSiblingElement(name))
                act(entry);
        };
        each(QStringLiteral("removed"),
             [&](const QDomElement& entry)
             {
                 if (Item* item = find(entry.attribute(keyAttribute)))
                     drop(item);
             });
        each(QStringLiteral("changed"),
             [&](const QDomElement& entry)
             {
                 if (Item* item = find(entry.attribute(keyAttribute)))
                     item->ApplyDiff(entry);
             });
        each(QStringLiteral("added"), add);
    }
};
