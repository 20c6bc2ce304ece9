// The UI manager's live temporary override keys on the main window.

#include "customization/TqUIImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "customization/TqTempOverrideKey.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUITempOverrideKeyImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <QShortcut>

#include <algorithm>

// Rebuilds the whole set from the model and returns how many keys were installed. The new keys are
// children of the main window, which is where the next call finds them to delete.
int CTqUIImpl::InstallTempOverrideKeys()
{
    CTqMainWindowImpl* main = TqMainWindow();
    QWidget* window = main ? main->GetQWidget() : nullptr;
    if (!window)
        return 0;
    for (CTqTempOverrideKey* live : window->findChildren<CTqTempOverrideKey*>())
        delete live;
    // Collected once, before any key is made here, so sequences installed during this run are
    // tracked separately in made.
    const QList<QShortcut*> taken = window->findChildren<QShortcut*>();
    auto isTaken = [&taken](const QKeySequence& keys)
    {
        return std::any_of(taken.begin(), taken.end(),
                           [&keys](const QShortcut* live) { return live->key() == keys; });
    };
    QList<QKeySequence> made;
    for (const auto& [name, group] : m_groups)
    {
        if (group.get() == m_startUpGroup)
            continue;
        CTqUITempOverrideKeysCollectionImpl* keys = group->GetTempOverrideKeys();
        for (unsigned i = 0; i < keys->GetCount(); ++i)
        {
            const CTqUITempOverrideKeyImpl* key = keys->GetItem(i);
            const QKeySequence sequence = key->GetKeySequence();
            // The first definition met wins. If two groups both define Shift+E, the first is
            // installed, the second is skipped and the count rises by 1. Entries without a
            // sequence or key-down macro are skipped too.
            if (sequence.isEmpty() || key->GetKeyDownMacro().empty() || isTaken(sequence) ||
                made.contains(sequence))
                continue;
            auto* live = new CTqTempOverrideKey(key->GetKeyDownMacro(), sequence, window);
            live->setObjectName(QStringLiteral("TempOverride ") +
                                sequence.toString(QKeySequence::PortableText));
            made.append(sequence);
        }
    }
    return int(made.size());
}
