#!/usr/bin/env python3
"""rows.py DESCRIPTIONS OUTPUT: writes the Lua skill table "skillPlayDataTable" from readable skill descriptions.

Each row is {number, Base64 of the skill's binary form}. The binary form is written here from the format's own rules,
apart from the client's writer, so that a fault in one shows against the other.
"""
import base64
import json
import struct
import sys

ENTRY, DATABASE, GROUP, TRACK, PLUGIN, FIELDS = 99, 101, 102, 103, 104, 105
STRING, INT32, FLOAT, TRUE, FALSE, COLOUR, VECTOR3, TEMPLATE, CLIP, CURVE, LIST, ENUM = 1, 2, 6, 7, 8, 9, 11, 13, 14, 16, 17, 18
LIST_INT32, LIST_STRING, LIST_VECTOR3 = 2, 7, 8
WEIGHTED_KEYS = 7


def text(value):
    data = value.encode("utf-8")
    if len(data) > 0xFFFF:
        raise ValueError(f"a text of {len(data)} bytes does not fit the format")
    return bytes([STRING]) + struct.pack("<H", len(data)) + data


def listed(kind, elements):
    if len(elements) > 0xFFFF:
        raise ValueError(f"a list of {len(elements)} entries does not fit the format")
    return bytes([LIST, kind]) + struct.pack("<H", len(elements)) + b"".join(elements)


def curve(keys):
    """Keys as [time, value] or [time, value, in-tangent, out-tangent]; the format stores the value first."""
    if len(keys) > 0xFFFF:
        raise ValueError(f"a curve of {len(keys)} keys does not fit the format")
    stored = b""
    for key in keys:
        time, value, tangent_in, tangent_out = (list(key) + [0, 0])[:4]
        stored += struct.pack("<6fi", value, time, tangent_in, tangent_out, 1 / 3, 1 / 3, 0)
    return bytes([CURVE, WEIGHTED_KEYS]) + struct.pack("<iiH", 0, 0, len(keys)) + stored


def value_bytes(kind, value):
    if kind == "string":
        return text(value)
    if kind == "int":
        return bytes([INT32]) + struct.pack("<i", value)
    if kind == "float":
        return bytes([FLOAT]) + struct.pack("<f", value)
    if kind == "bool":
        return bytes([TRUE if value else FALSE])
    if kind == "colour":
        return bytes([COLOUR]) + struct.pack("<4f", *value)
    if kind == "ints":
        return bytes([LIST, LIST_INT32]) + struct.pack("<H", len(value)) + b"".join(struct.pack("<i", v) for v in value)
    if kind == "vector3":
        return bytes([VECTOR3]) + struct.pack("<3f", *value)
    if kind == "vectors":
        return listed(LIST_VECTOR3, [bytes([VECTOR3]) + struct.pack("<3f", *v) for v in value])
    if kind == "strings":
        return listed(LIST_STRING, [text(v) for v in value])
    if kind == "curve":
        return curve(value)
    if kind == "enum":
        return bytes([ENUM]) + text(value)
    if kind == "template":
        return bytes([TEMPLATE]) + text(value)
    if kind == "clip":
        return bytes([CLIP]) + text(value)
    raise ValueError(f"no kind {kind!r}")


def entry(name, kind, value):
    return bytes([ENTRY]) + text(name) + value_bytes(kind, value)


def record(tag, payload):
    if len(payload) > 0xFFFF:
        raise ValueError(f"a record of {len(payload)} bytes does not fit the format")
    return bytes([tag]) + struct.pack("<H", len(payload)) + payload


def plugin(description):
    fields = b"".join(entry(name, kind, value) for name, (kind, value) in description.get("fields", {}).items())
    fields += entry("m_plauginName", "string", description.get("display", description["kind"]))
    fields += entry("UserType", "enum", "All")
    head = entry("Name", "string", description["kind"]) + entry("index", "string", description["index"])
    return record(PLUGIN, head + record(FIELDS, fields))


def track(description):
    payload = (entry("m_startFrame", "int", description["start"]) + entry("m_endFrame", "int", description["end"])
               + entry("name", "string", description["name"]) + entry("color", "colour", [0, 179 / 255, 140 / 255, 1])
               + entry("m_eventFrame", "ints", description["events"])
               + entry("m_forever", "bool", description.get("forever", False))
               + entry("m_isClientControl", "bool", False) + entry("UserLimit", "int", 0))
    return record(TRACK, payload + b"".join(plugin(p) for p in description["plugins"]))


def group(description):
    payload = (entry("name", "string", description["name"]) + entry("number", "int", description["number"])
               + entry("m_frameCount", "int", description["frameCount"])
               + entry("m_forever", "bool", description.get("forever", False)))
    return record(GROUP, payload + b"".join(track(t) for t in description["tracks"]))


def skill(description):
    stream = entry("name", "string", description["name"]) + entry("number", "int", description["number"])
    stream += b"".join(record(DATABASE, entry("Name", "string", name)) for name in description.get("records", []))
    return stream + b"".join(group(g) for g in description["groups"])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as source:
        skills = json.load(source)["skills"]
    lines = ["-- Written by sample/skills/rows.py from skills.json. Each row: the skill's number, its Base64 form.",
             "return {"]
    for description in skills:
        encoded = base64.b64encode(skill(description)).decode("ascii")
        lines.append(f'    {{{description["number"]}, "{encoded}"}},')
    lines.append("}")
    output = "\n".join(lines) + "\n"
    try:
        with open(sys.argv[2], encoding="utf-8") as existing:
            if existing.read() == output:
                return
    except FileNotFoundError:
        pass
    with open(sys.argv[2], "w", encoding="utf-8") as target:
        target.write(output)


if __name__ == "__main__":
    main()
