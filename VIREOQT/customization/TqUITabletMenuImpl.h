#pragma once
// A tablet menu: a grid of command definitions, one per cell, laid out like the menu areas
// of a digitising tablet overlay. A group's tablet-menu collection owns it; the UI manager
// makes and destroys it (CreateTabletMenu, DestroyTabletMenu). Each filled cell holds a use
// of its definition.

#include <Tq/CTqUIItems.h>
#include <Tq/CTqString.h>

#include <vector>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIItemDefinitionImpl;
class QDomElement;
class QString;

class CTqUITabletMenuImpl : public CTqUITabletMenu
{
public:
    // The most cells a menu holds.
    static constexpr int kMaxCells = 32766;

    CTqUITabletMenuImpl() = default;
    // Gives back the uses its cells hold.
    ~CTqUITabletMenuImpl();
    CTqUITabletMenuImpl(const CTqUITabletMenuImpl&) = delete;
    CTqUITabletMenuImpl& operator=(const CTqUITabletMenuImpl&) = delete;

    const CTqString& GetUID() const { return m_uid; }
    void SetUID(const CTqString& uid) { m_uid = uid; }
    bool IsObsolete() const { return m_obsolete; }
    void SetObsolete(bool obsolete) { m_obsolete = obsolete; }
    bool IsRuntime() const { return m_runtime; }
    CTqUIGroup* GetOwnerGroup() const { return m_group; }
    // Only stored: cells may name definitions of another group.
    void SetOwnerGroup(CTqUIGroup* group) { m_group = group; }

    int GetRowsNumber() const { return m_rows; }
    int GetColumnsNumber() const { return m_columns; }
    // False, with nothing changed, for a negative count or more than kMaxCells cells.
    // Removed cells give back their definitions.
    bool SetRowsNumber(int count);
    bool SetColumnsNumber(int count);
    // Null outside the grid and for an empty cell.
    CTqUIItemDefinitionImpl* GetItem(int row, int column) const;
    // False outside the grid; null empties the cell.
    bool SetItem(int row, int column, CTqUIItemDefinitionImpl* definition);
    // The name of the first cell's definition (empty for an empty cell);
    // OdError_InvalidIndex when the grid has no first cell.
    CTqString GetName() const;

    // The "menu" element of "tablet_menus"; cells name definitions of group. The counts
    // are brought within the limits and the grid is made exactly that size. Always true.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& parent) const;
    // A foreign "TabletMenu": "Rows" by "Columns" cells (brought within the limits) filled
    // row by row from its "TabletMenuItem" children; surplus items are ignored. Always true.
    bool LoadCUI(const QDomElement& element, CTqUIGroupImpl* group);

private:
    bool Resize(int rows, int columns);
    // Empties the grid and makes it as large as the file's counts within the limits.
    void ResizeFromFile(const QString& rowsText, const QString& columnsText);

    CTqString m_uid;
    CTqUIGroup* m_group = nullptr;
    bool m_obsolete = false;
    bool m_runtime = false;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::vector<CTqUIItemDefinitionImpl*>> m_grid;
};
