/*
 * Keeps a grid of counted pointers to command definitions and moves it to and from XML. Every
 * change of size goes through one routine, which gives back the uses of the cells it drops and
 * keeps the stored counts equal to the real shape of the grid. Both loaders first clear and size
 * the grid from the file's counts, then fill the cells through the bounds-checked setter. Saving
 * writes the cells in the positional form that the first loader reads.
 */
#include "customization/TqUITabletMenuImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIXmlFile.h"

#include <OdRoot/OdError.h>

#include <QDomElement>

#include <algorithm>

CTqUITabletMenuImpl::~CTqUITabletMenuImpl()
{
    for (const auto& row : m_grid)
        for (CTqUIItemDefinitionImpl* definition : row)
            if (definition)
                definition->DelRef();
}

bool CTqUITabletMenuImpl::Resize(int rows, int columns)
{
    // The product is taken in 64 bits because two large int counts, such as 70000 by 70000, would
    // overflow before the comparison.
    if (rows < 0 || columns < 0 || qint64(rows) * columns > kMaxCells)
        return false;
    // Cells that go give back their definitions, the last first.
    for (auto row = m_grid.rbegin(); row != m_grid.rend(); ++row)
    {
        // The distance to rend() is the row's index plus one: in a grid of three rows the last
        // gives 3, so it goes when rows is 2. In rows that stay, only cells from index columns
        // upwards are given back.
        const bool rowGoes = int(m_grid.rend() - row) > rows;
        for (size_t column = row->size(); column-- > 0;)
            if ((rowGoes || int(column) >= columns) && (*row)[column])
                (*row)[column]->DelRef();
    }
    // The vectors hold raw pointers, so shrinking them releases nothing; the uses must already
    // have been given back above. Growing fills new cells with null.
    m_grid.resize(size_t(rows));
    for (auto& row : m_grid)
        row.resize(size_t(columns), nullptr);
    m_rows = rows;
    m_columns = columns;
    return true;
}

bool CTqUITabletMenuImpl::SetRowsNumber(int count)
{
    return Resize(count, m_columns);
}

bool CTqUITabletMenuImpl::SetColumnsNumber(int count)
{
    return Resize(m_rows, count);
}

CTqUIItemDefinitionImpl* CTqUITabletMenuImpl::GetItem(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return nullptr;
    return m_grid[size_t(row)][size_t(column)];
}

bool CTqUITabletMenuImpl::SetItem(int row, int column, CTqUIItemDefinitionImpl* definition)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return false;
    // A reference to the slot itself, so the assignment below changes the grid.
    CTqUIItemDefinitionImpl*& cell = m_grid[size_t(row)][size_t(column)];
    if (cell)
        cell->DelRef();
    if (definition)
        definition->AddRef();
    cell = definition;
    return true;
}

CTqString CTqUITabletMenuImpl::GetName() const
{
    // Rows can exist with no columns, so both the grid and its first row are tested before front()
    // is used.
    if (m_grid.empty() || m_grid.front().empty())
        throw OdError_InvalidIndex();
    const CTqUIItemDefinitionImpl* first = m_grid.front().front();
    return first ? first->GetName() : CTqString(L"");
}

void CTqUITabletMenuImpl::ResizeFromFile(const QString& rowsText, const QString& columnsText)
{
    // A file's counts may be negative or huge: the grid is made as large as the limit
    // allows, never larger.
    const int columns = std::clamp(columnsText.toInt(), 0, kMaxCells);
    const int rows = std::clamp(rowsText.toInt(), 0, columns > 0 ? kMaxCells / columns : kMaxCells);
    // Emptying first gives back all old definitions; otherwise cells for which the file has no
    // item would keep their former content.
    Resize(0, 0);
    Resize(rows, columns);
}

bool CTqUITabletMenuImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group)
{
    // The counts may also disagree with the rows and items: the grid keeps the size of the
    // counts and is filled from the elements present.
    ResizeFromFile(element.attribute(QStringLiteral("rows_num")),
                   element.attribute(QStringLiteral("columns_num")));
    const int rows = m_rows;
    const int columns = m_columns;
    int row = 0;
    // Place in the file decides the cell, so an item with an empty reference still uses up its
    // column. Surplus rows and items are skipped, and cells without an item stay null.
    for (QDomElement rowElement = element.firstChildElement(QStringLiteral("row"));
         !rowElement.isNull() && row < rows;
         rowElement = rowElement.nextSiblingElement(QStringLiteral("row")), ++row)
    {
        int column = 0;
        for (QDomElement item = rowElement.firstChildElement(QStringLiteral("item"));
             !item.isNull() && column < columns;
             item = item.nextSiblingElement(QStringLiteral("item")), ++column)
        {
            const CTqString id(item.attribute(QStringLiteral("definition_ref")));
            SetItem(row, column, group && !id.empty() ? group->FindItemDefinition(id) : nullptr);
        }
    }
    const QString obsolete = QStringLiteral("obsolete");
    // A missing attribute clears the flag, so loading into an existing menu does not keep its old
    // state.
    SetObsolete(element.hasAttribute(obsolete) &&
                CTqUIXmlFile::IsTrue(element.attribute(obsolete)));
    return true;
}

bool CTqUITabletMenuImpl::LoadCUI(const QDomElement& element, CTqUIGroupImpl* group)
{
    ResizeFromFile(element.attribute(QStringLiteral("Rows")),
                   element.attribute(QStringLiteral("Columns")));
    const QString itemTag = QStringLiteral("TabletMenuItem");
    QDomElement item = element.firstChildElement(itemTag);
    // The items form one flat list, and the iterator carries on across rows: with three columns,
    // the fourth item lands in row 1, column 0. Both loops stop when the items run out, leaving
    // the other cells null.
    for (int row = 0; row < m_rows && !item.isNull(); ++row)
        for (int column = 0; column < m_columns && !item.isNull();
             ++column, item = item.nextSiblingElement(itemTag))
        {
            // A missing nested element gives a null element and so an empty id; the item then
            // leaves its cell empty but still takes up a place.
            const CTqString id(item.firstChildElement(QStringLiteral("MenuItem"))
                                   .firstChildElement(QStringLiteral("MacroRef"))
                                   .attribute(QStringLiteral("MenuMacroID")));
            SetItem(row, column, group && !id.empty() ? group->FindItemDefinition(id) : nullptr);
        }
    return true;
}

bool CTqUITabletMenuImpl::SaveXML(QDomElement& parent) const
{
    QDomDocument document = parent.ownerDocument();
    QDomElement menu = document.createElement(QStringLiteral("menu"));
    parent.appendChild(menu);
    menu.setAttribute(QStringLiteral("rows_num"), m_rows);
    menu.setAttribute(QStringLiteral("columns_num"), m_columns);
    for (const auto& row : m_grid)
    {
        QDomElement rowElement = document.createElement(QStringLiteral("row"));
        menu.appendChild(rowElement);
        for (const CTqUIItemDefinitionImpl* definition : row)
        {
            // Empty cells are written too, with an empty reference, because LoadXML finds columns
            // by counting items; leaving one out would shift the rest of the row to the left.
            QDomElement item = document.createElement(QStringLiteral("item"));
            rowElement.appendChild(item);
            item.setAttribute(QStringLiteral("definition_ref"),
                              definition ? definition->GetId().toQString() : QString());
        }
    }
    if (m_obsolete)
        menu.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
    return true;
}
