#!/usr/bin/env python3
"""Generates platform/core/codepage/cp932_tables.h from the system's iconv CP932 converter.

Usage (from the repository root):
    python3 tools/generate_cp932_tables.py > platform/core/codepage/cp932_tables.h
    clang-format -i platform/core/codepage/cp932_tables.h

The converter is glibc's iconv, called through ctypes one code at a time, so an
unassigned code is told apart from an assigned one. Decoding asks iconv for
every single byte and every (lead, trail) pair of the lead-byte ranges; encoding
asks it for every UTF-16 unit outside the surrogates. The encoding list keeps
only what the decoding rows do not already say: the preferred code of a
character that several codes decode to (the NEC and IBM duplicates), and
iconv's one-way mappings (U+00A5 to 0x5C, U+2014 to 0x815C and the like).
"""

import ctypes
import ctypes.util
import sys

LEAD_BYTES = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAIL_BYTES = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [
    ctypes.c_void_p,
    ctypes.POINTER(ctypes.c_char_p),
    ctypes.POINTER(ctypes.c_size_t),
    ctypes.POINTER(ctypes.c_char_p),
    ctypes.POINTER(ctypes.c_size_t),
]
ICONV_FAILED = ctypes.c_size_t(-1).value


def open_converter(to_code, from_code):
    handle = libc.iconv_open(to_code, from_code)
    if handle is None or handle == ICONV_FAILED:
        sys.exit(f"iconv cannot convert {from_code.decode()} to {to_code.decode()}")
    return handle


def convert(handle, data):
    """The converted bytes, or None when iconv refuses or leaves input over."""
    libc.iconv(handle, None, None, None, None)
    in_buffer = ctypes.create_string_buffer(data, len(data))
    out_buffer = ctypes.create_string_buffer(16)
    in_pointer = ctypes.c_char_p(ctypes.addressof(in_buffer))
    out_pointer = ctypes.c_char_p(ctypes.addressof(out_buffer))
    in_left = ctypes.c_size_t(len(data))
    out_left = ctypes.c_size_t(16)
    result = libc.iconv(handle, ctypes.byref(in_pointer), ctypes.byref(in_left),
                        ctypes.byref(out_pointer), ctypes.byref(out_left))
    if result == ICONV_FAILED or in_left.value != 0:
        return None
    # Flush any state (CP932 has none, but a converter may emit a tail).
    libc.iconv(handle, None, None, ctypes.byref(out_pointer), ctypes.byref(out_left))
    return out_buffer.raw[:16 - out_left.value]


def single_unit(utf16le):
    if utf16le is None or len(utf16le) != 2:
        return None
    return int.from_bytes(utf16le, "little")


def main():
    to_unicode = open_converter(b"UTF-16LE", b"CP932")
    from_unicode = open_converter(b"CP932", b"UTF-16LE")

    single = [None] * 256
    for byte in range(256):
        if byte not in LEAD_BYTES:
            single[byte] = single_unit(convert(to_unicode, bytes([byte])))

    double = {}
    for lead in LEAD_BYTES:
        for trail in TRAIL_BYTES:
            unit = single_unit(convert(to_unicode, bytes([lead, trail])))
            if unit is not None:
                double[(lead << 8) | trail] = unit

    decoders = {}
    for byte, unit in enumerate(single):
        if unit is not None:
            decoders.setdefault(unit, []).append(byte)
    for code, unit in sorted(double.items()):
        decoders.setdefault(unit, []).append(code)

    encode_choices = []
    for unit in range(0x10000):
        if 0xD800 <= unit <= 0xDFFF:
            continue
        encoded = convert(from_unicode, unit.to_bytes(2, "little"))
        if encoded is None:
            if unit in decoders:
                sys.exit(f"iconv decodes to U+{unit:04X} but does not encode it")
            continue
        code = int.from_bytes(encoded, "big")
        if decoders.get(unit) != [code]:
            encode_choices.append((unit, code))

    out = sys.stdout
    out.write("#pragma once\n")
    out.write("// GENERATED FILE: do not edit by hand.\n")
    out.write("// The mapping of code page 932, made by tools/generate_cp932_tables.py from\n")
    out.write("// the system's iconv CP932 converter. To regenerate, from the repository root:\n")
    out.write("//   python3 tools/generate_cp932_tables.py > platform/core/codepage/cp932_tables.h\n")
    out.write("//   clang-format -i platform/core/codepage/cp932_tables.h\n")
    out.write("// The code page's direct tables are built from it by the compiler\n")
    out.write("// (code_page_cp932.cpp).\n\n")
    out.write("#include <cstdint>\n\n")
    out.write("namespace cp932_tables {\n\n")
    out.write(f"inline constexpr unsigned kLeadByteCount = {len(LEAD_BYTES)};    // 0x81-0x9F and 0xE0-0xFC\n")
    out.write(f"inline constexpr unsigned kTrailByteCount = {len(TRAIL_BYTES)};  // 0x40-0x7E and 0x80-0xFC\n\n")
    out.write("// The character of each byte taken by itself; 0xFFFF where there is none\n")
    out.write("// (the lead bytes, and the few unassigned single bytes).\n")
    out.write("inline constexpr char16_t kSingleByteToUnicode[256] = {\n")
    out.write(",".join(f"0x{(u if u is not None else 0xFFFF):04X}" for u in single))
    out.write("};\n\n")

    out.write("// The character of each double-byte code, row by lead byte and column by\n")
    out.write("// trail byte in the order above; 0 where the code is unassigned.\n")
    out.write("inline constexpr char16_t kDoubleByteToUnicode[kLeadByteCount][kTrailByteCount] = {\n")
    for lead in LEAD_BYTES:
        row = [double.get((lead << 8) | trail, 0) for trail in TRAIL_BYTES]
        out.write(f"// lead byte 0x{lead:02X}\n{{")
        out.write(",".join(f"0x{u:04X}" for u in row))
        out.write("},\n")
    out.write("};\n\n")

    out.write("// Every character whose code is not simply the one code that decodes to it:\n")
    out.write("// the preferred code among duplicates, and one-way mappings. A code below\n")
    out.write("// 0x100 is a single byte.\n")
    out.write("struct EncodeChoice {\n  char16_t unicode;\n  std::uint16_t code;\n};\n")
    out.write("inline constexpr EncodeChoice kEncodeChoices[] = {\n")
    out.write(",".join(f"{{0x{u:04X},0x{c:04X}}}" for u, c in encode_choices))
    out.write("};\n\n")
    out.write("}  // namespace cp932_tables\n")

if __name__ == "__main__":
    main()
