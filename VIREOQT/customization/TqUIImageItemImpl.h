#pragma once
// An image menu item: a picture (a command definition with an image library file and an
// image name), a titled image menu whose children are its pictures, or a separator. A
// group's image-menu collection, or the parent item's children, own it; the UI manager
// makes and destroys it (CreateImageItem, DestroyImageItem). A picture holds a use of its
// definition, which is always one of the item's own group.

#include <Tq/CTqUIItems.h>
#include <Tq/CTqString.h>

#include <memory>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIImageItemCollectionImpl;
class CTqUIItemDefinitionImpl;
class QDomElement;

class CTqUIImageItemImpl : public CTqUIImageItem
{
public:
    CTqUIImageItemImpl(const CTqString& name, const CTqString& uid);
    // Gives back the use of its definition; the children go with it.
    ~CTqUIImageItemImpl();
    CTqUIImageItemImpl(const CTqUIImageItemImpl&) = delete;
    CTqUIImageItemImpl& operator=(const CTqUIImageItemImpl&) = delete;

    const CTqString& GetUID() const { return m_uid; }
    void SetUID(const CTqString& uid) { m_uid = uid; }
    bool IsObsolete() const { return m_obsolete; }
    void SetObsolete(bool obsolete) { m_obsolete = obsolete; }
    CTqUIGroup* GetOwnerGroup() const { return m_group; }
    // The children follow; the definition is kept in that group.
    void SetOwnerGroup(CTqUIGroup* group);

    const CTqString& GetName() const { return m_name; }
    void SetName(const CTqString& name) { m_name = name; }
    const CTqString& GetUITitleName() const { return m_title; }
    void SetUITitleName(const CTqString& title) { m_title = title; }
    const CTqString& GetImageLibFile() const { return m_imageLibFile; }
    void SetImageLibFile(const CTqString& file) { m_imageLibFile = file; }
    const CTqString& GetImageName() const { return m_imageName; }
    void SetImageName(const CTqString& name) { m_imageName = name; }
    CTqUIItemDefinitionImpl* GetDefinition() const { return m_definition; }
    // Takes a use of the new definition and gives back the one held.
    void SetDefinition(CTqUIItemDefinitionImpl* definition);
    CTqUIImageItemImpl* GetParent() const { return m_parent; }
    void SetParent(CTqUIImageItemImpl* parent) { m_parent = parent; }
    CTqUIImageItemCollectionImpl* GetChildrenImpl() const { return m_children.get(); }
    bool IsSeparator() const { return m_separator; }
    // Drops the definition and the name for good.
    void SetToSeparator();

    // The "imagemenu" element with its nested children; definitions are looked up in
    // group. Always true.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& parent) const;
    // The attributes and child entries in which this item differs from the reference.
    bool CreateDiff(QDomElement& changed, const CTqUIImageItemImpl* reference) const;
    // A "definition_ref" is looked up in the item's own group first: groups being ported
    // are registered nowhere.
    void ApplyDiff(const QDomElement& changed);

private:
    CTqString m_uid;
    CTqUIGroup* m_group = nullptr;
    bool m_obsolete = false;
    CTqUIItemDefinitionImpl* m_definition = nullptr;
    CTqUIImageItemImpl* m_parent = nullptr;
    std::unique_ptr<CTqUIImageItemCollectionImpl> m_children;
    CTqString m_name;
    CTqString m_title;
    CTqString m_imageLibFile;
    CTqString m_imageName;
    bool m_separator = false;
};
