#pragma once
// The nodes the C-level interface allocates: every public ksx_resbufW it hands out is
// the first member of a resbuf_iW, which adds the chain's shared header and the count
// of owners (the per-object list cache) that keep the node alive. Only the
// interface's own code (the API object, its filer and cache) looks past the public part.

#include <Tq/ksx_resbuf.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct resbuf_iW;

// One per chain built by ksxi_resbuf_addW: how many nodes still point here, and the
// chain's ends so that appending needs no walk.
struct resbuf_headerW
{
    std::uint64_t count;
    resbuf_iW* first;
    resbuf_iW* last;
};

struct resbuf_iW
{
    ksx_resbufW rb;
    resbuf_headerW* header;
    unsigned short holders;
};

static_assert(sizeof(resbuf_headerW) == 24, "the chain header is 24 bytes");
static_assert(offsetof(resbuf_headerW, first) == 8 && offsetof(resbuf_headerW, last) == 16,
              "header ends at 8 and 16");
static_assert(std::is_standard_layout_v<resbuf_iW>, "the public node must start the internal one");
static_assert(sizeof(resbuf_iW) == 56, "the internal wide node is 56 bytes");
static_assert(offsetof(resbuf_iW, header) == 40, "header pointer at 40");
static_assert(offsetof(resbuf_iW, holders) == 48, "holder count at 48");

struct resbuf_iA;

// The narrow chain's header: the same three fields over narrow nodes.
struct resbuf_headerA
{
    std::uint64_t count;
    resbuf_iA* first;
    resbuf_iA* last;
};

// The narrow internal node: packed like its public part, and without a holder count,
// since no cache keeps narrow nodes.
#pragma pack(push, 2)
struct resbuf_iA
{
    ksx_resbufA rb;
    resbuf_headerA* header;
};
#pragma pack(pop)

static_assert(sizeof(resbuf_headerA) == 24, "the narrow chain header is 24 bytes");
static_assert(sizeof(resbuf_iA) == 42, "the internal narrow node is 42 bytes");
static_assert(offsetof(resbuf_iA, header) == 34, "narrow header pointer at 34");

// The list writers' failure flag, process-wide: set by a writer that could not make its
// item, after which every writer fails at once. Each conversion that builds a list from
// writers clears it first, so one failed list does not fail all later ones.
extern int G_ERROR;

// The value kind of a group or type code (the table behind ksx_norm_dxfcode, without
// touching ERRNO, for the interface's inner walks).
int ksxi_value_kind(int code);

// The internal node around a public one the interface allocated.
inline resbuf_iW* ksxi_node(ksx_resbufW* node)
{
    return reinterpret_cast<resbuf_iW*>(node);
}

inline resbuf_iA* ksxi_node(ksx_resbufA* node)
{
    return reinterpret_cast<resbuf_iA*>(node);
}
