// The document window over a real drawing: the title marks of a read-only drawing in
// reference edit, layout tabs from the drawing's layouts, and the scroll bars that pan
// the drawing's view.

#include "../documents/DocumentsTestSupport.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqRefEditHistory.h"
#include "ui/TqDocumentWindow.h"

#include <TqRenderBase/CTqDisplayContext.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QCoreApplication>
#include <QScrollBar>

namespace
{

class DrawingWindowTest : public documentstest::DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        m_document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        m_database = host.createDatabase(true);
        m_document->AttachDatabase(m_database);
        m_window = m_document->GetTqDocumentWindow();
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        m_device.release();
        m_document->DetachDatabase();
        m_document.release();
        m_database.release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DocumentsFixture::TearDown();
    }

    void setTabOrder(const OdDbObjectId& id, int order)
    {
        OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
        layout->setTabOrder(order);
    }

    // The document's view over the drawing's current layout.
    CTqView* showView()
    {
        CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(m_document.get());
        if (!device)
        {
            m_device = CTqDisplayDeviceImpl::Create(m_document.get(), m_database.get());
            device = m_device.get();
        }
        device->SetDisplayContext(m_window->GetDisplayContext());
        device->SetDeviceRect(QPoint(0, 0), QPoint(400, 300));
        device->ShowLayout(m_database->currentLayoutId());
        return device->GetActiveView();
    }

    OdSmartPtr<CTqDocumentImpl> m_document;
    OdDbDatabasePtr m_database;
    OdSmartPtr<CTqDisplayDeviceImpl> m_device;
    CTqDocumentWindow* m_window = nullptr;
};

TEST_F(DrawingWindowTest, ReadOnlyDrawingInReferenceEditShowsTheEditAndTheReadOnlyMark)
{
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(m_database.get());
    ASSERT_NE(drawing, nullptr);
    auto* refEdit =
        dynamic_cast<CTqRefEditHistory*>(drawing->GetDatabaseHistory()->Get(CTqString(L"REFEDIT")));
    ASSERT_NE(refEdit, nullptr);

    m_window->setCurrentFile(QStringLiteral("/srv/plans/house.dwg"), true);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("house.dwg[*]- Read Only"));

    refEdit->SetREFEDITNAME(OdString(L"DOOR"));
    m_window->setCurrentFile(QStringLiteral("/srv/plans/house.dwg"), true);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("DOOR-in-house.dwg[*]- Read Only"));
    refEdit->SetREFEDITNAME(OdString(L""));
}

TEST_F(DrawingWindowTest, TabsShowModelThenSheetsByTabOrderWithTiesInNameOrder)
{
    OdDbLayoutManager* layouts = host.layoutManager();
    const OdDbObjectId a = layouts->createLayout(OdString(L"A"), m_database.get());
    const OdDbObjectId b = layouts->createLayout(OdString(L"B"), m_database.get());
    const OdDbObjectId c = layouts->createLayout(OdString(L"C"), m_database.get());
    setTabOrder(a, 3);
    setTabOrder(b, 2);
    setTabOrder(c, 2);
    // Two sheets whose names agree in their first 31 characters.
    const QString longName(40, QLatin1Char('x'));
    layouts->createLayout(OdString(CTqString(longName + QLatin1Char('1'))), m_database.get());
    layouts->createLayout(OdString(CTqString(longName + QLatin1Char('2'))), m_database.get());
    layouts->setCurrentLayout(OdString(L"A"), m_database.get());

    m_window->UpdateLayoutTabs();
    CTqTabBar* tabs = m_window->GetTabBar();
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    // A new drawing brings the sheet "Layout1" at tab order 1, before the three tested.
    ASSERT_GE(texts.size(), 7);
    EXPECT_EQ(texts.mid(0, 5),
              QStringList({QStringLiteral("Model"), QStringLiteral("Layout1"), QStringLiteral("B"),
                           QStringLiteral("A"), QStringLiteral("C")}));
    const QString shown = QString(31, QLatin1Char('x')) + QStringLiteral("...");
    EXPECT_TRUE(texts.contains(shown));
    EXPECT_TRUE(texts.contains(shown + QLatin1Char(' ')));
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("A"));
    EXPECT_EQ(tabs->tabData(3).toLongLong(),
              qlonglong(reinterpret_cast<quintptr>(static_cast<OdDbStub*>(a))));
    EXPECT_FALSE(tabs->tabData(0).isNull());
}

TEST_F(DrawingWindowTest, ScrollBarAtZeroPansAndTheNextMoveSnapsBackWithoutPanning)
{
    CTqView* view = showView();
    ASSERT_NE(view, nullptr);
    QScrollBar* bar = m_window->GetHorizontalScroller();
    int moves = 0;
    QObject::connect(bar, &QScrollBar::valueChanged, [&moves](int) { ++moves; });
    const OdGePoint3d start = view->GetTarget();

    bar->setValue(0);
    const OdGePoint3d farSide = view->GetTarget();
    EXPECT_GT(start.distanceTo(farSide), 0.0);

    bar->setValue(300);
    EXPECT_EQ(bar->value(), 500);
    // The reset does not come back into the handler as a move of its own.
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(view->GetTarget(), farSide);

    bar->setValue(600);
    EXPECT_GT(view->GetTarget().distanceTo(farSide), 0.0);

    QScrollBar* vertical = m_window->GetVerticalScroller();
    const OdGePoint3d before = view->GetTarget();
    vertical->setValue(400);
    EXPECT_GT(view->GetTarget().distanceTo(before), 0.0);
}

} // namespace
