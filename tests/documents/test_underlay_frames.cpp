// DGNFRAME: every DGN underlay that uses a definition of the drawing is marked
// modified so that it draws its frame anew; other objects and other kinds of
// underlay are left alone, and a drawing without definitions is not touched.

#include "DocumentsTestSupport.h"

#include "documents/TqEditorReactorImpl.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/OdDbDgnDefinition.h>
#include <OdDb/OdDbDgnReference.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLine.h>

using namespace documentstest;

namespace
{

class ModifiedObjects : public OdDbDatabaseReactor
{
public:
    std::vector<OdDbObjectId> ids;
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override
    {
        ids.push_back(object->objectId());
    }
};

class UnderlayFramesTest : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        database = host.createDatabase(true);
    }
    void TearDown() override
    {
        database.release();
        DocumentsFixture::TearDown();
    }

    OdDbObjectId append(OdDbEntity* entity)
    {
        OdSmartPtr<OdDbBlockTableRecord> space = OdDbBlockTableRecord::cast(
            database->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        return space->appendOdDbEntity(entity);
    }

    // The dictionary of DGN definitions, made on first use.
    OdDbDictionaryPtr definitions()
    {
        OdDbDictionaryPtr named =
            database->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
        const OdString key = OdDbUnderlayDefinition::dictionaryKey(OdDbDgnDefinition::desc());
        OdDbDictionaryPtr dictionary = OdDbDictionary::cast(named->getAt(key, OdDb::kForWrite));
        if (dictionary.isNull())
        {
            dictionary = OdDbDictionary::createObject();
            named->setAt(key, dictionary.get());
        }
        return dictionary;
    }

    // A definition in the dictionary and an underlay in model space that uses it.
    OdDbObjectId underlayWithDefinition(const wchar_t* name)
    {
        OdDbDgnDefinitionPtr definition = OdDbDgnDefinition::createObject();
        definition->setSourceFileName(OdString(name));
        const OdDbObjectId definitionId = definitions()->setAt(OdString(name), definition.get());
        OdDbDgnReferencePtr underlay = OdDbDgnReference::createObject();
        underlay->setDefinitionId(definitionId);
        const OdDbObjectId id = append(underlay.get());
        definition->addPersistentReactor(id);
        return id;
    }

    std::vector<OdDbObjectId> modifiedByFrameChange()
    {
        OdStaticRxObject<ModifiedObjects> modified;
        database->addReactor(&modified);
        editorReactor.sysVarChanged(database.get(), OdString(L"DGNFRAME"));
        database->removeReactor(&modified);
        return modified.ids;
    }

    OdDbDatabasePtr database;
    OdStaticRxObject<CTqEditorReactorImpl> editorReactor;
};

} // namespace

TEST_F(UnderlayFramesTest, EveryDgnUnderlayOfEveryDefinitionIsMarkedModified)
{
    const OdDbObjectId first = underlayWithDefinition(L"a.dgn");
    const OdDbObjectId second = underlayWithDefinition(L"b.dgn");
    // A definition's reactor that is no DGN underlay is left alone.
    OdDbLinePtr line = OdDbLine::createObject();
    const OdDbObjectId lineId = append(line.get());
    OdDbObjectPtr definition = definitions()->getAt(OdString(L"a.dgn"), OdDb::kForWrite);
    definition->addPersistentReactor(lineId);
    definition.release();

    EXPECT_EQ(modifiedByFrameChange(), std::vector<OdDbObjectId>({first, second}));
}

TEST_F(UnderlayFramesTest, DrawingsWithoutDefinitionsAreNotTouched)
{
    OdDbDgnReferencePtr loose = OdDbDgnReference::createObject();
    append(loose.get());
    EXPECT_TRUE(modifiedByFrameChange().empty());
    // An empty dictionary of definitions changes nothing either.
    definitions().release();
    EXPECT_TRUE(modifiedByFrameChange().empty());
}

TEST_F(UnderlayFramesTest, OnlyTheDefinitionsKindHasADictionaryKey)
{
    EXPECT_FALSE(OdDbUnderlayDefinition::dictionaryKey(OdDbDgnDefinition::desc()).isEmpty());
    EXPECT_TRUE(OdDbUnderlayDefinition::dictionaryKey(OdDbLine::desc()).isEmpty());
    EXPECT_TRUE(OdDbUnderlayDefinition::dictionaryKey(nullptr).isEmpty());
}
