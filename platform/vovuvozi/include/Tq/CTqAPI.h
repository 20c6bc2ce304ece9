#pragma once
// A document's C-level programming interface as add-on applications and the LISP
// engine meet it, plus the kernel's conversions between the CAD library's values and
// their interface forms. The program's API object (one per document) implements the
// operations; outside code calls them by position in the table of
// CTqAPIOperations.def, so their order is binary interface. An operation the object
// does not provide answers the table's failure result (-5001, null, 0 or nothing).
// The list and node conversions between narrow and wide chains are the kernel's own.
//
// Only the program's main thread may call the operations (add-ons: the thread that
// called their entry, Tq/TqAddOnEntry.h); from any other thread an operation changes
// nothing and answers its failure result.
//
// Lists of values (ksx_buildlistW, ksx_commandW and their narrow forms) are pairs of
// a type code and its value, the codes that take no value (5016 to 5019, 5021, -3)
// standing alone, ended by a 0: ksx_buildlistW(5005, L"a", 5003, 7, 0); group 0 (an
// entity's type) is therefore given as 5020: ksx_buildlistW(5020, L"LINE", 0). A literal 0
// as the only argument after the first code makes C++ choose the argument-list
// (va_list) form with a null list: that list holds no values, so it gives the first
// code alone when it takes none (ksx_buildlistW(5019, 0) is a one-node nil list), and
// otherwise refuses (null, -5001). Result chains end at a null rbnext; an operation
// given a chain that loops, or longer than it can walk, refuses it with -5001.
//
// An entity name holds the object id's record pointer in its first word and the
// owning database in its second; it converts back only while that database is open
// and owns the record, so a forged or stale name never becomes an id. The null id and
// the zero name stand for each other.

#include <Tq/TqExport.h>
#include <Tq/ksx_resbuf.h>

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdResBuf.h>

#include <cstdarg>

class CKSXDatabaseReactor;
class CKSXSelectReactor;
class CKSXSelectionSets;
class CTqDocument;
class CTqDocumentImpl;
class CTqImages;
class CTqUserIO;
class CTqView;
class OdDbDatabase;
class OdGeMatrix3d;
class OdGePoint3d;
struct resbuf_iW;

class VOVUVOZI_EXPORT CTqAPI
{
public:
    virtual ~CTqAPI() = default;

#define TQ_API_OP(position, type, name, parameters, fallback) virtual type name parameters;
#define TQ_API_KERNEL_OP(position, type, name, parameters, fallback) virtual type name parameters;
#include <Tq/CTqAPIOperations.def>
#undef TQ_API_KERNEL_OP
#undef TQ_API_OP

    // The entity name of id into name; the null id gives the zero name.
    static void GetADSName(const OdDbObjectId& id, ksx_name name);
    // The object id named by name: 5100 when it converts (the zero name gives the null
    // id); -5001, with the null id, for a null pointer or a name not made by GetADSName
    // from a database that is still open.
    static int GetObjectId(OdDbObjectId& id, const ksx_name name);
    // Three doubles of a point of the CAD library.
    static void GetPointKSX(const OdGePoint3d& point, double out[3]);
    // Three doubles as a point of the CAD library: 5100, or -5001 for a null pointer.
    static int GetPoint3D(OdGePoint3d& point, const double* values);
    // A point handed out by the interface: record becomes a 3D point (5009) holding
    // point; 5100, or -5001 for a null record.
    static int GetPointKSX(ksx_resbufW* record, const OdGePoint3d& point);
    // A matrix as 4 x 4 rows of doubles, and such rows as a matrix: 5100, or -5001 for
    // a null pointer (matrix untouched).
    static void GetMatrixKSX(const OdGeMatrix3d& matrix, double out[4][4]);
    static int GetMatrix3D(OdGeMatrix3d& matrix, const double (*values)[4]);
    // The first node of list whose type code is type: 5100, or -5001 (found null).
    static int GetResBuf(ksx_resbufW* list, int type, ksx_resbufW*& found);
};
