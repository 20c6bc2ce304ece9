#!/usr/bin/env python3
"""Writes the code-page table block that the TqCharMap module carries.

The tables come from Python's standard codecs; the adjustments below bring
them to the exact set of codes the character mapper expects.

Usage: gen_charmap.py OUTPUT
"""

import struct
import sys

MARKER = b"CHARMAP_BEGIN"

# Per table: codec, whether it has double-byte codes, how many times the last
# pair is written again, whether the low half follows the codec rather than ASCII.
TABLES = [
    ("latin_1", False, 0, False),     # 0
    ("latin_1", False, 0, False),     # 1
    ("latin_1", False, 0, False),     # 2
    ("iso8859_2", False, 0, False),   # 3
    ("iso8859_3", False, 0, False),   # 4
    ("iso8859_4", False, 0, False),   # 5
    ("iso8859_5", False, 0, False),   # 6
    ("iso8859_6", False, 0, False),   # 7
    ("iso8859_7", False, 0, False),   # 8
    ("iso8859_8", False, 1, False),   # 9
    ("iso8859_9", False, 2, False),   # 10
    ("cp437", False, 0, False),       # 11
    ("cp850", False, 0, False),       # 12
    ("cp852", False, 0, False),       # 13
    ("cp855", False, 1, False),       # 14
    ("cp857", False, 1, False),       # 15
    ("cp860", False, 1, False),       # 16
    ("cp861", False, 1, False),       # 17
    ("cp863", False, 1, False),       # 18
    ("cp864", False, 0, True),        # 19
    ("cp865", False, 1, False),       # 20
    ("cp869", False, 1, False),       # 21
    ("mac_latin2", False, 1, False),  # 22
    ("johab", True, 0, False),        # 23
    ("cp866", False, 1, False),       # 24
    ("cp1250", False, 0, False),      # 25
    ("cp1251", False, 0, False),      # 26
    ("cp1252", False, 0, False),      # 27
    ("cp1253", False, 0, False),      # 28
    ("cp1254", False, 0, False),      # 29
    ("cp1255", False, 0, False),      # 30
    ("cp1256", False, 0, False),      # 31
    ("cp1257", False, 0, False),      # 32
    ("cp874", False, 0, False),       # 33
    ("cp932", True, 0, False),        # 34
    ("gbk", True, 0, False),          # 35
    ("cp949", True, 0, False),        # 36
    ("cp950", True, 0, False),        # 37
]

JOHAB = 23
CP932 = 34
GBK = 35
CP950 = 37

# Codes the mapper must not know although the codecs define them.
JOHAB_LEFT_OUT = {0x8441, 0x8442, 0x8443, 0x8445, 0x8448, 0x8449, 0x8451, 0x8453,
                  *range(0x8455, 0x845E), 0xD9E6, 0xD9E7}
CP932_LEFT_OUT_SINGLE = {0x80, 0xA0, 0xFD, 0xFE, 0xFF}
CP932_LEFT_OUT_LEADS = range(0xF0, 0xFA)
CP950_LEFT_OUT = range(0xC6A1, 0xC8FF)

WON_SIGN = 0x20A9
EURO_SIGN = 0x20AC


def decode_one(codec, data):
    """The single BMP character `data` decodes to, or None."""
    try:
        text = data.decode(codec)
    except UnicodeDecodeError:
        return None
    if len(text) != 1 or ord(text) > 0xFFFF:
        return None
    return ord(text)


def low_half(codec, follows_codec):
    if not follows_codec:
        return list(range(0x80))
    return [decode_one(codec, bytes([b])) for b in range(0x80)]


def pairs_of(codec, double_byte):
    pairs = {}
    for b in range(0x80, 0x100):
        value = decode_one(codec, bytes([b]))
        if value is not None:
            pairs[b] = value
    if double_byte:
        for lead in range(0x80, 0x100):
            if lead in pairs:
                continue
            for trail in range(0x100):
                value = decode_one(codec, bytes([lead, trail]))
                if value is not None:
                    pairs[lead * 256 + trail] = value
    return pairs


def adjust(index, low, pairs):
    if index == JOHAB:
        low[0x5C] = WON_SIGN
        for code in JOHAB_LEFT_OUT:
            pairs.pop(code, None)
    elif index == CP932:
        for code in list(pairs):
            if code in CP932_LEFT_OUT_SINGLE or (code >> 8) in CP932_LEFT_OUT_LEADS:
                del pairs[code]
    elif index == GBK:
        pairs[0x80] = EURO_SIGN
    elif index == CP950:
        for code in CP950_LEFT_OUT:
            pairs.pop(code, None)


def table_bytes(index, codec, double_byte, repeats, low_follows_codec):
    low = low_half(codec, low_follows_codec)
    pairs = pairs_of(codec, double_byte)
    adjust(index, low, pairs)
    codes = sorted(pairs)
    codes += [codes[-1]] * repeats
    values = [pairs[c] for c in codes]
    words = low + [len(codes)] + codes + values
    return struct.pack("<%dH" % len(words), *words)


def build_block():
    tables = [table_bytes(i, *entry) for i, entry in enumerate(TABLES)]
    offsets = []
    position = 4 * len(tables)
    for table in tables:
        offsets.append(position)
        position += len(table)
    return MARKER + struct.pack("<%dI" % len(offsets), *offsets) + b"".join(tables)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_charmap.py OUTPUT")
    block = build_block()
    with open(sys.argv[1], "wb") as out:
        out.write(block)


if __name__ == "__main__":
    main()
