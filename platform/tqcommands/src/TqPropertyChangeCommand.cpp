#include "TqPropertyChangeCommand.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbEntity.h>
#include <OdDb/OdEdCancel.h>

#include <algorithm>

CTqPropertyChangeCommand::CTqPropertyChangeCommand(const wchar_t* name,
                                                   std::vector<Property> properties)
    : CTqModuleCommand(name, kKeepPickfirst), m_properties(std::move(properties))
{
}

const CTqPropertyChangeCommand::Property* CTqPropertyChangeCommand::Find(CTqString answer) const
{
    answer.trim();
    answer.trimLeft(L"_");
    for (const Property& property : m_properties)
        if (answer.equalNoCase(CTqString(property.global)) ||
            answer.equalNoCase(CTqString(property.local)))
            return &property;
    return nullptr;
}

bool CTqPropertyChangeCommand::ChangeProperty(CTqUserIO* io, OdDbDatabase* database,
                                              const Property& property,
                                              const OdArray<OdDbObjectId>& objects) const
{
    for (;;)
    {
        io->Initget(0, CTqKeywordArray());
        CTqString text;
        const int code = io->GetString(true, io->GetPrompt(CTqString(property.valuePrompt)),
                                       CTqString(L""), &text);
        if (!Accept(code))
            return false;
        text.trim();
        if (text.empty())
            return false;
        QString error;
        const Setter set = property.read(database, text.toQString(), error);
        if (!set)
        {
            io->Write(CTqString(QStringLiteral("\n") + error));
            continue;
        }
        int without = 0;
        for (unsigned int i = 0; i < objects.size(); ++i)
        {
            OdDbEntityPtr entity = OdDbEntity::cast(objects[i].openObject(OdDb::kForWrite).get());
            if (entity.isNull() || !set(entity.get()))
                ++without;
        }
        if (without > 0)
            io->Write(
                CTqString(QStringLiteral("\n%1 object(s) without this property were not changed.")
                              .arg(without)));
        return true;
    }
}

void CTqPropertyChangeCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);

    OdArray<OdDbObjectId> objects;
    if (CTqSelectionSet* main = document->GetMainSelection())
    {
        // Objects on locked layers may be chosen beforehand but not changed: they are
        // left out, and the person is told how many.
        const OdArray<OdDbObjectId> chosen = ss_impl(main)->GetIdArray();
        const auto locked = std::count_if(chosen.begin(), chosen.end(),
                                          &CTqSelectionSetImplPrivate::IsOnLockedLayer);
        ss_impl(main)->Remove(kLockedLayerRemoveFlag, io, true);
        if (locked > 0)
            io->Write(CTqSelectionSetImplPrivate::LockedLayerText(int(locked)));
        objects = ss_impl(main)->GetIdArray();
        ss_impl(main)->Clear();
    }
    if (objects.isEmpty())
        objects = SelectObjects(context, kForChanging);
    if (objects.isEmpty())
        return;

    CTqKeywordArray keywords;
    QString choices;
    for (const Property& property : m_properties)
    {
        keywords.push_back(
            {CTqString(L"_") + CTqString(property.global), CTqString(property.local)});
        choices += (choices.isEmpty() ? QString() : QStringLiteral("/")) +
                   QString::fromWCharArray(property.local);
    }
    const CTqString prompt(QStringLiteral("Enter property to change [%1]").arg(choices));
    for (;;)
    {
        CTqString answer;
        if (!AskOption(io, prompt, keywords, answer))
            return;
        const Property* property = Find(answer);
        if (property == nullptr)
        {
            io->Write(CTqString(L"\nUnknown property."));
            continue;
        }
        ChangeProperty(io, database, *property, objects);
    }
}
