#pragma once
// Drawing objects as result-buffer lists and back: the object's DXF output through the
// result-buffer filer (cached per object), a list written into an object by its DXF
// input with the object's extended data merged in, and the hold counts that keep a
// cached list's items alive. Entity get, modify and make call these.

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdString.h>

#include <utility>
#include <vector>

class CTqAPIImpl;
class OdDbObject;
class OdRxClass;
struct ksx_resbufW;

// The object's list, owned by the caller: its DXF output less binary chunks (310-319),
// from the type item (0) on; null when it cannot be made.
ksx_resbufW* oddbEntGetEx(const OdDbObject* object, CTqAPIImpl* api);
// The same for an id, opened for reading (erased objects only when asked); null when
// it does not open.
ksx_resbufW* oddbEntGetEx(const OdDbObjectId& id, CTqAPIImpl* api, bool openErased);
// The list with default values. A cached list is handed out itself: its items are
// held, so the caller may put it behind items of its own and release the whole chain.
ksx_resbufW* oddbEntGetExWithDefaults(const OdDbObject* object, CTqAPIImpl* api);

// Writes list into the object (opened for writing) by its DXF input; a leading type
// item is passed over. With merge, the object's extended data of applications the list
// does not name are kept. 0; errors of the CAD library pass out as OdError.
int oddbEntModEx(OdDbObject* object, ksx_resbufW* list, bool merge);
// The same by id (opened for writing, not erased): 4 when it does not open.
int oddbEntModEx(const OdDbObjectId& id, ksx_resbufW* list, bool merge);

// The list's extended data become its own sections followed by the object's sections
// of every application the list does not name.
void MergeXData(const OdDbObject* object, ksx_resbufW* list);
// Cuts a chain of extended data into its application sections, in order: each 1001
// item with its name; the item before each 1001 item ends its chain.
void GetXData(ksx_resbufW* list, std::vector<std::pair<OdString, ksx_resbufW*>>& sections);
bool HasSubclassMarkers(const ksx_resbufW* list);
// The classes whose DXF input keeps the rules of releases before subclass markers
// (exact class, not derived ones).
bool IsLegacyClass(const OdRxClass* rxClass);

// Raise and lower the hold count of every item of the chain.
void ksxi_addrefW(ksx_resbufW* list);
void ksxi_releaseW(ksx_resbufW* list);
