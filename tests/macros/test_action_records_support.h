#pragma once
// Shared pieces of the action-record tests: the record classes registered for the
// length of one test (as the macro manager registers them while it runs), nodes
// built in one call, and a result-buffer chain written out as one line per node.

#include "../cadlib/CadLibTestSupport.h"

#include "macros/TqObjectAttachment.h"

#include <Tq/CTqCustomAction.h>
#include <Tq/CTqObjectAdded.h>
#include <Tq/CTqObjectModified.h>
#include <Tq/CTqPropertyBase.h>
#include <Tq/CTqPropertyChanged.h>
#include <Tq/CTqSysVarChanged.h>
#include <Tq/CTqUserCommand.h>
#include <Tq/CTqUserInteraction.h>
#include <Tq/CTqUserSelection.h>

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdResBuf.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace macrotest
{

// Registers the classes that are not registered yet, parents first, and takes off
// exactly those again.
class RecordClasses
{
public:
    RecordClasses()
    {
        add(&CTqActionRecord::desc, &CTqActionRecord::rxInit, &CTqActionRecord::rxUninit);
        add(&CTqUserCommand::desc, &CTqUserCommand::rxInit, &CTqUserCommand::rxUninit);
        add(&CTqUserInteraction::desc, &CTqUserInteraction::rxInit, &CTqUserInteraction::rxUninit);
        add(&CTqUserSelection::desc, &CTqUserSelection::rxInit, &CTqUserSelection::rxUninit);
        add(&CTqPropertyChanged::desc, &CTqPropertyChanged::rxInit, &CTqPropertyChanged::rxUninit);
        add(&CTqObjectAdded::desc, &CTqObjectAdded::rxInit, &CTqObjectAdded::rxUninit);
        add(&CTqObjectModified::desc, &CTqObjectModified::rxInit, &CTqObjectModified::rxUninit);
        add(&CTqSysVarChanged::desc, &CTqSysVarChanged::rxInit, &CTqSysVarChanged::rxUninit);
        add(&CTqCustomAction::desc, &CTqCustomAction::rxInit, &CTqCustomAction::rxUninit);
        add(&CTqPropertyBase::desc, &CTqPropertyBase::rxInit, &CTqPropertyBase::rxUninit);
        add(&CTqObjectAttachment::desc, &CTqObjectAttachment::rxInit,
            &CTqObjectAttachment::rxUninit);
    }
    ~RecordClasses()
    {
        for (auto it = m_added.rbegin(); it != m_added.rend(); ++it)
            (*it)();
    }

private:
    void add(OdRxClass* (*desc)(), void (*init)(), void (*uninit)())
    {
        if (desc())
            return;
        init();
        m_added.push_back(uninit);
    }
    std::vector<void (*)()> m_added;
};

// The CAD library started and the record classes registered.
class RecordFixture : public cadlibtest::CadLibFixture
{
protected:
    void SetUp() override
    {
        CadLibFixture::SetUp();
        classes = std::make_unique<RecordClasses>();
    }
    void TearDown() override
    {
        classes.reset();
        CadLibFixture::TearDown();
    }
    std::unique_ptr<RecordClasses> classes;
};

inline OdSmartPtr<OdResBuf> text(int type, const wchar_t* value)
{
    return OdResBuf::newRb(type, OdString(value));
}
inline OdSmartPtr<OdResBuf> point(double x, double y, double z)
{
    return OdResBuf::newRb(OdResBuf::kRt3dPoint, OdGePoint3d(x, y, z));
}
inline OdSmartPtr<OdResBuf> real(int type, double value)
{
    OdSmartPtr<OdResBuf> node = OdResBuf::newRb(type);
    node->setDouble(value);
    return node;
}
inline OdArray<OdGePoint3d> points(std::initializer_list<OdGePoint3d> list)
{
    OdArray<OdGePoint3d> result;
    for (const OdGePoint3d& p : list)
        result.append(p);
    return result;
}

// One line per node: "type" for a node without value, "type:value" otherwise,
// points as "x,y,z"; an empty list for a null chain.
inline QStringList describe(OdSmartPtr<OdResBuf> chain)
{
    QStringList lines;
    for (OdSmartPtr<OdResBuf> node = chain; !node.isNull(); node = node->next())
    {
        const QString type = QString::number(node->restype());
        switch (node->storage())
        {
        case OdResBuf::Storage::String:
            lines << type + QLatin1Char(':') + QString(CTqString(node->getString()));
            break;
        case OdResBuf::Storage::Point:
        {
            const OdGePoint3d p = node->getPoint3d();
            lines << type + QStringLiteral(":%1,%2,%3").arg(p.x).arg(p.y).arg(p.z);
            break;
        }
        case OdResBuf::Storage::Double:
            lines << type + QLatin1Char(':') + QString::number(node->getDouble());
            break;
        case OdResBuf::Storage::Integer:
            lines << type + QLatin1Char(':') + QString::number(node->getInt64());
            break;
        default:
            lines << type;
            break;
        }
    }
    return lines;
}

} // namespace macrotest
