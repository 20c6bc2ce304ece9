#pragma once
// The C-level interface's public result-buffer node, wide form. Add-on applications
// and the LISP engine read and write these nodes directly, so the layout (sizes and
// offsets checked below) is part of the interface; the program allocates every node
// it hands out as a larger internal node whose first 40 bytes are this one.

#include <cstddef>
#include <cstdint>

// An entity or selection-set name: two 64-bit words, both zero for no name.
typedef unsigned long ksx_name[2];

// A binary chunk: its length, then the bytes (natural alignment puts them at 8).
struct ksx_binaryW
{
    short clen;
    unsigned char* buf;
};

// The 24-byte value of a node; which member holds is told by the node's type code.
union ksx_u_valW
{
    double rreal;         // reals and angles
    double rpoint[3];     // 2D and 3D points
    short rint;           // 16-bit integers
    int rlong;            // 32-bit integers
    std::int64_t rlong64; // the 64-bit slot that the bag filer fills for 32-bit integers
    wchar_t* rstring;     // null-terminated wide text
    ksx_name rlname;      // entity and selection-set names
    ksx_binaryW rbinary;
};

struct ksx_resbufW
{
    ksx_resbufW* rbnext; // null at the end of the chain
    short restype;       // group code, a type code of 5000 and above, or a negative marker
    ksx_u_valW resval;
};

static_assert(sizeof(ksx_name) == 16, "an entity name is two 64-bit words");
static_assert(sizeof(ksx_u_valW) == 24, "the node value is 24 bytes");
static_assert(offsetof(ksx_binaryW, buf) == 8, "chunk bytes follow the length at 8");
static_assert(sizeof(ksx_resbufW) == 40, "the wide node is 40 bytes");
static_assert(offsetof(ksx_resbufW, restype) == 8, "type code at 8");
static_assert(offsetof(ksx_resbufW, resval) == 16, "value at 16");

// The narrow node: texts in the locale's code page, packed to 2-byte alignment, so the
// value sits at 10 and a chunk's bytes pointer right after its length.
#pragma pack(push, 2)
struct ksx_binaryA
{
    short clen;
    unsigned char* buf;
};

union ksx_u_valA
{
    double rreal;
    double rpoint[3];
    short rint;
    int rlong;
    char* rstring;
    ksx_name rlname;
    ksx_binaryA rbinary;
};

struct ksx_resbufA
{
    ksx_resbufA* rbnext;
    short restype;
    ksx_u_valA resval;
};
#pragma pack(pop)

static_assert(sizeof(ksx_u_valA) == 24, "the narrow value is 24 bytes");
static_assert(offsetof(ksx_binaryA, buf) == 2, "narrow chunk bytes follow the length directly");
static_assert(sizeof(ksx_resbufA) == 34, "the narrow node is 34 bytes");
static_assert(offsetof(ksx_resbufA, restype) == 8, "narrow type code at 8");
static_assert(offsetof(ksx_resbufA, resval) == 10, "narrow value at 10");
