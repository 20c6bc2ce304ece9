#pragma once
// The live shortcut of a shortcut key on one window (its Qt parent owns it): pressing
// the keys sends the definition's command to the active drawing, or hands the keys to
// an open note editor. Its object name is the portable text of its keys.

#include <QKeySequence>
#include <QShortcut>

#include <memory>

class CTqUIItemDefinitionImpl;

class CTqShortcut : public QShortcut
{
    Q_OBJECT

public:
    CTqShortcut(CTqUIItemDefinitionImpl* definition, const QKeySequence& key, QWidget* parent,
                const char* member, const char* ambiguousMember, Qt::ShortcutContext context);
    ~CTqShortcut() override;

    CTqUIItemDefinitionImpl* GetDefinition() const;

signals:
    void executeShortcut(QKeySequence keys);

public slots:
    void OnShortcut();

private:
    CTqUIItemDefinitionImpl* m_definition;
    std::weak_ptr<const int> m_definitionAlive;
};
